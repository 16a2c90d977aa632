#include "platform/term/TerminfoKeys.h"

#include <curses.h>

#include <string>

namespace term {
namespace {

struct NamedCapability {
    const char* name;
    NamedKey key;
    std::uint8_t shift;
};

constexpr NamedCapability Capabilities[] = {
    {"kcuu1", NamedKey::Up, 0},
    {"kcud1", NamedKey::Down, 0},
    {"kcub1", NamedKey::Left, 0},
    {"kcuf1", NamedKey::Right, 0},
    {"kich1", NamedKey::Insert, 0},
    {"kdch1", NamedKey::Delete, 0},
    {"khome", NamedKey::Home, 0},
    {"kend", NamedKey::End, 0},
    {"kpp", NamedKey::PgUp, 0},
    {"knp", NamedKey::PgDn, 0},
    {"kri", NamedKey::Up, kbLeftShift},
    {"kind", NamedKey::Down, kbLeftShift},
    {"kLFT", NamedKey::Left, kbLeftShift},
    {"kRIT", NamedKey::Right, kbLeftShift},
    {"kIC", NamedKey::Insert, kbLeftShift},
    {"kDC", NamedKey::Delete, kbLeftShift},
    {"kHOM", NamedKey::Home, kbLeftShift},
    {"kEND", NamedKey::End, kbLeftShift},
    {"kPRV", NamedKey::PgUp, kbLeftShift},
    {"kNXT", NamedKey::PgDn, kbLeftShift},
    {"kcbt", NamedKey::Tab, kbLeftShift},
};

// ncurses' extended names for xterm's modified keys: the base name, then the modifier parameter
// 2 to 8 (1 + Shift 1, Alt 2, Ctrl 4); kUP and kDN stand alone for Shift.
struct ModifiedBase {
    const char* name;
    NamedKey key;
};

constexpr ModifiedBase ModifiedKeys[] = {
    {"kUP", NamedKey::Up},     {"kDN", NamedKey::Down},   {"kLFT", NamedKey::Left}, {"kRIT", NamedKey::Right},
    {"kIC", NamedKey::Insert}, {"kDC", NamedKey::Delete}, {"kHOM", NamedKey::Home}, {"kEND", NamedKey::End},
    {"kPRV", NamedKey::PgUp},  {"kNXT", NamedKey::PgDn},
};

std::uint8_t ShiftOfParameter(int parameter) {
    const int bits = parameter - 1;
    std::uint8_t shift = 0;
    if (bits & 1) shift |= kbLeftShift;
    if (bits & 2) shift |= kbAltShift;
    if (bits & 4) shift |= kbCtrlShift;
    return shift;
}

NamedKey FunctionKey(int index) {
    return static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + index);
}

// xterm numbers twelve keys per modifier: kf13 is Shift-F1, kf25 Ctrl-F1, kf37 Ctrl-Shift-F1,
// kf49 Alt-F1, kf61 Alt-Shift-F1.
bool XtermFunctionKey(int n, TerminalKey& key) {
    static constexpr std::uint8_t Groups[] = {
        0, kbLeftShift, kbCtrlShift, kbCtrlShift | kbLeftShift, kbAltShift, kbAltShift | kbLeftShift};
    const int group = (n - 1) / 12;
    if (group >= static_cast<int>(std::size(Groups))) return false;
    key.key = FunctionKey((n - 1) % 12);
    key.shift = Groups[group];
    return true;
}

// rxvt and the Linux console number as the VT220 keyboard did: Shift-F1 and Shift-F2 are F11 and F12,
// so kf13 to kf22 are Shift-F3 to Shift-F12, kf23 to kf34 Ctrl-F1 to Ctrl-F12, and kf35 to kf44
// Ctrl-Shift-F3 to Ctrl-Shift-F12.
bool Vt220FunctionKey(int n, TerminalKey& key) {
    if (n <= 12) {
        key.key = FunctionKey(n - 1);
        key.shift = 0;
    } else if (n <= 22) {
        key.key = FunctionKey(n - 11);
        key.shift = kbLeftShift;
    } else if (n <= 34) {
        key.key = FunctionKey(n - 23);
        key.shift = kbCtrlShift;
    } else if (n <= 44) {
        key.key = FunctionKey(n - 33);
        key.shift = kbCtrlShift | kbLeftShift;
    } else {
        return false;
    }
    return true;
}

std::string KeyString(const std::string& name) {
    const char* s = tigetstr(name.c_str());
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

} // namespace

std::vector<TerminalKey> TerminfoKeys() {
    std::vector<TerminalKey> keys;
    auto add = [&keys](const std::string& name, NamedKey key, std::uint8_t shift) {
        std::string bytes = KeyString(name);
        if (bytes.size() < 2 || bytes[0] != '\x1b') return;
        for (const TerminalKey& known : keys)
            if (known.bytes == bytes) return; // the first name for a string wins
        keys.push_back({std::move(bytes), key, shift});
    };
    for (const NamedCapability& c : Capabilities)
        add(c.name, c.key, c.shift);
    for (const ModifiedBase& base : ModifiedKeys)
        for (int parameter = 2; parameter <= 8; ++parameter)
            add(base.name + std::to_string(parameter), base.key, ShiftOfParameter(parameter));
    add("kUP", NamedKey::Up, kbLeftShift);
    add("kDN", NamedKey::Down, kbLeftShift);

    // The VT220's F13 key sends ESC [ 25 ~; a terminal that sends it for kf13 numbers the VT220 way.
    const bool vt220 = KeyString("kf13") == "\x1b[25~";
    for (int n = 1; n <= 63; ++n) {
        TerminalKey key;
        if (!(vt220 ? Vt220FunctionKey(n, key) : XtermFunctionKey(n, key))) continue;
        add("kf" + std::to_string(n), key.key, key.shift);
    }
    return keys;
}

} // namespace term
