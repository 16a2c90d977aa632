#include "support/KeyScript.h"

#include <map>
#include <stdexcept>
#include <string>

#include "platform/term/KeyCodes.h"
#include "platform/text/Cp437.h"

namespace testing_support {
namespace {

using term::NamedKey;

const std::map<std::string, NamedKey, std::less<>>& Names() {
    static const std::map<std::string, NamedKey, std::less<>> names = {
        {"Esc", NamedKey::Esc},      {"Enter", NamedKey::Enter}, {"Tab", NamedKey::Tab},
        {"BS", NamedKey::Backspace}, {"Ins", NamedKey::Insert},  {"Del", NamedKey::Delete},
        {"Home", NamedKey::Home},    {"End", NamedKey::End},     {"PgUp", NamedKey::PgUp},
        {"PgDn", NamedKey::PgDn},    {"Up", NamedKey::Up},       {"Down", NamedKey::Down},
        {"Left", NamedKey::Left},    {"Right", NamedKey::Right}, {"F1", NamedKey::F1},
        {"F2", NamedKey::F2},        {"F3", NamedKey::F3},       {"F4", NamedKey::F4},
        {"F5", NamedKey::F5},        {"F6", NamedKey::F6},       {"F7", NamedKey::F7},
        {"F8", NamedKey::F8},        {"F9", NamedKey::F9},       {"F10", NamedKey::F10},
        {"F11", NamedKey::F11},      {"F12", NamedKey::F12},
    };
    return names;
}

// Keypad keys with NumLock on: the cursor key's scan code with the digit.
const std::map<std::string, std::uint16_t, std::less<>> Keypad = {
    {"KP7", 0x4737}, {"KP8", 0x4838}, {"KP9", 0x4939}, {"KP-", 0x4A2D}, {"KP4", 0x4B34},
    {"KP5", 0x4C35}, {"KP6", 0x4D36}, {"KP+", 0x4E2B}, {"KP1", 0x4F31}, {"KP2", 0x5032},
    {"KP3", 0x5133}, {"KP0", 0x5230}, {"KP.", 0x532E},
};

term::Input KeyInputOf(term::KeyInput key) {
    term::Input input;
    input.kind = term::Input::Kind::Key;
    input.key = key;
    return input;
}

term::Input Bracketed(std::string_view name) {
    if (name == "lt") return KeyInputOf(term::PcCharKey('<', 0));
    if (name.starts_with("Wait:")) {
        term::Input wait;
        wait.key.keyCode = static_cast<std::uint16_t>(std::stoi(std::string(name.substr(5))));
        return wait;
    }
    std::uint8_t shift = 0;
    for (;;) {
        if (name.starts_with("Shift-")) {
            shift |= term::kbLeftShift;
            name.remove_prefix(6);
        } else if (name.starts_with("Ctrl-")) {
            shift |= term::kbCtrlShift;
            name.remove_prefix(5);
        } else if (name.starts_with("Alt-")) {
            shift |= term::kbAltShift;
            name.remove_prefix(4);
        } else {
            break;
        }
    }
    if (auto it = Names().find(name); it != Names().end()) return KeyInputOf(term::PcKey(it->second, shift));
    if (auto it = Keypad.find(name); it != Keypad.end()) return KeyInputOf({it->second, shift});
    std::string cp437 = text::Utf8ToCp437(name);
    if (cp437.size() == 1) return KeyInputOf(term::PcCharKey(static_cast<std::uint8_t>(cp437[0]), shift));
    throw std::invalid_argument("unknown key <" + std::string(name) + ">");
}

} // namespace

std::vector<term::Input> ParseKeys(std::string_view script) {
    std::vector<term::Input> keys;
    while (!script.empty()) {
        if (script[0] == '<') {
            auto end = script.find('>', 1);
            if (end == std::string_view::npos) throw std::invalid_argument("unclosed < in key script");
            keys.push_back(Bracketed(script.substr(1, end - 1)));
            script.remove_prefix(end + 1);
        } else if (script[0] == '^' && script.size() > 1) {
            keys.push_back(
                KeyInputOf(term::PcCharKey(static_cast<std::uint8_t>(script[1]), term::kbCtrlShift)));
            script.remove_prefix(2);
        } else {
            text::Utf8Char ch = text::DecodeUtf8(script);
            script.remove_prefix(ch.length);
            if (!ch.code) throw std::invalid_argument("invalid UTF-8 in key script");
            auto b = text::UnicodeToCp437(*ch.code);
            if (!b) throw std::invalid_argument("character without a CP437 form in key script");
            keys.push_back(KeyInputOf(term::PcCharKey(*b, 0)));
        }
    }
    return keys;
}

void Type(term::HeadlessTerminal& terminal, std::string_view script) {
    for (const term::Input& input : ParseKeys(script)) {
        if (input.kind == term::Input::Kind::None)
            terminal.PushWait(input.key.keyCode);
        else
            terminal.PushKey(input.key.keyCode, input.key.shiftState);
    }
}

} // namespace testing_support
