/*
 * Feeds byte strings as terminals send them into a decoder and compares the inputs that come out
 * with the expected ones. Most tables of cases go through Decode, which takes a new decoder, lets
 * the Esc timeout pass and drains it. Describe renders the result as one text, and Key, Typed and
 * Paste render the expected side through the same function. Tests about state between reads hold a
 * KeyDecoder themselves, because the order of Feed, Waiting, TimeoutPassed and Drain is what they
 * examine.
 */
#include "platform/term/KeyDecoder.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "platform/term/KeyCodes.h"

using namespace term;

namespace {

// Takes out what is complete and leaves the rest inside. An empty result can therefore also mean
// that the decoder still holds the start of a sequence.
std::vector<Input> Drain(KeyDecoder& decoder) {
    std::vector<Input> out;
    Input input;
    while (decoder.Next(input))
        out.push_back(input);
    return out;
}

// Everything the bytes stand for, with the Esc timeout passing at the end.
std::vector<Input> Decode(std::string_view bytes) {
    // The timeout has to pass after feeding and before draining: a lone ESC byte gives no input
    // until then, because a sequence might still follow it.
    KeyDecoder decoder;
    decoder.Feed(bytes);
    decoder.TimeoutPassed();
    return Drain(decoder);
}

// One text for the whole list, so a missing, extra or reordered input shows in a single
// comparison. The typed letter a gives "key 1e61/0 ". Two things are left out and need checks of
// their own: the text of a key that has a code, and the buttons and shift state of a mouse input.
std::string Describe(const std::vector<Input>& inputs) {
    std::ostringstream out;
    for (const Input& in : inputs) {
        // Code 0 marks a character without a key. This branch must come before the general key
        // branch, which would print 0000 and lose the character.
        if (in.kind == Input::Kind::Key && in.key.keyCode == 0)
            out << "char U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(in.key.text) << ' '
                << std::nouppercase;
        else if (in.kind == Input::Kind::Key)
            out << "key " << std::hex << std::setw(4) << std::setfill('0') << in.key.keyCode << "/"
                << int(in.key.shiftState) << ' ';
        else if (in.kind == Input::Kind::Mouse)
            out << "mouse " << int(in.mouse.action) << '@' << in.mouse.x << ',' << in.mouse.y << ' ';
        else if (in.kind == Input::Kind::Paste)
            out << "paste " << testing::PrintToString(in.paste) << ' ';
        else
            out << "other ";
    }
    return out.str();
}

// The expected text is made by Describe itself, so the two sides can differ in content but not in
// format.
std::string Key(std::uint16_t code, std::uint8_t shift = 0) {
    Input in;
    in.kind = Input::Kind::Key;
    in.key = {code, shift};
    return Describe({in});
}

// A typed character that CP437 lacks: no key code, the character itself.
std::string Typed(char32_t c) {
    Input in;
    in.kind = Input::Kind::Key;
    in.key = {0, 0, c};
    return Describe({in});
}

// The text is printed quoted and escaped, so an empty paste still leaves a visible entry and
// differs from no input at all.
std::string Paste(std::string text) {
    Input in;
    in.kind = Input::Kind::Paste;
    in.paste = std::move(text);
    return Describe({in});
}

// A row stands for bytes that must give exactly one key. A literal converted to std::string ends
// at its first NUL, so a NUL byte would need a string built by length.
struct KeyCase {
    const char* name;
    std::string bytes;
    std::uint16_t code;
    std::uint8_t shift;
};

// These have to be constants: C | S has type int, and inside a braced row only a constant that
// fits may go into the std::uint8_t field without a narrowing error.
constexpr std::uint8_t S = kbLeftShift, C = kbCtrlShift, A = kbAltShift;

// Decode makes a new decoder for each row, so no row depends on the one before it, and a mismatch
// does not stop the rows after it.
void ExpectKeys(const std::vector<KeyCase>& cases) {
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(Decode(c.bytes)), Key(c.code, c.shift));
    }
}

} // namespace

TEST(KeyDecoder, ControlBytesAreCtrlLettersAndTheirKeys) {
    // Ctrl-H, Ctrl-I and Ctrl-M are the Backspace, Tab and Enter keys the terminal sends.
    std::vector<KeyCase> letters;
    // The control byte is the letter minus 40h: K is 4Bh and gives 0Bh.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (letter != 'H' && letter != 'I' && letter != 'M')
            letters.push_back(
                {"Ctrl-letter", std::string(1, static_cast<char>(letter - '@')), CtrlKey(letter), C});
    ExpectKeys(letters);
    // A code holds the PC scan code in its high byte and the character in its low byte: 0x1E61 is
    // scan code 1Eh with 61h, the letter a. A capital carries no shift bit, only its own
    // character. Both bytes in use for Backspace, 7Fh and 08h, give the same key.
    ExpectKeys({
        {"Backspace DEL", "\x7F", kbBack, 0},
        {"Backspace BS", "\x08", kbBack, 0},
        {"Enter", "\x0D", kbEnter, 0},
        {"Tab", "\x09", kbTab, 0},
        {"Shift-Tab", "\x1b[Z", kbShiftTab, S},
        {"space", " ", 0x3920, 0},
        {"letter", "a", 0x1E61, 0},
        {"capital", "Q", 0x1051, 0},
        {"digit", "7", 0x0837, 0},
        {"lone Esc", "\x1b", kbEsc, 0},
    });
}

TEST(KeyDecoder, EscapeWithAKeyIsAlt) {
    // Some rows write ESC in octal because a hex escape takes in every hex digit after it: with a,
    // d, e, f or 3 next, \x1b would swallow that character. An octal escape ends after three
    // digits. Alt with a capital gives the same code as with the small letter, and Shift is not
    // reported.
    ExpectKeys({
        {"Alt-X", "\x1bx", kbAltX, A},
        {"Alt-T", "\x1bt", kbAltT, A},
        {"Alt-K", "\x1bk", kbAltK, A},
        {"Alt-A", "\033a", kbAltA, A},
        {"Alt-D menu", "\033d", kbAltD, A},
        {"Alt-E menu", "\033e", kbAltE, A},
        {"Alt-S menu", "\x1bs", kbAltS, A},
        {"Alt-F menu", "\033f", kbAltF, A},
        {"Alt-Shift-X", "\x1bX", kbAltX, A},
        {"Alt-3", "\0333", kbAlt3, A},
        {"Alt-Space system menu", "\x1b ", kbAltSpace, A},
        {"Alt-Backspace", "\x1b\x7f", 0x0E00, A},
        {"Alt-Enter", "\x1b\r", 0x1C00, A},
        // ESC O and ESC [ start sequences; alone and then quiet they are Alt-O and Alt-[.
        {"Alt-O menu", "\x1bO", kbAltO, A},
        {"Alt-[", "\x1b[", '[', A},
    });
}

TEST(KeyDecoder, CursorAndEditingKeysInEveryForm) {
    // The xterm parameter is 1 plus a sum of Shift 1, Alt 2, Ctrl 4 and Meta 8. So 1;6C holds 5,
    // Ctrl and Shift, and gives the Ctrl code with both shift bits; 1;9A holds 8, Meta, reported
    // as Alt. Shift-Up keeps the code of Up and differs only in the shift state, whereas Shift-Ins
    // and Shift-Del have codes of their own.
    ExpectKeys({
        {"Up CSI", "\x1b[A", kbUp, 0},
        {"Down SS3", "\x1bOB", kbDown, 0},
        {"Right CSI", "\x1b[C", kbRight, 0},
        {"Left SS3", "\x1bOD", kbLeft, 0},
        {"Home CSI H", "\x1b[H", kbHome, 0},
        {"Home SS3 H", "\x1bOH", kbHome, 0},
        {"Home 1~", "\x1b[1~", kbHome, 0},
        {"Home rxvt 7~", "\x1b[7~", kbHome, 0},
        {"End CSI F", "\x1b[F", kbEnd, 0},
        {"End SS3 F", "\x1bOF", kbEnd, 0},
        {"End 4~", "\x1b[4~", kbEnd, 0},
        {"End rxvt 8~", "\x1b[8~", kbEnd, 0},
        {"Ins", "\x1b[2~", kbIns, 0},
        {"Del", "\x1b[3~", kbDel, 0},
        {"PgUp", "\x1b[5~", kbPgUp, 0},
        {"PgDn", "\x1b[6~", kbPgDn, 0},
        {"centre xterm", "\x1b[E", kbCenter, 0},
        {"centre console", "\x1b[G", kbCenter, 0},
        {"keypad Enter", "\x1bOM", kbEnter, 0},
        {"keypad 4", "\x1bOt", 0x4B34, 0},
        {"keypad minus", "\x1bOm", kbGrayMinus, 0},
        // Modified by the xterm parameter.
        {"Shift-Up", "\x1b[1;2A", kbUp, S},
        {"Shift-Left", "\x1b[1;2D", kbLeft, S},
        {"Shift-Home", "\x1b[1;2H", kbHome, S},
        {"Shift-End", "\x1b[1;2F", kbEnd, S},
        {"Shift-PgDn", "\x1b[6;2~", kbPgDn, S},
        {"Ctrl-Left", "\x1b[1;5D", kbCtrlLeft, C},
        {"Ctrl-Right", "\x1b[1;5C", kbCtrlRight, C},
        {"Ctrl-PgUp", "\x1b[5;5~", kbCtrlPgUp, C},
        {"Ctrl-PgDn", "\x1b[6;5~", kbCtrlPgDn, C},
        {"Ctrl-Home", "\x1b[1;5H", kbCtrlHome, C},
        {"Ctrl-Ins", "\x1b[2;5~", kbCtrlIns, C},
        {"Shift-Ins", "\x1b[2;2~", kbShiftIns, S},
        {"Shift-Del", "\x1b[3;2~", kbShiftDel, S},
        {"Ctrl-Del", "\x1b[3;5~", kbCtrlDel, C},
        {"Ctrl-Shift-Right", "\x1b[1;6C", kbCtrlRight, C | S},
        {"Meta counts as Alt", "\x1b[1;9A", 0x9800, A},
        {"old form Shift-Up", "\x1b[2A", kbUp, S},
        {"SS3 Ctrl-Left", "\x1bO5D", kbCtrlLeft, C},
        // rxvt marks Shift with $, Ctrl with ^, both with @, and has its own arrows.
        {"rxvt Shift-Up", "\x1b[a", kbUp, S},
        {"rxvt Shift-Left", "\x1b[d", kbLeft, S},
        {"rxvt Ctrl-Left", "\x1bOd", kbCtrlLeft, C},
        {"rxvt Ctrl-Right", "\x1bOc", kbCtrlRight, C},
        {"rxvt Shift-Ins", "\x1b[2$", kbShiftIns, S},
        {"rxvt Shift-Del", "\x1b[3$", kbShiftDel, S},
        {"rxvt Ctrl-Ins", "\x1b[2^", kbCtrlIns, C},
        {"rxvt Ctrl-Del", "\x1b[3^", kbCtrlDel, C},
        {"rxvt Ctrl-PgUp", "\x1b[5^", kbCtrlPgUp, C},
        {"rxvt Shift-Home", "\x1b[7$", kbHome, S},
        {"rxvt Ctrl-Shift-Del", "\x1b[3@", kbCtrlDel, C | S},
        // Alt sent as an ESC before the key's own sequence (rxvt, screen).
        {"ESC-prefixed Alt-Up", "\x1b\x1b[A", 0x9800, A},
        {"ESC-prefixed Alt-F3", "\x1b\x1bOR", kbAltF3, A},
    });
}

TEST(KeyDecoder, FunctionKeysWithModifiers) {
    // The numbers before the tilde have gaps, so a key cannot be found by subtracting one
    // constant: F5 is 15, F6 is 17, F10 is 21 and F11 is 23. In the row with parameter 7 the sum
    // is 6, Ctrl and Alt: the code is the Alt one, and the shift state still names both.
    ExpectKeys({
        {"F1 SS3", "\x1bOP", kbF1, 0},
        {"F4 SS3", "\x1bOS", kbF4, 0},
        {"F1 CSI 11~", "\x1b[11~", kbF1, 0},
        {"F3 CSI 13~", "\x1b[13~", kbF3, 0},
        {"F1 console", "\x1b[[A", kbF1, 0},
        {"F5 console", "\x1b[[E", kbF5, 0},
        {"F2 CSI Q", "\x1b[Q", kbF2, 0},
        {"F5", "\x1b[15~", kbF5, 0},
        {"F6", "\x1b[17~", kbF6, 0},
        {"F7", "\x1b[18~", kbF7, 0},
        {"F10", "\x1b[21~", kbF10, 0},
        {"F11", "\x1b[23~", 0x8500, 0},
        {"F12", "\x1b[24~", 0x8600, 0},
        {"Ctrl-F1", "\x1b[1;5P", kbCtrlF1, C},
        {"Shift-F1", "\x1b[1;2P", kbShiftF1, S},
        {"Alt-F3", "\x1b[1;3R", kbAltF3, A},
        {"Alt-F3 SS3 form", "\x1bO3R", kbAltF3, A},
        {"Ctrl-F1 old SS3", "\x1bO5P", kbCtrlF1, C},
        {"Ctrl-F5", "\x1b[15;5~", kbCtrlF5, C},
        {"Shift-F5", "\x1b[15;2~", kbShiftF5, S},
        {"Alt-F5", "\x1b[15;3~", kbAltF5, A},
        {"Shift-F6", "\x1b[17;2~", kbShiftF6, S},
        {"Alt-F6", "\x1b[17;3~", kbAltF6, A},
        {"Ctrl-F10", "\x1b[21;5~", kbCtrlF10, C},
        {"Alt-F10", "\x1b[21;3~", kbAltF10, A},
        {"Shift-F10", "\x1b[21;2~", kbShiftF10, S},
        {"Ctrl-Alt-F2 is Alt", "\x1b[1;7Q", kbAltF2, C | A},
        // rxvt and the Linux console send Shift-F3..F10 as F13..F20.
        {"rxvt Shift-F5", "\x1b[28~", kbShiftF5, S},
        {"rxvt Shift-F6", "\x1b[29~", kbShiftF6, S},
        {"rxvt Shift-F10", "\x1b[34~", kbShiftF10, S},
        {"rxvt Ctrl-F1", "\x1b[11^", kbCtrlF1, C},
        {"rxvt Ctrl-F5", "\x1b[15^", kbCtrlF5, C},
    });
}

TEST(KeyDecoder, TypedUtf8BecomesCp437KeysAndCharacters) {
    // The expected side is finished text instead of a code, because one row may give several
    // inputs of different kinds.
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    // Characters beyond ASCII come with a zero high byte, so ä is plain 0x84. Broken UTF-8 must
    // cost only the broken bytes: C3 wants a continuation, the bracket is none, so C3 goes and the
    // bracket stays. C0 AF would be a slash in two bytes where one is enough, and ED A0 80 would
    // be the surrogate U+D800.
    const std::vector<Case> cases = {
        {"umlauts", "äöüÄÖÜß",
         Key(0x84) + Key(0x94) + Key(0x81) + Key(0x8E) + Key(0x99) + Key(0x9A) + Key(0xE1)},
        {"section sign is the character 15h", "§", Key(0x15)},
        {"box drawing", "═", Key(0xCD)},
        {"what CP437 lacks comes as the character", "a€b", Key(0x1E61) + Typed(U'€') + Key(0x3062)},
        {"an emoji too", "\xF0\x9F\x98\x80x", Typed(0x1F600) + Key(0x2D78)},
        {"invalid byte dropped, next byte kept", "\xC3(", Key(0x28)},
        {"stray continuation dropped", "\x80\xBFz", Key(0x2C7A)},
        {"overlong dropped", "\xC0\xAFz", Key(0x2C7A)},
        {"surrogate dropped", "\xED\xA0\x80z", Key(0x2C7A)},
        {"cut off at the end dropped", "z\xE2\x95", Key(0x2C7A)},
        {"Alt with an umlaut", "\x1bä", Key(0x84, A)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(Decode(c.bytes)), c.expected);
    }
    // A character CP437 has comes with its key and as itself, for a text that holds any character.
    const std::vector<Input> umlaut = Decode("ä");
    // Describe prints no text for a key with a code, so the rows above cannot show this field. The
    // size is asserted first because element 0 is read next.
    ASSERT_EQ(umlaut.size(), 1u);
    EXPECT_EQ(umlaut[0].key.text, U'ä');
}

TEST(KeyDecoder, BytesSplitAcrossReadsWaitForTheRest) {
    const std::vector<std::vector<std::string>> pieces = {
        {"\x1b", "[1;5C"}, {"\x1b[1", ";5", "C"}, {"\x1b", "\x1b", "[", "C"},
        {"\xC3", "\xA4"},  {"\xE2\x95", "\x90"},
    };
    // Matched with the pieces by index, so both lists must keep the same order and length.
    const std::vector<std::string> expected = {Key(kbCtrlRight, C), Key(kbCtrlRight, C), Key(0x9D00, A),
                                               Key(0x84), Key(0xCD)};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        KeyDecoder decoder;
        std::string got;
        for (const std::string& piece : pieces[i]) {
            // Draining before each piece checks that no incomplete part gives an input early. In
            // the first round it only sees an empty decoder.
            EXPECT_EQ(Describe(Drain(decoder)), "") << "case " << i;
            decoder.Feed(piece);
        }
        // Asked before the last drain: once the final piece is in, the key is complete and needs
        // no timeout.
        EXPECT_FALSE(decoder.Waiting()) << "case " << i;
        EXPECT_EQ(Describe(Drain(decoder)), expected[i]) << "case " << i;
    }
}

TEST(KeyDecoder, LoneEscWaitsForTheTimeout) {
    KeyDecoder decoder;
    decoder.Feed("\x1b");
    // ESC may be a key or the start of a sequence, so nothing comes out yet, and Waiting says that
    // a timeout is needed to decide.
    EXPECT_TRUE(decoder.Waiting());
    EXPECT_EQ(Describe(Drain(decoder)), "");
    decoder.TimeoutPassed();
    EXPECT_FALSE(decoder.Waiting());
    EXPECT_EQ(Describe(Drain(decoder)), Key(kbEsc));

    // Two Esc presses in one read, and Esc before a typed key that is not part of a sequence.
    EXPECT_EQ(Describe(Decode("\x1b\x1b")), Key(kbEsc) + Key(kbEsc));
    // The first ESC is a key of its own and the second joins the a as Alt-A. The literal is split
    // so that the a is not read as a third hex digit of the escape.
    EXPECT_EQ(Describe(Decode("\x1b\x1b"
                              "a")),
              Key(kbEsc) + Key(kbAltA, A));
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    // The letter a after a sequence shows where skipping stops: if too little were swallowed,
    // extra keys would come before it, and if too much, it would be missing.
    const std::string a = Key(0x1E61);
    // A control byte inside a sequence ends it and still counts: Enter comes out as a key, and ESC
    // starts a new sequence. A sequence cut off by the timeout gives nothing, not its characters
    // one by one. The NUL row builds its string by length, since a literal would end there.
    const std::vector<Case> cases = {
        {"unknown number", "\x1b[99~a", a},
        {"device attributes answer", "\x1b[?1;2ca", a},
        {"paste end without a start", "\x1b[201~a", a},
        {"focus in and out", "\x1b[I\x1b[Oa", a},
        {"intermediate byte", "\x1b[1 qa", a},
        {"unknown SS3", "\x1bOza", a},
        {"console F-key garbage", "\x1b[[Za", a},
        {"sequence broken by Enter", "\x1b[1;\ra", Key(kbEnter) + a},
        {"sequence broken by ESC", "\x1b[1;\x1b[A", Key(kbUp)},
        {"cut off by the timeout", "\x1b[1;5", ""},
        {"overlong parameter run", "\x1b[" + std::string(200, '1') + "~a", a},
        {"mouse button 8", "\x1b[<128;1;1Ma", a},
        {"horizontal wheel", "\x1b[<66;1;1Ma", a},
        {"NUL", std::string(1, '\0') + "a", a},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(Decode(c.bytes)), c.expected);
    }
    // A character CP437 has comes with its key and as itself, for a text that holds any character.
    const std::vector<Input> umlaut = Decode("ä");
    ASSERT_EQ(umlaut.size(), 1u);
    EXPECT_EQ(umlaut[0].key.text, U'ä');
}

TEST(KeyDecoder, LongGarbageIsSkippedEvenWhenFedInPieces) {
    KeyDecoder decoder;
    decoder.Feed("\x1b[");
    // Two hundred parameter bytes in separate reads: the decoder must remember between them that
    // it is inside a sequence, or the digits would come out as typed keys. The tilde fed later
    // ends it, and b is a key again.
    for (int i = 0; i < 100; ++i)
        decoder.Feed("1;");
    EXPECT_EQ(Describe(Drain(decoder)), "");
    decoder.Feed("~b");
    EXPECT_EQ(Describe(Drain(decoder)), Key(0x3062));
}

TEST(KeyDecoder, SgrMouseTracksHeldButtons) {
    struct Step {
        const char* bytes;
        MouseAction action;
        int x, y;
        std::uint8_t buttons, shift;
    };
    // Coordinates are sent from 1 and reported from 0, so 11;6 becomes 10,5. The first number
    // holds the button in its low bits (0 left, 1 middle, 2 right), plus 4 for Shift, 8 for Alt,
    // 16 for Ctrl, 32 for motion and 64 for the wheel: 34 is a drag with the right button, 24 a
    // left release with Ctrl and Alt. X10 adds 32 to each byte, so + (43) is column 11 and # (35)
    // is 3, a release that names no button.
    const std::vector<Step> steps = {
        {"\x1b[<0;11;6M", MouseAction::Press, 10, 5, mbLeftButton, 0},
        {"\x1b[<32;12;6M", MouseAction::Move, 11, 5, mbLeftButton, 0},
        {"\x1b[<2;12;7M", MouseAction::Press, 11, 6, mbLeftButton | mbRightButton, 0},
        {"\x1b[<0;12;7m", MouseAction::Release, 11, 6, mbRightButton, 0},
        {"\x1b[<2;1;1m", MouseAction::Release, 0, 0, 0, 0},
        {"\x1b[<1;80;25M", MouseAction::Press, 79, 24, mbMiddleButton, 0},
        {"\x1b[<1;80;25m", MouseAction::Release, 79, 24, 0, 0},
        {"\x1b[<64;5;5M", MouseAction::WheelUp, 4, 4, 0, 0},
        {"\x1b[<65;5;5M", MouseAction::WheelDown, 4, 4, 0, 0},
        {"\x1b[<4;3;2M", MouseAction::Press, 2, 1, mbLeftButton, S},
        {"\x1b[<24;3;2m", MouseAction::Release, 2, 1, 0, C | A},
        // A drag whose press got lost still says which button is held.
        {"\x1b[<34;9;9M", MouseAction::Move, 8, 8, mbRightButton, 0},
        {"\x1b[<2;9;9m", MouseAction::Release, 8, 8, 0, 0},
        // The older encodings: X10 bytes and urxvt decimals.
        {"\x1b[M +&", MouseAction::Press, 10, 5, mbLeftButton, 0},
        {"\x1b[M#+&", MouseAction::Release, 10, 5, 0, 0},
        {"\x1b[32;11;6M", MouseAction::Press, 10, 5, mbLeftButton, 0},
        {"\x1b[35;11;6M", MouseAction::Release, 10, 5, 0, 0},
    };
    // One decoder runs through all steps, because the buttons held carry over: the right press in
    // the third step reports left and right together. Reordering the rows changes what they must
    // expect.
    KeyDecoder decoder;
    for (const Step& s : steps) {
        // Skips the ESC byte so that the trace shows only the printable part.
        SCOPED_TRACE(s.bytes + 1);
        decoder.Feed(s.bytes);
        std::vector<Input> got = Drain(decoder);
        // Must stop the test here: the first element is read next, and later steps build on the
        // buttons this one leaves.
        ASSERT_EQ(got.size(), 1u);
        ASSERT_EQ(got[0].kind, Input::Kind::Mouse);
        const MouseInput& m = got[0].mouse;
        EXPECT_EQ(m.action, s.action);
        EXPECT_EQ(m.x, s.x);
        EXPECT_EQ(m.y, s.y);
        EXPECT_EQ(m.buttons, s.buttons);
        EXPECT_EQ(m.shiftState, s.shift);
    }
}

TEST(KeyDecoder, ResetForgetsEverything) {
    KeyDecoder decoder;
    // Leaves three kinds of state behind: a finished mouse press and a key not yet drained, a held
    // button, and the start of an unfinished sequence.
    decoder.Feed("\x1b[<0;1;1Mx\x1b[1;");
    decoder.Reset();
    EXPECT_FALSE(decoder.Waiting());
    EXPECT_EQ(Describe(Drain(decoder)), "");
    decoder.Feed("\x1b[<32;2;2M");
    std::vector<Input> got = Drain(decoder);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].mouse.buttons, mbLeftButton); // only what the drag itself tells
}

TEST(KeyDecoder, APasteIsOneTextAndNeverKeys) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    // Between the two markers the bytes are passed on as they came, including line ends,
    // sequences, an unfinished UTF-8 character and a second start marker. In the first row an ESC
    // stands directly before the end marker: it belongs to the text, and the marker must still be
    // found after it. An empty paste gives one input with empty text.
    const std::vector<Case> cases = {
        {"lines, tab, form feed and a sequence inside",
         "\x1b[200~Zeile 1\r\n\tZeile 2\x0c\x1b[A\x1b\x1b[201~x",
         Paste("Zeile 1\r\n\tZeile 2\x0c\x1b[A\x1b") + Key(0x2D78)},
        {"UTF-8 stays as it came", "\x1b[200~\xC3\xA4\xE2\x82\xAC\xC3\x1b[201~",
         Paste("\xC3\xA4\xE2\x82\xAC\xC3")},
        {"empty", "\x1b[200~\x1b[201~", Paste("")},
        {"a start marker inside is text", "\x1b[200~a\x1b[200~b\x1b[201~", Paste("a\x1b[200~b")},
        {"two in a row", "\x1b[200~a\x1b[201~\x1b[200~b\x1b[201~", Paste("a") + Paste("b")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(Decode(c.bytes)), c.expected);
    }
    // A character CP437 has comes with its key and as itself, for a text that holds any character.
    const std::vector<Input> umlaut = Decode("ä");
    ASSERT_EQ(umlaut.size(), 1u);
    EXPECT_EQ(umlaut[0].key.text, U'ä');
}

TEST(KeyDecoder, APasteWaitsForItsEndWithoutTimeout) {
    KeyDecoder decoder;
    decoder.Feed("\x1b[200~abc\x1b[20");
    // The bytes end in what may be the start of the end marker, but inside a paste no key is
    // waiting, so no timeout is asked for.
    EXPECT_FALSE(decoder.Waiting());
    // A timeout that comes anyway must neither end the paste nor turn the partial marker into
    // text. The next read completes the marker, and the text is just abc.
    decoder.TimeoutPassed();
    EXPECT_EQ(Describe(Drain(decoder)), "");
    decoder.Feed("1~\x1b");
    EXPECT_EQ(Describe(Drain(decoder)), Paste("abc"));
    EXPECT_TRUE(decoder.Waiting()) << "after the paste, a lone ESC is a key again";
}

TEST(KeyDecoder, APasteOverTheLimitKeepsItsStart) {
    KeyDecoder decoder;
    decoder.Feed("\x1b[200~");
    const std::string block(4096, 'x');
    // With <= the loop stops only when more than the limit has been fed. A limit of 8192, for
    // example, would take three blocks, 12288 bytes.
    for (std::size_t fed = 0; fed <= KeyDecoder::MaxPasteBytes; fed += block.size())
        decoder.Feed(block);
    decoder.Feed("\x1b[201~a");
    Input input;
    // Read directly instead of through Describe, which would put the whole long text into a
    // failure message. The text is cut at exactly the limit, the end marker is still recognised
    // behind the dropped part, and the a after it is a key.
    ASSERT_TRUE(decoder.Next(input));
    ASSERT_EQ(input.kind, Input::Kind::Paste);
    EXPECT_EQ(input.paste.size(), KeyDecoder::MaxPasteBytes);
    EXPECT_EQ(Describe(Drain(decoder)), Key(0x1E61));
}

TEST(KeyDecoder, ACutCharacterOutlivesTheTimeout) {
    KeyDecoder decoder;
    decoder.Feed("a\xE2\x95");
    EXPECT_FALSE(decoder.Waiting()) << "no key is waiting to time out";
    // The timeout settles only a pending ESC. The two bytes of the box character stay, and 90h
    // from the next read completes it as CDh.
    decoder.TimeoutPassed();
    decoder.Feed("\x90");
    EXPECT_EQ(Describe(Drain(decoder)), Key(0x1E61) + Key(0xCD));

    // ESC and half a character: out of time the Esc key, and the character is completed.
    decoder.Feed("\x1b\xC3");
    // Here the ESC is what waits, since the character after it could still make an Alt key. Once
    // the time is up the character arrives without Alt.
    EXPECT_TRUE(decoder.Waiting());
    decoder.TimeoutPassed();
    decoder.Feed("\xA4");
    EXPECT_EQ(Describe(Drain(decoder)), Key(kbEsc) + Key(0x84));
}

// Whatever the reads cut the bytes into, the inputs are the same as from one read. Between the
// pieces the Esc time-out passes wherever the terminal could let it pass on a slow line: when no
// ESC is waiting; a waiting ESC gets the next read first.
TEST(KeyDecoder, EverySplitBetweenTwoReadsGivesTheSameInputs) {
    // Both decoders get the same table, so sequences of the terminal's own are cut apart as well.
    const std::vector<TerminalKey> consoleKeys = {{"\x1b\t", NamedKey::Tab, kbLeftShift},
                                                  {"\x1b[[A", NamedKey::F1, 0}};
    // The streams end in complete inputs, because neither decoder gets a timeout after its last
    // byte. The paste holds a false end, the marker without its tilde, directly before the real
    // one, and the UTF-8 stream has a lone C3 before an ESC.
    const std::vector<std::string> streams = {
        "a\x1b[1;5C\x1bOP\x1b[15;2~\x1b\x1b[A\x1bx",
        "\xC3\xA4\xE2\x95\x90\xF0\x9F\x98\x80\xC3\x1bk",
        "\x1b[<0;3;2M\x1b[<0;3;2m\x1b[M !!",
        "x\x1b[200~Zeile\r\n\t\x1b[A\xC3\xA4\x1b[201\x1b[201~y",
        "\x1b\t\x1b[[A\x1b[[B\x1b\x1b\t",
    };
    for (const std::string& bytes : streams) {
        KeyDecoder whole;
        whole.SetTerminalKeys(consoleKeys);
        whole.Feed(bytes);
        const std::string expected = Describe(Drain(whole));
        // Starts at 1 and stops before the size, so both pieces hold at least one byte. The cuts
        // also fall inside characters, mouse reports and paste markers.
        for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
            SCOPED_TRACE(testing::PrintToString(bytes) + " cut at " + std::to_string(cut));
            KeyDecoder split;
            split.SetTerminalKeys(consoleKeys);
            split.Feed(bytes.substr(0, cut));
            // Not waiting also covers half a character and an open paste, so this timeout must
            // leave both untouched.
            if (!split.Waiting()) split.TimeoutPassed();
            split.Feed(bytes.substr(cut));
            EXPECT_EQ(Describe(Drain(split)), expected);
        }
    }
}

TEST(KeyDecoder, TheTerminalsOwnKeysGoBeforeTheBuiltInForms) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string builtIn;
        std::string terminal;
    };
    // The first entry takes bytes that otherwise mean Alt-Tab, the second those of keypad 8.
    const std::vector<TerminalKey> keys = {{"\x1b\t", NamedKey::Tab, kbLeftShift},
                                           {"\x1bOx", NamedKey::F5, 0}};
    // The bytes are decoded twice, without the table and with it. The third row shows that an ESC
    // before a key from the table adds Alt to it, giving Alt-F5. The last row is not in the table
    // and must come out the same both times.
    const std::vector<Case> cases = {
        {"console Shift-Tab", "\x1b\t", Key(0xA500, A), Key(kbShiftTab, S)},
        {"a key of the terminal's own", "\x1bOx", Key(0x4838), Key(kbF5)},
        {"Alt before it", "\x1b\x1bOx", Key(0x4838, A), Key(kbAltF5, A)},
        {"what terminfo lacks", "\x1b[1;5A", Key(0x8D00, C), Key(0x8D00, C)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(Decode(c.bytes)), c.builtIn);
        KeyDecoder decoder;
        // The table is set before any bytes are fed, so it already applies to the first of them.
        decoder.SetTerminalKeys(keys);
        decoder.Feed(c.bytes);
        decoder.TimeoutPassed();
        EXPECT_EQ(Describe(Drain(decoder)), c.terminal);
    }
}
