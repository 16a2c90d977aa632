/*
 * Turns a readable key script into terminal input. The script is first split into tokens, plain
 * characters, ^ pairs and names in angle brackets, and each token then becomes one input with key
 * code, shift state and text. A pause travels through the same list as an input without a key kind
 * and is told apart when it is queued. The whole script is converted before the first input is
 * queued, so an error throws and leaves the terminal untouched.
 */
#include "support/KeyScript.h"

#include <map>
#include <stdexcept>
#include <string>

#include "platform/term/KeyCodes.h"
#include "platform/text/Cp437.h"

namespace testing_support {
namespace {

using term::NamedKey;

// Built on the first call and kept, so it does not depend on the order in which static objects are
// set up. Upper and lower case count.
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

KeyToken Bracketed(std::string_view name) {
    // A < opens a name, so this is how a script writes the character itself.
    if (name == "lt") return {KeyToken::Kind::Character, "<"};
    if (name.starts_with("Wait:"))
        return {KeyToken::Kind::Wait, {}, 0, std::stoi(std::string(name.substr(5)))};
    std::uint8_t shift = 0;
    // Takes the modifiers off the front in whatever order and number. "Ctrl-Shift-F5" leaves "F5"
    // with both bits set. The rest is not checked here; InputOf rejects it if it is unknown.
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
    return {KeyToken::Kind::Named, std::string(name), shift};
}

term::Input InputOf(const KeyToken& token) {
    switch (token.kind) {
    case KeyToken::Kind::Wait: {
        term::Input wait;
        // The key code field carries the milliseconds, so a pause must not exceed 65535. The kind
        // stays None, by which Type recognizes it.
        wait.key.keyCode = static_cast<std::uint16_t>(token.milliseconds);
        return wait;
    }
    case KeyToken::Kind::Ctrl:
        return KeyInputOf(term::PcCharKey(static_cast<std::uint8_t>(token.text[0]), term::kbCtrlShift));
    // The text is valid UTF-8 here, as Tokenize has checked it or it is the < of <lt>, so decoding
    // gives a value.
    case KeyToken::Kind::Character: {
        // As a terminal sends it: a character beyond ASCII comes with its CP437 key, if any.
        const char32_t code = *text::DecodeUtf8(token.text).code;
        const auto b = text::UnicodeToCp437(code);
        if (code < 0x80) return KeyInputOf(term::PcCharKey(*b, 0));
        term::KeyInput key{0, 0, code};
        // A byte below 0x20 is a graphic character here, such as § at 0x15. It keeps the bare
        // byte, as PcCharKey would treat it like a control key. A character outside CP437 keeps
        // key code 0 and is known by its text alone.
        if (b) key.keyCode = *b < 0x20 ? *b : term::PcCharKey(*b, 0).keyCode;
        return KeyInputOf(key);
    }
    case KeyToken::Kind::Named:
        break;
    }
    const std::string& name = token.text;
    if (auto it = Names().find(name); it != Names().end())
        return KeyInputOf(term::PcKey(it->second, token.shift));
    // The scan code is fixed, so modifiers change the shift state and not the key code.
    if (auto it = Keypad.find(name); it != Keypad.end()) return KeyInputOf({it->second, token.shift});
    std::string cp437 = text::Utf8ToCp437(name);
    // What is left must be one character, such as the x of <Alt-x>. The length is taken after
    // conversion, so an umlaut of two UTF-8 bytes also counts as one.
    if (cp437.size() == 1)
        return KeyInputOf(term::PcCharKey(static_cast<std::uint8_t>(cp437[0]), token.shift));
    // A misspelt name stops the test instead of being typed letter by letter.
    throw std::invalid_argument("unknown key <" + name + ">");
}

} // namespace

std::vector<KeyToken> Tokenize(std::string_view script) {
    std::vector<KeyToken> tokens;
    while (!script.empty()) {
        if (script[0] == '<') {
            auto end = script.find('>', 1);
            if (end == std::string_view::npos) throw std::invalid_argument("unclosed < in key script");
            tokens.push_back(Bracketed(script.substr(1, end - 1)));
            script.remove_prefix(end + 1);
        } else if (script[0] == '^' && script.size() > 1) {
            // Takes one byte after the ^, so it suits ASCII characters. A ^ at the very end has no
            // partner and is handled below as a plain character.
            tokens.push_back({KeyToken::Kind::Ctrl, std::string(1, script[1])});
            script.remove_prefix(2);
        } else {
            // Takes a whole character of one or more bytes, so that an umlaut becomes a single
            // key.
            text::Utf8Char ch = text::DecodeUtf8(script);
            if (!ch.code) throw std::invalid_argument("invalid UTF-8 in key script");
            tokens.push_back({KeyToken::Kind::Character, std::string(script.substr(0, ch.length))});
            script.remove_prefix(ch.length);
        }
    }
    return tokens;
}

std::vector<term::Input> ParseKeys(std::string_view script) {
    std::vector<term::Input> keys;
    for (const KeyToken& token : Tokenize(script))
        keys.push_back(InputOf(token));
    return keys;
}

void Type(term::HeadlessTerminal& terminal, std::string_view script) {
    for (const term::Input& input : ParseKeys(script)) {
        if (input.kind == term::Input::Kind::None)
            terminal.PushWait(input.key.keyCode);
        else
            terminal.PushKey(input.key.keyCode, input.key.shiftState, input.key.text);
    }
}

} // namespace testing_support
