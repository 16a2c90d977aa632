// The key strings of real terminfo entries decode to the keys they stand for, also where the
// terminal's strings and its numbering of the function keys differ from xterm's (rxvt, the Linux
// console, screen and tmux).
#include "platform/term/TerminfoKeys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/term/KeyCodes.h"

using namespace term;

namespace {

// A terminfo entry set up by curses as the driver has it, on no real terminal.
class TerminfoEntry {
public:
    explicit TerminfoEntry(const char* name)
        : out_(std::fopen("/dev/null", "w")), in_(std::fopen("/dev/null", "r")),
          screen_(newterm(name, out_, in_)) {}
    ~TerminfoEntry() {
        if (screen_ != nullptr) {
            endwin();
            delscreen(screen_);
        }
        std::fclose(out_);
        std::fclose(in_);
    }
    TerminfoEntry(const TerminfoEntry&) = delete;
    TerminfoEntry& operator=(const TerminfoEntry&) = delete;

    bool Loaded() const { return screen_ != nullptr; }
    std::string String(const char* capability) const {
        const char* s = tigetstr(capability);
        return s == nullptr || s == reinterpret_cast<const char*>(-1) ? std::string() : s;
    }

private:
    FILE* out_;
    FILE* in_;
    SCREEN* screen_;
};

struct Case {
    const char* termName;
    const char* capability;
    std::uint16_t code;
    std::uint8_t shift;
};

constexpr std::uint8_t S = kbLeftShift, C = kbCtrlShift, A = kbAltShift;

} // namespace

TEST(TerminfoKeys, EachTerminalsStringsAreItsKeys) {
    const std::vector<Case> cases = {
        // The console sends Shift-Tab as ESC Tab, which the built-in forms read as Alt-Tab, and
        // numbers Shift-F3 .. Shift-F10 as F13 .. F20.
        {"linux", "kcbt", kbShiftTab, S},
        {"linux", "kf1", kbF1, 0},
        {"linux", "kf13", kbShiftF3, S},
        {"linux", "kf20", kbShiftF10, S},
        {"linux", "khome", kbHome, 0},
        {"linux", "kend", kbEnd, 0},
        // rxvt: shifted keys end in '$', Ctrl in '^', VT220 numbering beyond F12.
        {"rxvt", "khome", kbHome, 0},
        {"rxvt", "kHOM", kbHome, S},
        {"rxvt", "kLFT", kbLeft, S},
        {"rxvt", "kdch1", kbDel, 0},
        {"rxvt", "kf13", kbShiftF3, S},
        {"rxvt", "kf21", 0x8700, S}, // Shift-F11
        {"rxvt", "kf23", kbCtrlF1, C},
        {"rxvt", "kf35", kbCtrlF3, C | S},
        {"rxvt-unicode-256color", "kIC", kbShiftIns, S},
        // screen: application cursor keys, Home and End as ESC [ 1 ~ and ESC [ 4 ~.
        {"screen", "kcuu1", kbUp, 0},
        {"screen", "khome", kbHome, 0},
        {"screen", "kend", kbEnd, 0},
        {"screen", "kf1", kbF1, 0},
        // tmux and xterm: twelve function keys per modifier, and the extended modified names.
        {"tmux-256color", "kf13", kbShiftF1, S},
        {"tmux-256color", "kf25", kbCtrlF1, C},
        {"tmux-256color", "kf49", kbAltF1, A},
        {"tmux-256color", "kDC", kbShiftDel, S},
        {"tmux-256color", "kUP5", 0x8D00, C},  // Ctrl-Up
        {"tmux-256color", "kNXT3", 0xA100, A}, // Alt-PgDn
        {"xterm-256color", "kf37", kbCtrlF1, C | S},
        {"xterm-256color", "khome", kbHome, 0},
        {"xterm-256color", "kend", kbEnd, 0},
        {"xterm-256color", "kRIT5", kbCtrlRight, C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.termName) + " " + c.capability);
        TerminfoEntry entry(c.termName);
        ASSERT_TRUE(entry.Loaded());
        const std::string bytes = entry.String(c.capability);
        ASSERT_FALSE(bytes.empty());
        KeyDecoder decoder;
        decoder.SetTerminalKeys(TerminfoKeys());
        decoder.Feed(bytes);
        Input input;
        ASSERT_TRUE(decoder.Next(input));
        EXPECT_EQ(input.kind, Input::Kind::Key);
        EXPECT_EQ(input.key.keyCode, c.code);
        EXPECT_EQ(input.key.shiftState, c.shift);
        EXPECT_FALSE(decoder.Next(input)) << "one key for the whole string";
        EXPECT_FALSE(decoder.Waiting());
    }
}
