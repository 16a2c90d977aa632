#include "platform/term/KeyDecoder.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/term/KeyCodes.h"
#include "platform/text/Cp437.h"
#include "platform/text/Wipe.h"

namespace term {

struct KeyDecoder::Step {
    bool complete = true;   ///< false: the front could still grow into something longer
    std::size_t length = 0; ///< bytes taken from the front
    std::optional<Input> input;
};

namespace {

using Step = KeyDecoder::Step;

// A sequence this long without its final byte is garbage, not a key still arriving.
constexpr std::size_t MaxSequence = 48;

// Bracketed paste: the terminal sends the text between these two markers.
constexpr std::string_view PasteStart = "\x1b[200~";
constexpr std::string_view PasteEnd = "\x1b[201~";

Step NeedMore() {
    return {false, 0, std::nullopt};
}

Step Swallow(std::size_t length) {
    return {true, length, std::nullopt};
}

Step KeyStep(std::size_t length, KeyInput key) {
    Input input;
    input.kind = Input::Kind::Key;
    input.key = key;
    return {true, length, input};
}

// A single byte as the key that sends it; NUL stands for no key the program knows.
std::optional<KeyInput> KeyOfByte(std::uint8_t b, std::uint8_t shift) {
    switch (b) {
    case 0x00:
        return std::nullopt;
    case 0x08:
    case 0x7F:
        return PcKey(NamedKey::Backspace, shift);
    case 0x09:
        return PcKey(NamedKey::Tab, shift);
    case 0x0D:
        return PcKey(NamedKey::Enter, shift);
    case 0x1B:
        return PcKey(NamedKey::Esc, shift);
    default:
        return PcCharKey(b, shift);
    }
}

Step ByteStep(std::size_t length, std::uint8_t b, std::uint8_t shift) {
    if (auto key = KeyOfByte(b, shift)) return KeyStep(length, *key);
    return Swallow(length);
}

// The xterm modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4, Meta 8); Meta counts as Alt.
std::uint8_t Modifiers(int parameter) {
    if (parameter < 2) return 0;
    int bits = parameter - 1;
    std::uint8_t shift = 0;
    if (bits & 1) shift |= kbLeftShift;
    if (bits & (2 | 8)) shift |= kbAltShift;
    if (bits & 4) shift |= kbCtrlShift;
    return shift;
}

// Numeric parameters separated by ';' (an empty one is -1); sub-parameters after ':' are ignored.
std::vector<int> Parameters(std::string_view body) {
    std::vector<int> values(1, -1);
    bool sub = false;
    for (char c : body) {
        if (c == ';') {
            values.push_back(-1);
            sub = false;
        } else if (c == ':') {
            sub = true;
        } else if (c >= '0' && c <= '9' && !sub) {
            int& v = values.back();
            v = std::min((v < 0 ? 0 : v) * 10 + (c - '0'), 99999);
        }
    }
    return values;
}

int Parameter(const std::vector<int>& values, std::size_t i) {
    return i < values.size() ? values[i] : -1;
}

std::size_t Utf8Length(std::uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// A typed character in UTF-8: its CP437 byte as a key (0 when CP437 lacks it) with the character
// itself; invalid bytes are dropped.
Step Utf8Step(std::string_view bytes, bool timedOut, std::uint8_t shift) {
    text::Utf8Char ch = text::DecodeUtf8(bytes);
    if (!ch.code) {
        std::size_t need = Utf8Length(static_cast<std::uint8_t>(bytes[0]));
        bool cut = need > bytes.size() && std::all_of(bytes.begin() + 1, bytes.end(), [](char c) {
                       return (static_cast<std::uint8_t>(c) & 0xC0) == 0x80;
                   });
        if (cut && !timedOut) return NeedMore();
        return Swallow(cut ? bytes.size() : 1);
    }
    auto b = text::UnicodeToCp437(*ch.code);
    KeyInput key{0, shift, *ch.code};
    // A glyph of a control byte (☺, §, ←) is that character, not Ctrl with a letter.
    if (b && *b < 0x20) key.keyCode = *b;
    if (b && *b >= 0x20) key.keyCode = PcCharKey(*b, shift).keyCode;
    if (*ch.code < 0x80) key.text = 0;
    return KeyStep(ch.length, key);
}

struct NumberedKey {
    int number;
    NamedKey key;
    bool shifted; ///< rxvt and the Linux console send Shift-F3..F10 as F13..F20
};

// Keys sent as ESC [ number ~ (xterm, tmux, screen, rxvt, Linux console, PuTTY).
constexpr NumberedKey NumberedKeys[] = {
    {1, NamedKey::Home, false}, {2, NamedKey::Insert, false}, {3, NamedKey::Delete, false},
    {4, NamedKey::End, false},  {5, NamedKey::PgUp, false},   {6, NamedKey::PgDn, false},
    {7, NamedKey::Home, false}, {8, NamedKey::End, false},    {11, NamedKey::F1, false},
    {12, NamedKey::F2, false},  {13, NamedKey::F3, false},    {14, NamedKey::F4, false},
    {15, NamedKey::F5, false},  {17, NamedKey::F6, false},    {18, NamedKey::F7, false},
    {19, NamedKey::F8, false},  {20, NamedKey::F9, false},    {21, NamedKey::F10, false},
    {23, NamedKey::F11, false}, {24, NamedKey::F12, false},   {25, NamedKey::F3, true},
    {26, NamedKey::F4, true},   {28, NamedKey::F5, true},     {29, NamedKey::F6, true},
    {31, NamedKey::F7, true},   {32, NamedKey::F8, true},     {33, NamedKey::F9, true},
    {34, NamedKey::F10, true},
};

// Keys sent as ESC [ letter or ESC O letter.
std::optional<NamedKey> LetterKey(char final) {
    switch (final) {
    case 'A':
        return NamedKey::Up;
    case 'B':
        return NamedKey::Down;
    case 'C':
        return NamedKey::Right;
    case 'D':
        return NamedKey::Left;
    case 'H':
        return NamedKey::Home;
    case 'F':
        return NamedKey::End;
    case 'E':
    case 'G':
        return NamedKey::Center;
    case 'P':
        return NamedKey::F1;
    case 'Q':
        return NamedKey::F2;
    case 'R':
        return NamedKey::F3;
    case 'S':
        return NamedKey::F4;
    default:
        return std::nullopt;
    }
}

// rxvt's lower-case arrows: ESC [ a..d with Shift, ESC O a..d with Ctrl.
std::optional<NamedKey> RxvtArrow(char final) {
    switch (final) {
    case 'a':
        return NamedKey::Up;
    case 'b':
        return NamedKey::Down;
    case 'c':
        return NamedKey::Right;
    case 'd':
        return NamedKey::Left;
    default:
        return std::nullopt;
    }
}

// The keypad in application mode (ESC O j..y): the PC codes of the keypad keys with NumLock on.
std::optional<std::uint16_t> KeypadCode(char final) {
    static constexpr std::uint16_t Digits[10] = {0x5230, 0x4F31, 0x5032, 0x5133, 0x4B34,
                                                 0x4C35, 0x4D36, 0x4737, 0x4838, 0x4939};
    if (final >= 'p' && final <= 'y') return Digits[final - 'p'];
    switch (final) {
    case 'j':
        return 0x372A;
    case 'k':
        return kbGrayPlus;
    case 'm':
        return kbGrayMinus;
    case 'n':
        return 0x532E;
    case 'o':
        return 0x352F;
    default:
        return std::nullopt;
    }
}

bool IsFinal(std::uint8_t c) {
    return c >= 0x40 && c <= 0x7E;
}

} // namespace

namespace {
// Room for a read of the terminal and what a sequence cut by it left over.
constexpr std::size_t HeldCapacity = 8192;
} // namespace

KeyDecoder::KeyDecoder() {
    held_.reserve(HeldCapacity);
}

KeyDecoder::~KeyDecoder() {
    Reset();
}

void KeyDecoder::Feed(std::string_view bytes) {
    text::AppendWiping(held_, bytes);
    Decode(false);
}

bool KeyDecoder::Next(Input& input) {
    if (ready_.empty()) return false;
    // A key or a paste taken leaves nothing behind.
    input = std::move(ready_.front());
    ready_.front() = Input{};
    ready_.pop_front();
    return true;
}

void KeyDecoder::TimeoutPassed() {
    Decode(true);
}

bool KeyDecoder::Waiting() const {
    return !pasting_ && !held_.empty() && held_[0] == '\x1b';
}

void KeyDecoder::Reset() {
    text::WipeText(held_);
    held_.reserve(HeldCapacity);
    for (Input& input : ready_)
        input = Input{};
    ready_.clear();
    pasting_ = false;
    text::WipeText(paste_);
    buttons_ = 0;
    skipping_ = Skipping::None;
}

std::size_t KeyDecoder::TakePaste(std::string_view bytes) {
    auto keep = [this](std::string_view piece) {
        text::AppendWiping(paste_, piece.substr(0, MaxPasteBytes - std::min(paste_.size(), MaxPasteBytes)));
    };
    if (std::size_t end = bytes.find(PasteEnd); end != std::string_view::npos) {
        keep(bytes.substr(0, end));
        Input input;
        input.kind = Input::Kind::Paste;
        input.paste = std::move(paste_);
        ready_.push_back(std::move(input));
        paste_.clear();
        pasting_ = false;
        return end + PasteEnd.size();
    }
    // What could be the start of the end marker waits for the next bytes.
    std::size_t held = std::min(bytes.size(), PasteEnd.size() - 1);
    while (held > 0 && !PasteEnd.starts_with(bytes.substr(bytes.size() - held)))
        --held;
    keep(bytes.substr(0, bytes.size() - held));
    return bytes.size() - held;
}

bool KeyDecoder::TerminalKeyStep(std::string_view bytes, bool timedOut, std::uint8_t extraShift,
                                 Step& step) const {
    const TerminalKey* match = nullptr;
    bool longer = false;
    for (const TerminalKey& key : terminalKeys_) {
        if (bytes.starts_with(key.bytes)) {
            if (match == nullptr || key.bytes.size() > match->bytes.size()) match = &key;
        } else if (std::string_view(key.bytes).starts_with(bytes)) {
            longer = true;
        }
    }
    if (longer && !timedOut) {
        step = NeedMore();
        return true;
    }
    if (match == nullptr) return false;
    step = KeyStep(match->bytes.size(), PcKey(match->key, match->shift | extraShift));
    return true;
}

void KeyDecoder::Decode(bool timedOut) {
    std::string_view bytes(held_);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (pasting_) {
            pos += TakePaste(bytes.substr(pos));
            if (pasting_) break;
            continue;
        }
        if (skipping_ != Skipping::None) {
            // The rest of an overlong sequence goes the way the whole sequence would have gone.
            auto c = static_cast<std::uint8_t>(bytes[pos]);
            bool csi = skipping_ == Skipping::Csi;
            bool final = IsFinal(c) || (csi && c == '$');
            bool inside = csi ? (c >= 0x20 && c <= 0x3F) : ((c >= '0' && c <= '9') || c == ';');
            if (inside && !final) {
                ++pos;
                continue;
            }
            skipping_ = Skipping::None;
            if (final) {
                ++pos;
                continue;
            }
        }
        Step step = DecodeFront(bytes.substr(pos), timedOut);
        if (!step.complete) break;
        pos += step.length;
        if (step.input) ready_.push_back(*step.input);
    }
    const std::size_t filled = held_.size();
    held_.erase(0, pos);
    if (pos > 0) text::WipeSpareRoom(held_, filled);
}

KeyDecoder::Step KeyDecoder::DecodeFront(std::string_view bytes, bool timedOut) {
    auto b = static_cast<std::uint8_t>(bytes[0]);
    if (b == 0x1B) return DecodeEscape(bytes, timedOut);
    if (b < 0x80) return ByteStep(1, b, 0);
    // A character cut off between reads is completed by the next one; there is no key to time out.
    return Utf8Step(bytes, false, 0);
}

KeyDecoder::Step KeyDecoder::DecodeEscape(std::string_view bytes, bool timedOut) {
    if (Step step; TerminalKeyStep(bytes, timedOut, 0, step)) return step;
    if (bytes.size() == 1) return timedOut ? ByteStep(1, 0x1B, 0) : NeedMore();
    auto b = static_cast<std::uint8_t>(bytes[1]);
    if (b == '[') return DecodeCsi(bytes, timedOut, 0);
    if (b == 'O') return DecodeSs3(bytes, timedOut, 0);
    if (b == 0x1B) {
        // rxvt and screen send Alt with a cursor or function key as ESC before the key's sequence.
        if (bytes.size() == 2) return timedOut ? ByteStep(1, 0x1B, 0) : NeedMore();
        auto c = static_cast<std::uint8_t>(bytes[2]);
        Step step;
        if (!TerminalKeyStep(bytes.substr(1), timedOut, kbAltShift, step)) {
            if (c != '[' && c != 'O') return ByteStep(1, 0x1B, 0);
            step = c == '[' ? DecodeCsi(bytes.substr(1), timedOut, kbAltShift)
                            : DecodeSs3(bytes.substr(1), timedOut, kbAltShift);
        }
        if (step.complete) ++step.length;
        return step;
    }
    if (b < 0x80) return ByteStep(2, b, kbAltShift);
    Step step = Utf8Step(bytes.substr(1), false, kbAltShift);
    // Out of time with half a character: the Esc key, and the character waits for its rest.
    if (!step.complete) return timedOut ? ByteStep(1, 0x1B, 0) : NeedMore();
    ++step.length;
    return step;
}

KeyDecoder::Step KeyDecoder::DecodeCsi(std::string_view bytes, bool timedOut, std::uint8_t extraShift) {
    const auto alt = static_cast<std::uint8_t>(extraShift | kbAltShift);
    if (bytes.size() == 2) return timedOut ? ByteStep(2, '[', alt) : NeedMore();
    auto first = static_cast<std::uint8_t>(bytes[2]);
    if (first == '[') { // Linux console F1..F5: ESC [ [ A..E
        if (bytes.size() == 3) return timedOut ? Swallow(3) : NeedMore();
        char c = bytes[3];
        if (c >= 'A' && c <= 'E')
            return KeyStep(
                4, PcKey(static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + (c - 'A')), extraShift));
        return Swallow(IsFinal(static_cast<std::uint8_t>(c)) ? 4 : 3);
    }
    if (first == 'M') { // X10 mouse report: three raw bytes follow
        if (bytes.size() < 6) return timedOut ? Swallow(bytes.size()) : NeedMore();
        auto at = [&](std::size_t i) { return static_cast<int>(static_cast<std::uint8_t>(bytes[i])); };
        return MouseStep(at(3) - 32, at(4) - 33, at(5) - 33, false, 6);
    }
    if (first < 0x20 || first > 0x7E) return ByteStep(2, '[', alt); // Alt-[ and then another key

    std::size_t i = 2;
    while (i < bytes.size()) {
        auto c = static_cast<std::uint8_t>(bytes[i]);
        // rxvt ends Shift-modified keys with '$', otherwise an intermediate byte.
        if (IsFinal(c) || c == '$') break;
        if (c < 0x20 || c > 0x3F) return Swallow(i); // broken off: drop it, decode what follows
        ++i;
    }
    if (i == bytes.size()) {
        if (timedOut) return Swallow(i);
        if (i >= MaxSequence) {
            skipping_ = Skipping::Csi;
            return Swallow(i);
        }
        return NeedMore();
    }
    const char final = bytes[i];
    const std::size_t length = i + 1;
    if (i >= MaxSequence) return Swallow(length); // as if it had come in pieces
    std::string_view body = bytes.substr(2, i - 2);

    if (!body.empty() && body[0] >= '<' && body[0] <= '?') {
        if (body[0] == '<' && (final == 'M' || final == 'm')) {
            std::vector<int> mouse = Parameters(body.substr(1));
            if (mouse.size() < 3) return Swallow(length);
            return MouseStep(mouse[0], mouse[1] - 1, mouse[2] - 1, final == 'm', length);
        }
        return Swallow(length);
    }
    if (std::any_of(body.begin(), body.end(), [](char c) { return c >= 0x20 && c <= 0x2F; }))
        return Swallow(length);
    if (final == '~' && body == PasteStart.substr(2, PasteStart.size() - 3)) {
        pasting_ = true;
        return Swallow(length);
    }
    std::vector<int> params = Parameters(body);

    if (final == '~' || final == '^' || final == '$' || final == '@') {
        const int number = params[0];
        auto it = std::find_if(std::begin(NumberedKeys), std::end(NumberedKeys),
                               [number](const NumberedKey& k) { return k.number == number; });
        if (it == std::end(NumberedKeys)) return Swallow(length);
        std::uint8_t shift = extraShift;
        if (final == '~') shift |= Modifiers(Parameter(params, 1));
        if (final == '^' || final == '@') shift |= kbCtrlShift;
        if (final == '$' || final == '@' || it->shifted) shift |= kbLeftShift;
        return KeyStep(length, PcKey(it->key, shift));
    }
    if (final == 'Z')
        return KeyStep(length,
                       PcKey(NamedKey::Tab, extraShift | kbLeftShift | Modifiers(Parameter(params, 1))));
    if (auto key = LetterKey(final)) {
        // ESC [ 1 ; m A carries the modifier second; a few terminals send ESC [ m A.
        int modifier = params.size() >= 2 ? params[1] : params[0];
        return KeyStep(length, PcKey(*key, extraShift | Modifiers(modifier)));
    }
    if (auto key = RxvtArrow(final)) return KeyStep(length, PcKey(*key, extraShift | kbLeftShift));
    if (final == 'M' && params.size() >= 3) // urxvt's decimal mouse report
        return MouseStep(params[0] - 32, params[1] - 1, params[2] - 1, false, length);
    return Swallow(length);
}

KeyDecoder::Step KeyDecoder::DecodeSs3(std::string_view bytes, bool timedOut, std::uint8_t extraShift) {
    const auto alt = static_cast<std::uint8_t>(extraShift | kbAltShift);
    if (bytes.size() == 2) return timedOut ? ByteStep(2, 'O', alt) : NeedMore();
    std::size_t i = 2;
    while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';'))
        ++i;
    if (i == bytes.size()) {
        if (timedOut) return Swallow(i);
        if (i >= MaxSequence) {
            skipping_ = Skipping::Ss3;
            return Swallow(i);
        }
        return NeedMore();
    }
    auto final = static_cast<std::uint8_t>(bytes[i]);
    if (!IsFinal(final)) return i == 2 ? ByteStep(2, 'O', alt) : Swallow(i);
    const std::size_t length = i + 1;
    if (i >= MaxSequence) return Swallow(length);
    std::vector<int> params = Parameters(bytes.substr(2, i - 2));
    std::uint8_t shift = extraShift | Modifiers(params.back());
    char c = static_cast<char>(final);
    if (auto key = LetterKey(c)) return KeyStep(length, PcKey(*key, shift));
    if (auto key = RxvtArrow(c)) return KeyStep(length, PcKey(*key, shift | kbCtrlShift));
    if (c == 'M') return KeyStep(length, PcKey(NamedKey::Enter, shift));
    if (auto code = KeypadCode(c)) return KeyStep(length, {*code, shift});
    return Swallow(length);
}

KeyDecoder::Step KeyDecoder::MouseStep(int code, int x, int y, bool release, std::size_t length) {
    if (code < 0 || (code & 128)) return Swallow(length); // buttons 8 to 11 mean nothing here
    Input input;
    input.kind = Input::Kind::Mouse;
    MouseInput& mouse = input.mouse;
    mouse.x = std::max(x, 0);
    mouse.y = std::max(y, 0);
    if (code & 4) mouse.shiftState |= kbLeftShift;
    if (code & 8) mouse.shiftState |= kbAltShift;
    if (code & 16) mouse.shiftState |= kbCtrlShift;
    static constexpr std::uint8_t Bits[4] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
    const std::uint8_t bit = Bits[code & 3];
    if (code & 64) {
        if (release || (code & 3) > 1) return Swallow(length); // wheel tilted sideways
        mouse.action = (code & 1) ? MouseAction::WheelDown : MouseAction::WheelUp;
    } else if (code & 32) {
        buttons_ |= bit; // a drag also tells which button is held if the press got lost
        mouse.action = MouseAction::Move;
    } else if (release || !bit) {
        // The old encodings report a release as button 3 without saying which button.
        buttons_ = bit ? static_cast<std::uint8_t>(buttons_ & ~bit) : 0;
        mouse.action = MouseAction::Release;
    } else {
        buttons_ |= bit;
        mouse.action = MouseAction::Press;
    }
    mouse.buttons = buttons_;
    return {true, length, input};
}

} // namespace term
