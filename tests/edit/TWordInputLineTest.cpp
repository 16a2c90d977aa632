/*
 * Sends key events straight to TWordInputLine::HandleEvent and checks the text, cursor, selection,
 * scroll position and whether the event was used up. Prepare puts the line in a known state with
 * its whole text selected, KeyPress builds the event, and the assertions read the public fields
 * afterwards. A table covers single word keys, while two separate tests cover scrolling over a
 * sequence of keys and keys that are not word keys.
 */
#include "edit/TWordInputLine.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/Cp437.h"

namespace {

// Cursor positions count CP437 characters, not UTF-8 bytes. "Größe der Datei" takes 17 bytes in
// UTF-8 but 15 in the line, so a cursor of 15 is its end.
struct WordKeyCase {
    const char* text; // UTF-8
    int cursor;
    std::uint16_t key;
    const char* expectedText; // UTF-8
    int expectedCursor;
};

TEvent KeyPress(std::uint16_t keyCode) {
    TEvent event;
    event.what = evKeyDown;
    event.keyDown.keyCode = keyCode;
    return event;
}

// A selected line holding text with the cursor at cursor and the whole text selected.
void Prepare(TWordInputLine& line, const std::string& text, int cursor) {
    line.SetState(sfSelected, true);
    line.Data = text;
    line.CurPos = cursor;
    line.FirstPos = 0;
    line.SelStart = 0;
    // The size is a character count because the text is already one byte per character here. A
    // selection that starts out non-empty is what gives the later checks for 0 and 0 their
    // meaning: a key that left the selection alone would fail them.
    line.SelEnd = static_cast<int>(text.size());
}

class WordKeys : public testing::TestWithParam<WordKeyCase> {};

// The selection and event checks also hold for cases where nothing moves or is deleted, such as
// Ctrl-Right at the end of the text: the key must still drop the selection and be consumed.
TEST_P(WordKeys, MoveOrDeleteByWordsClearTheSelectionAndConsumeTheKey) {
    const WordKeyCase& c = GetParam();
    TWordInputLine line(TRect(0, 0, 40, 1), 80);
    Prepare(line, text::Utf8ToCp437(c.text), c.cursor);
    TEvent event = KeyPress(c.key);
    line.HandleEvent(event);
    EXPECT_EQ(text::Cp437ToUtf8(line.Data), c.expectedText);
    EXPECT_EQ(line.CurPos, c.expectedCursor);
    EXPECT_EQ(line.SelStart, 0);
    EXPECT_EQ(line.SelEnd, 0);
    EXPECT_EQ(event.what, evNothing);
}

const std::uint16_t ctrlA = CtrlKey('A'), ctrlF = CtrlKey('F');

// A word step covers the word and the separators behind it. In "foo, bar", Ctrl-Right from 0 lands
// on 5, past the comma and the blank, and Ctrl-T from 1 removes positions 1 to 4, which leaves
// "fbar". Going left from 4 skips the comma first and then the word, ending at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, WordKeys,
    testing::Values(
        WordKeyCase{"foo, bar", 0, kbCtrlRight, "foo, bar", 5},
        WordKeyCase{"foo, bar", 5, kbCtrlRight, "foo, bar", 8},
        WordKeyCase{"foo, bar", 8, kbCtrlRight, "foo, bar", 8},
        WordKeyCase{"foo, bar", 8, kbCtrlLeft, "foo, bar", 5},
        WordKeyCase{"foo, bar", 4, kbCtrlLeft, "foo, bar", 0},
        WordKeyCase{"foo, bar", 0, kbCtrlLeft, "foo, bar", 0},
        WordKeyCase{"foo, bar", 0, ctrlF, "foo, bar", 5}, WordKeyCase{"foo, bar", 8, ctrlA, "foo, bar", 5},
        WordKeyCase{"foo, bar", 0, kbCtrlT, "bar", 0}, WordKeyCase{"foo, bar", 1, kbCtrlT, "fbar", 1},
        WordKeyCase{"foo, bar", 5, kbCtrlT, "foo, ", 5}, WordKeyCase{"foo, bar", 8, kbCtrlT, "foo, bar", 8},
        WordKeyCase{"Größe der Datei", 0, kbCtrlRight, "Größe der Datei", 6},
        WordKeyCase{"Größe der Datei", 15, kbCtrlLeft, "Größe der Datei", 10},
        WordKeyCase{"Größe der Datei", 0, kbCtrlT, "der Datei", 0},
        // The underscore and the currency signs separate words here, unlike in the editor.
        WordKeyCase{"a_b", 0, kbCtrlRight, "a_b", 2}, WordKeyCase{"ab¢cd ñα", 0, kbCtrlRight, "ab¢cd ñα", 3},
        WordKeyCase{"ab¢cd ñα", 8, kbCtrlLeft, "ab¢cd ñα", 6},
        // Home and End keep their meaning.
        WordKeyCase{"foo, bar", 5, kbHome, "foo, bar", 0}, WordKeyCase{"foo, bar", 0, kbEnd, "foo, bar", 8}));

TEST(WordInputLine, WordRightKeepsTheCursorLeftOfTheScrollMarkerAndWordLeftScrollsBack) {
    // Twelve columns: the text area is columns 1 to 10, the right marker is column 11.
    TWordInputLine line(TRect(0, 0, 12, 1), 80);
    Prepare(line, "alpha beta gamma delta", 0);
    // The steps build on one another, so their order matters. Moving right, the view scrolls just
    // far enough to put the cursor on the tenth text column: 11 - 9 = 2, 17 - 9 = 8, 22 - 9 = 13.
    // Moving left, 17 is still in view and nothing scrolls; 11 lies before 13, so the view then
    // starts at the cursor itself.
    const struct {
        std::uint16_t key;
        int cursor;
        int firstPos;
    } steps[] = {{kbCtrlRight, 6, 0},  {kbCtrlRight, 11, 2}, {kbCtrlRight, 17, 8}, {kbCtrlRight, 22, 13},
                 {kbCtrlLeft, 17, 13}, {kbCtrlLeft, 11, 11}, {kbCtrlLeft, 6, 6}};
    for (const auto& step : steps) {
        TEvent event = KeyPress(step.key);
        line.HandleEvent(event);
        EXPECT_EQ(line.CurPos, step.cursor);
        EXPECT_EQ(line.FirstPos, step.firstPos) << "cursor " << step.cursor;
    }
}

TEST(WordInputLine, OtherKeysReachThePlainInputLineOnly) {
    TWordInputLine line(TRect(0, 0, 12, 1), 80);
    // The whole of "ab" is selected, so the typed character replaces it instead of being appended.
    Prepare(line, "ab", 2);
    TEvent typed = KeyPress('c');
    line.HandleEvent(typed);
    EXPECT_EQ(line.Data, "c");
    TEvent unknown = KeyPress(kbF2);
    line.HandleEvent(unknown);
    // A key the line has no use for must stay a key event.
    EXPECT_EQ(unknown.what, evKeyDown);
}

} // namespace
