/*
 * Drives the gap buffer mostly through tables of cases: a text is loaded, the cursor or selection
 * placed, an operation run, and the text, cursor and flags compared with written-out values.
 * Switches such as autoIndent and canUndo are set after Load for each case, as one editor serves a
 * whole test. The cursor is placed before an edit, because a cursor move starts a new undo record
 * and decides where the gap lies. The last two tests work with a pool that is too small and with
 * none at all.
 */
#include "editor/GapBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EditorTestSupport.h"

using namespace editor_testing;

namespace {

class GapBufferTest : public ::testing::Test {
protected:
    PoolScope pool;
    TestBuffer editor;
};

enum class Op {
    NextChar,
    PrevChar,
    LineStart,
    LineEnd,
    NextLine,
    PrevLine,
    NextWord,
    PrevWord,
    CharPos,
    CharPtr,
    LineMove
};

struct PositionCase {
    const char* name;
    std::string text;
    Op op;
    unsigned p;
    int arg; // CharPtr: column; LineMove: lines
    int expected;
};

// Results are brought to int so that one expected field serves positions and columns alike. The -1
// at the end can't equal an expected value, since the table has none below 0.
int Apply(const GapBuffer& b, const PositionCase& c) {
    switch (c.op) {
    case Op::NextChar:
        return static_cast<int>(b.NextChar(c.p));
    case Op::PrevChar:
        return static_cast<int>(b.PrevChar(c.p));
    case Op::LineStart:
        return static_cast<int>(b.LineStart(c.p));
    case Op::LineEnd:
        return static_cast<int>(b.LineEnd(c.p));
    case Op::NextLine:
        return static_cast<int>(b.NextLine(c.p));
    case Op::PrevLine:
        return static_cast<int>(b.PrevLine(c.p));
    case Op::NextWord:
        return static_cast<int>(b.NextWord(c.p));
    case Op::PrevWord:
        return static_cast<int>(b.PrevWord(c.p));
    case Op::CharPos:
        return b.CharPos(0, c.p);
    case Op::CharPtr:
        return static_cast<int>(b.CharPtr(c.p, c.arg));
    case Op::LineMove:
        return static_cast<int>(b.LineMove(c.p, c.arg));
    }
    return -1;
}

// "Grüße an<Tab>dich" in code page 437.
const std::string kGreeting = "Gr\x81\xE1"
                              "e an\tdich";
// Lines start at 0, 5 and 9 and the text ends at 14. From 2, one line down lands on 7, the CR
// after "de", and two lines down on 9 + 2 = 11: the column comes from the starting line, not from
// the short one passed over.
const std::string kThreeLines = "abc\r\nde\r\nfghij";

// After the tab in "\tx" the column is 8, so one line down, in a line that starts at 4, the result
// is 4 + 8 = 12. kGreeting holds 13 bytes; its second word starts at 6 and its third at 9.
const PositionCase kPositionCases[] = {
    {"NextChar steps over CR LF at once", "a\r\nb", Op::NextChar, 1, 0, 3},
    {"NextChar stays at the text end", "a\r\nb", Op::NextChar, 4, 0, 4},
    {"NextChar over a CR that ends the text", "a\r", Op::NextChar, 1, 0, 2},
    {"NextChar over a lone LF", "\n\r", Op::NextChar, 0, 0, 1},
    {"NextChar over a CR before CR LF", "\r\r\n", Op::NextChar, 0, 0, 1},
    {"PrevChar steps back over CR LF at once", "a\r\nb", Op::PrevChar, 3, 0, 1},
    {"PrevChar from 1 and 0", "ab", Op::PrevChar, 1, 0, 0},
    {"PrevChar over LF CR, not a pair", "a\n\rb", Op::PrevChar, 3, 0, 2},
    {"LineStart after CR LF", "ab\r\ncd", Op::LineStart, 5, 0, 4},
    {"LineStart at a line start", "ab\r\ncd", Op::LineStart, 4, 0, 4},
    {"LineStart at the CR is still the line before", "ab\r\ncd", Op::LineStart, 2, 0, 0},
    {"LineStart after a lone CR", "ab\rcd", Op::LineStart, 4, 0, 3},
    {"LineStart: a lone LF does not end a line", "ab\ncd", Op::LineStart, 4, 0, 0},
    {"LineStart between CR and LF skips the LF", "ab\r\ncd", Op::LineStart, 3, 0, 4},
    {"LineStart of an empty last line", "ab\r\n", Op::LineStart, 4, 0, 4},
    {"LineStart after a CR at the text end", "ab\r", Op::LineStart, 3, 0, 3},
    {"LineEnd finds the CR", "ab\r\ncd", Op::LineEnd, 0, 0, 2},
    {"LineEnd at the CR", "ab\r\ncd", Op::LineEnd, 2, 0, 2},
    {"LineEnd of the last line", "ab\r\ncd", Op::LineEnd, 4, 0, 6},
    {"LineEnd passes a lone LF", "ab\ncd", Op::LineEnd, 0, 0, 5},
    {"NextLine", "ab\r\ncd\r\nef", Op::NextLine, 1, 0, 4},
    {"NextLine of the last line is the end", "ab\r\ncd\r\nef", Op::NextLine, 8, 0, 10},
    {"PrevLine", "ab\r\ncd\r\nef", Op::PrevLine, 9, 0, 4},
    {"PrevLine to the first line", "ab\r\ncd\r\nef", Op::PrevLine, 5, 0, 0},
    {"PrevLine of the first line", "ab\r\ncd\r\nef", Op::PrevLine, 1, 0, 0},
    {"NextWord over a word with umlaut and sharp s", kGreeting, Op::NextWord, 0, 0, 6},
    {"NextWord from inside a word", kGreeting, Op::NextWord, 2, 0, 6},
    {"NextWord over a tab", kGreeting, Op::NextWord, 6, 0, 9},
    {"NextWord stops at the end", kGreeting, Op::NextWord, 9, 0, 13},
    {"NextWord over empty lines", "ab\r\n\r\ncd", Op::NextWord, 0, 0, 6},
    {"NextWord: digits and underscore are word characters", "a_b1 c", Op::NextWord, 0, 0, 5},
    {"NextWord: cent sign separates",
     "a\x9B"
     "b",
     Op::NextWord, 0, 0, 2},
    {"NextWord: capital U umlaut and alpha join words",
     "a\x9A\xE0"
     "b",
     Op::NextWord, 0, 0, 4},
    {"NextWord: intersection sign separates",
     "a\xEF"
     "b",
     Op::NextWord, 0, 0, 2},
    {"PrevWord back over a tab", kGreeting, Op::PrevWord, 13, 0, 9},
    {"PrevWord to the word start", kGreeting, Op::PrevWord, 9, 0, 6},
    {"PrevWord over a word with umlauts", kGreeting, Op::PrevWord, 6, 0, 0},
    {"PrevWord from inside the first word", kGreeting, Op::PrevWord, 4, 0, 0},
    {"PrevWord over CR LF", "ab\r\ncd", Op::PrevWord, 4, 0, 0},
    {"CharPos puts b after a tab in column 8", "a\tb", Op::CharPos, 2, 0, 8},
    {"CharPos of two tabs", "\t\t", Op::CharPos, 2, 0, 16},
    {"CharPos of a tab in column 8", "abcdefgh\tx", Op::CharPos, 9, 0, 16},
    {"CharPos of a tab in column 7", "abcdefg\tx", Op::CharPos, 8, 0, 8},
    {"CharPtr after a tab", "a\tb", Op::CharPtr, 0, 8, 2},
    {"CharPtr inside a tab stays before it", "a\tb", Op::CharPtr, 0, 4, 1},
    {"CharPtr stops at the CR", "ab\r\ncd", Op::CharPtr, 0, 5, 2},
    {"CharPtr stops at the text end", "abc", Op::CharPtr, 0, 100, 3},
    {"CharPtr column 0", "abc", Op::CharPtr, 1, 0, 1},
    {"LineMove down to a shorter line", kThreeLines, Op::LineMove, 2, 1, 7},
    {"LineMove two lines down", kThreeLines, Op::LineMove, 2, 2, 11},
    {"LineMove up to a shorter line", kThreeLines, Op::LineMove, 11, -1, 7},
    {"LineMove two lines up", kThreeLines, Op::LineMove, 11, -2, 2},
    {"LineMove up from the first line gives 0", kThreeLines, Op::LineMove, 2, -1, 0},
    {"LineMove far up", kThreeLines, Op::LineMove, 12, -5, 0},
    {"LineMove down from the last line gives the end", kThreeLines, Op::LineMove, 11, 1, 14},
    {"LineMove far down", kThreeLines, Op::LineMove, 1, 9, 14},
    {"LineMove by 0 stays", kThreeLines, Op::LineMove, 7, 0, 7},
    {"LineMove keeps the column after a tab", "\tx\r\nabcdefghij", Op::LineMove, 1, 1, 12},
    {"LineMove into a tab stays before it", "abcdefghij\r\n\tx", Op::LineMove, 4, 1, 12},
    {"LineMove up from behind a tab", "abcdefghij\r\n\tx", Op::LineMove, 14, -1, 9},
};

} // namespace

// Every position operation must read the text the same wherever the gap is.
TEST_F(GapBufferTest, PositionOperationsGiveTheSameResultForEveryCursorPlace) {
    for (const PositionCase& c : kPositionCases) {
        ASSERT_TRUE(editor.Load(c.text));
        // The bound is included so that the gap also stands behind the last byte, where the whole
        // text lies in front of it.
        for (unsigned cursor = 0; cursor <= c.text.size(); ++cursor) {
            // The cursor between CR and LF changes LineStart on purpose (next test).
            if (cursor > 0 && cursor < c.text.size() && c.text[cursor - 1] == '\r' && c.text[cursor] == '\n')
                continue;
            editor.MoveTo(cursor);
            EXPECT_EQ(Apply(editor, c), c.expected) << c.name << " (cursor at " << cursor << ")";
        }
    }
}

TEST_F(GapBufferTest, CursorBetweenCrAndLfStandsAtTheStartOfItsLine) {
    ASSERT_TRUE(editor.Load("ab\r\ncd"));
    editor.MoveTo(3);
    EXPECT_EQ(editor.LineStart(3), 3u);
    EXPECT_EQ(editor.curPos, (TPoint{0, 1}));
    EXPECT_EQ(editor.drawPtr, 3u);
    editor.MoveTo(6);
    // The move must find the line start anew: from 4 the column is 2, whereas counting from the
    // old start at 3 would include the LF and give 3.
    EXPECT_EQ(editor.curPos, (TPoint{2, 1}));
    EXPECT_EQ(editor.LineStart(3), 4u);
}

namespace {

// The last argument lets a selection go instead of the character. The range ends at the cursor, so
// repeated calls build one undo record.
void Backspace(TestBuffer& b) {
    b.DeleteRange(b.PrevChar(b.curPtr), b.curPtr, true);
}
void DelChar(TestBuffer& b) {
    b.DeleteRange(b.curPtr, b.NextChar(b.curPtr), true);
}

// edit runs on freshly loaded text and has to put the cursor in place itself. selectedAfterUndo is
// the text that Undo put back, since Undo leaves it selected with the cursor at its end.
struct UndoCase {
    const char* name;
    std::string text;
    std::function<void(TestBuffer&)> edit;
    std::string edited;
    std::string afterUndo;
    std::string selectedAfterUndo;
};

std::string Repeat(char ch, std::size_t n) {
    return std::string(n, ch);
}

const std::string kLongText = Repeat('a', 2000) + Repeat('z', 2000);

const UndoCase kUndoCases[] = {
    {"typing is removed", "xy",
     [](TestBuffer& b) {
         // The move begins the record; the three calls after it don't move the cursor away from
         // the typed text and so share that record.
         b.MoveTo(1);
         b.Type("a");
         b.Type("b");
         b.Type("c");
     },
     "xabcy", "xy", ""},
    {"a word typed over comes back selected", "ein Wort hier",
     [](TestBuffer& b) {
         b.SetSelect(4, 8, false);
         b.Type("S");
         b.Type("atz");
     },
     "ein Satz hier", "ein Wort hier", "Wort"},
    {"the same with the cursor at the selection start", "ein Wort hier",
     [](TestBuffer& b) {
         b.SetSelect(4, 8, true);
         b.Type("Satz");
     },
     "ein Satz hier", "ein Wort hier", "Wort"},
    {"a backspace run comes back", "hello",
     [](TestBuffer& b) {
         // Each byte goes in front of those deleted before: "o", "lo", "llo". The delete run in
         // the next case adds at the other end: "h", "he", "hel".
         b.MoveTo(5);
         for (int i = 0; i < 3; ++i)
             Backspace(b);
     },
     "he", "hello", "llo"},
    {"a delete run comes back", "hello",
     [](TestBuffer& b) {
         b.MoveTo(0);
         for (int i = 0; i < 3; ++i)
             DelChar(b);
     },
     "lo", "hello", "hel"},
    {"backspacing past the typed text", "abc",
     [](TestBuffer& b) {
         // Two of the backspaces remove typed bytes and bring the count from 2 to 0; the third
         // takes "c" from the old text, the one byte Undo has to bring back.
         b.MoveTo(3);
         b.Type("xy");
         for (int i = 0; i < 3; ++i)
             Backspace(b);
     },
     "ab", "abc", "c"},
    {"deleting on both sides of the cursor", "abcdef",
     [](TestBuffer& b) {
         // The record grows on both sides: "d", then "cd", then "cde", with "X" as the one typed
         // byte. Undo replaces that byte at 2 by "cde".
         b.MoveTo(3);
         DelChar(b);
         Backspace(b);
         b.Type("X");
         DelChar(b);
     },
     "abXf", "abcdef", "cde"},
    {"a whole line deleted in two parts", "ab\r\ncd\r\nef",
     [](TestBuffer& b) {
         // The cursor stands inside the line from 4 to 8, so "d" and the line end go from behind
         // it and "c" from in front; the record must join them as "cd\r\n".
         b.MoveTo(5);
         b.DeleteRange(b.LineStart(b.curPtr), b.NextLine(b.curPtr), false);
     },
     "ab\r\nef", "ab\r\ncd\r\nef", "cd\r\n"},
    {"a backspace over CR LF", "ab\r\ncd",
     [](TestBuffer& b) {
         b.MoveTo(4);
         Backspace(b);
     },
     "abcd", "ab\r\ncd", "\r\n"},
    {"the block shrinks a step while the deleted text waits", kLongText,
     [](TestBuffer& b) {
         // Deleting 200 bytes leaves 3800 of text, and typing 150 makes 3950. With the 200 deleted
         // bytes that is 4150, more than 4096, so text and undo text no longer fit together in a
         // block of that size.
         b.MoveTo(2000);
         for (int i = 0; i < 200; ++i)
             DelChar(b);
         for (int i = 0; i < 150; ++i)
             b.Type("b");
     },
     Repeat('a', 2000) + Repeat('b', 150) + Repeat('z', 1800), kLongText, Repeat('z', 200)},
    {"moving the cursor after typing leaves nothing to undo", "xy",
     [](TestBuffer& b) {
         // The second move ends the record of "abc" and opens an empty one, so Undo has nothing to
         // take back.
         b.MoveTo(2);
         b.Type("abc");
         b.MoveTo(0);
     },
     "xyabc", "xyabc", ""},
};

} // namespace

TEST_F(GapBufferTest, UndoRestoresTheTextSinceTheCursorLastMoved) {
    // The one-step record alone, as with VLM_UNDO=1 (the history goes further back).
    editor.keepHistory = false;
    for (const UndoCase& c : kUndoCases) {
        ASSERT_TRUE(editor.Load(c.text));
        c.edit(editor);
        EXPECT_EQ(editor.Text(), c.edited) << c.name;
        editor.Undo();
        EXPECT_EQ(editor.Text(), c.afterUndo) << c.name;
        EXPECT_EQ(editor.Selected(), c.selectedAfterUndo) << c.name;
        EXPECT_EQ(editor.curPtr, editor.selEnd) << c.name;
        // The record is used up: a second Undo changes nothing.
        editor.Undo();
        EXPECT_EQ(editor.Text(), c.afterUndo) << c.name;
        EXPECT_EQ(editor.Selected(), c.selectedAfterUndo) << c.name;
    }
}

TEST_F(GapBufferTest, NewLineTakesTheIndentOfTheOldLineWithAutoIndent) {
    struct Case {
        const char* name;
        std::string text;
        unsigned selStart, selEnd;
        bool autoIndent;
        std::string expected;
        unsigned cursor;
    };
    // The cursor ends at the selection start plus 2 for CR LF plus the indent: 6 + 2 + 3 = 11 in
    // the first case. In the last case the two blanks are read before the selection is replaced,
    // which gives 0 + 2 + 2 = 4.
    const Case cases[] = {
        {"two blanks and a tab", "  \tabc", 6, 6, true, "  \tabc\r\n  \t", 11},
        {"without auto indent", "  \tabc", 6, 6, false, "  \tabc\r\n", 8},
        {"the indent ends at the cursor", "  ab", 1, 1, true, " \r\n  ab", 4},
        {"on a later line", "a\r\n\tb", 5, 5, true, "a\r\n\tb\r\n\t", 8},
        {"a selection that holds the indent", "  x", 0, 3, true, "\r\n  ", 4},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(editor.Load(c.text));
        editor.autoIndent = c.autoIndent;
        // The cursor goes to the end of the selection, so the indent is looked for up to selEnd.
        editor.SetSelect(c.selStart, c.selEnd, false);
        editor.NewLine();
        EXPECT_EQ(editor.Text(), c.expected) << c.name;
        EXPECT_EQ(editor.curPtr, c.cursor) << c.name;
        EXPECT_FALSE(editor.HasSelection()) << c.name;
    }
}

TEST_F(GapBufferTest, SetCurPtrExtendsFromTheAnchorAndWidensToLines) {
    struct Case {
        const char* name;
        unsigned selStart, selEnd;
        // Tells at which end the cursor starts; the other end is the anchor that smExtend holds
        // fast.
        bool curStart;
        unsigned p;
        std::uint8_t mode;
        unsigned expectStart, expectEnd, expectCursor;
    };
    // Lines start at 0, 4 and 8.
    const Case cases[] = {
        {"plain move drops the selection", 1, 5, false, 9, 0, 9, 9, 9},
        {"extend forward", 1, 1, false, 5, smExtend, 1, 5, 5},
        {"extend backward", 5, 5, false, 1, smExtend, 1, 5, 1},
        {"extend keeps the far end", 1, 5, false, 8, smExtend, 1, 8, 8},
        {"extend across the anchor", 1, 5, false, 0, smExtend, 0, 1, 0},
        {"extend from a cursor at the start", 1, 5, true, 9, smExtend, 5, 9, 9},
        {"whole line (double click)", 0, 0, false, 5, smDouble, 4, 8, 8},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(editor.Load("ab\r\ncd\r\nef"));
        editor.SetSelect(c.selStart, c.selEnd, c.curStart);
        // With 1 to 5 selected and the cursor at 5, the anchor is 1, so p = 0 gives 0 to 1. With
        // the cursor at 1 the anchor is 5, and p = 9 gives 5 to 9. Without smExtend the anchor is
        // p itself, so smDouble at 5 widens to that line, 4 to 8.
        editor.SetCurPtr(c.p, c.mode);
        EXPECT_EQ(editor.selStart, c.expectStart) << c.name;
        EXPECT_EQ(editor.selEnd, c.expectEnd) << c.name;
        EXPECT_EQ(editor.curPtr, c.expectCursor) << c.name;
    }
}

TEST_F(GapBufferTest, CursorPositionFollowsMovesAndEdits) {
    ASSERT_TRUE(editor.Load("ab\r\n\tcd\r\nef"));
    EXPECT_EQ(editor.limit, (TPoint{1024, 3}));
    editor.MoveTo(7);
    // The tab fills columns 0 to 7 and "cd" takes 8 and 9.
    EXPECT_EQ(editor.curPos, (TPoint{10, 1}));
    editor.Type("x\r\ny\r\nz");
    EXPECT_EQ(editor.curPos, (TPoint{1, 3}));
    EXPECT_EQ(editor.limit.y, 5);
    editor.SetSelect(1, editor.curPtr, false);
    editor.DeleteSelect();
    EXPECT_EQ(editor.Text(), "a\r\nef");
    EXPECT_EQ(editor.curPos, (TPoint{1, 0}));
    EXPECT_EQ(editor.limit.y, 2);
    editor.MoveTo(5);
    EXPECT_EQ(editor.curPos, (TPoint{2, 1}));
    EXPECT_EQ(editor.drawLine, 1);
    EXPECT_EQ(editor.drawPtr, 3u);
}

TEST_F(GapBufferTest, ScreenWorkIsAskedForAsNeededAndHeldWhileLocked) {
    ASSERT_TRUE(editor.Load("ab\r\ncd"));
    editor.ResetUpdates();
    editor.MoveTo(1);
    EXPECT_EQ(editor.doneFlags, ufUpdate) << "moving without a selection";
    editor.ResetUpdates();
    editor.SetSelect(1, 5, false);
    EXPECT_EQ(editor.doneFlags, ufView) << "a new selection";
    editor.ResetUpdates();
    editor.SetSelect(1, 5, false);
    EXPECT_EQ(editor.doneFlags, ufUpdate) << "the same selection again";
    editor.ResetUpdates();
    editor.SetSelect(4, 6, false);
    EXPECT_EQ(editor.doneFlags, ufView) << "the old selection on another line";
    editor.ResetUpdates();
    editor.SetSelect(4, 5, false);
    EXPECT_EQ(editor.doneFlags, ufLine) << "a selection shrinking within its line";
    editor.ResetUpdates();
    editor.SetSelect(5, 5, false);
    EXPECT_EQ(editor.doneFlags, ufLine) << "a selection within a line dropped";
    editor.ResetUpdates();
    // The selection stops before the CR at 2 and stays in one line; taking in CR LF up to 4 needs
    // the view.
    editor.SetSelect(0, 2, false);
    EXPECT_EQ(editor.doneFlags, ufLine) << "a new selection up to the line end";
    editor.ResetUpdates();
    editor.SetSelect(0, 4, false);
    EXPECT_EQ(editor.doneFlags, ufView) << "the line end taken into the selection";
    editor.MoveTo(1);
    editor.ResetUpdates();
    editor.Type("x");
    // Other flags may be set too; the mask asks just whether one line or the view is drawn.
    EXPECT_EQ(editor.doneFlags & (ufLine | ufView), ufLine) << "typing within a line";
    editor.ResetUpdates();
    editor.Type("\r\n");
    EXPECT_EQ(editor.doneFlags & ufView, ufView) << "a new line";

    editor.ResetUpdates();
    // Locks are counted: the first Unlock still holds the work back, the second does it in a
    // single update.
    editor.Lock();
    editor.Lock();
    editor.Type("y");
    editor.MoveTo(0);
    editor.Unlock();
    EXPECT_EQ(editor.updates, 0);
    editor.Unlock();
    EXPECT_EQ(editor.updates, 1);
    // The line held back for drawing was the cursor's; the cursor left it, so the view is drawn.
    EXPECT_EQ(editor.doneFlags & ufView, ufView);
    EXPECT_EQ(editor.updateFlags, 0);

    editor.ResetUpdates();
    editor.Lock();
    editor.Type("z");
    // Both places are on one line, so the held line flag stays right and isn't widened to the
    // view.
    editor.MoveTo(editor.curPtr - 1);
    editor.Unlock();
    EXPECT_EQ(editor.doneFlags, ufLine | ufUpdate) << "typing and moving within one line";
}

TEST_F(GapBufferTest, ScrollingStaysWithinTheTextAndTheColumns) {
    std::string text;
    for (int i = 0; i < 19; ++i)
        text += "line\r\n";
    text += std::string(40, 'x');
    ASSERT_TRUE(editor.Load(text)); // 20 lines
    editor.width = 10;
    editor.height = 5;
    editor.ScrollTo(-3, -3);
    EXPECT_EQ(editor.delta, (TPoint{0, 0}));
    // The largest scroll place is the limit minus the view size: 1024 - 10 = 1014 and 20 - 5 = 15.
    editor.ScrollTo(2000, 100);
    EXPECT_EQ(editor.delta, (TPoint{1014, 15}));
    editor.ScrollTo(0, 0);

    editor.MoveTo(static_cast<unsigned>(text.size()) - 10); // line 19, column 30
    EXPECT_FALSE(editor.CursorVisible());
    // Scrolls just far enough: 30 - 10 + 1 = 21 and 19 - 5 + 1 = 15 put the cursor in the last
    // column and row. On the way back it lands in the first ones, which gives 2 and 12.
    editor.TrackCursor(false);
    EXPECT_EQ(editor.delta, (TPoint{21, 15}));
    EXPECT_TRUE(editor.CursorVisible());
    editor.MoveTo(12 * 6 + 2); // line 12, column 2
    editor.TrackCursor(false);
    EXPECT_EQ(editor.delta, (TPoint{2, 12}));
    // With true the cursor's line goes to the middle of the view: 12 - 5 / 2 = 10.
    editor.TrackCursor(true);
    EXPECT_EQ(editor.delta, (TPoint{0, 10}));

    editor.ResetUpdates();
    editor.ScrollTo(0, 10);
    EXPECT_EQ(editor.updates, 0) << "no change, no redraw";

    // Deleting lines above the view pulls the scroll line back, but not past the cursor's line.
    editor.SetSelect(12, 30, false); // lines 2 to 4, cursor on line 5
    // Three lines above the view go, so 10 - 3 = 7 keeps the same text in sight.
    editor.DeleteSelect();
    EXPECT_EQ(editor.curPos.y, 2);
    EXPECT_EQ(editor.delta.y, 7);
    editor.SetSelect(6, 66, false); // lines 1 to 10
    editor.DeleteSelect();
    EXPECT_EQ(editor.curPos.y, 1);
    EXPECT_EQ(editor.delta.y, 1);
    // Deleting the end of the text keeps the last line at the bottom of the view.
    ASSERT_TRUE(editor.Load(text));
    editor.ScrollTo(0, 15);
    // 17 lines remain, the last one empty, so a view of 5 lines can start at 12 at most.
    editor.SetSelect(16 * 6, editor.bufLen, true); // lines 16 to 19, cursor on line 16
    editor.DeleteSelect();
    EXPECT_EQ(editor.limit.y, 17);
    EXPECT_EQ(editor.delta.y, 12);
}

TEST_F(GapBufferTest, BlockSizeGrowsInStepsOf4096UpTo65520) {
    const struct {
        unsigned n;
        bool ok;
        unsigned size;
    } cases[] = {{0, true, 0},         {1, true, 4096},           {4096, true, 4096},   {4097, true, 8192},
                 {61440, true, 61440}, {61441, true, 65520},      {65520, true, 65520}, {65521, false, 65520},
                 {100, true, 4096},    {0xFFFFFFFFu, false, 4096}};
    // The cases run in order, each from the size the one before left, and a refused request leaves
    // it alone. 61441 would round up to 65536, past the cap, and gets 65520. 0xFFFFFFFF has to be
    // refused before rounding up could wrap it to 0.
    for (const auto& c : cases) {
        EXPECT_EQ(editor.SetBufSize(c.n), c.ok) << c.n;
        EXPECT_EQ(editor.bufSize, c.size) << c.n;
        EXPECT_EQ(EditorPool()->BlockSize(editor.buffer), c.size) << c.n;
        EXPECT_EQ(editor.gapLen, editor.bufSize - editor.bufLen) << c.n;
    }
    // Never smaller than the text.
    ASSERT_TRUE(editor.Load(std::string(5000, 'a')));
    // 5000 bytes need a block of 8192; 4096 would cut the text, so the call fails and changes
    // nothing.
    EXPECT_FALSE(editor.SetBufSize(4096));
    EXPECT_EQ(editor.Text(), std::string(5000, 'a'));
}

TEST_F(GapBufferTest, TextsNeverPass65520Bytes) {
    struct Case {
        const char* name;
        unsigned textLength;
        bool canUndo;
        unsigned selLength;
        unsigned insertLength;
        bool ok;
    };
    // The limit is on text plus undo text. Replacing one byte of 65520 keeps the length, but the
    // old byte has to be kept as well, which makes 65521; without undo it is dropped and the new
    // one fits.
    const Case cases[] = {
        {"the last byte fits", 65519, true, 0, 1, true},
        {"a full text takes no more", 65520, true, 0, 1, false},
        {"replacing a byte needs room for the undo text", 65520, true, 1, 1, false},
        {"without undo a byte can be replaced", 65520, false, 1, 1, true},
        {"a length that overflows 16 bits", 10, true, 0, 0xFFFFFFF0u, false},
    };
    // Two bytes are enough: the huge length has to be refused before a byte beyond them is read.
    const std::string insert(2, 'y');
    for (const Case& c : cases) {
        ASSERT_TRUE(editor.Load(std::string(c.textLength, 'x'))) << c.name;
        editor.canUndo = c.canUndo;
        editor.SetSelect(0, c.selLength, false);
        DialogRecorder dialogs;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(insert.data());
        EXPECT_EQ(editor.InsertText(bytes, c.insertLength, false), c.ok) << c.name;
        const unsigned expected = c.ok ? c.textLength - c.selLength + c.insertLength : c.textLength;
        EXPECT_EQ(editor.bufLen, expected) << c.name;
        ASSERT_EQ(dialogs.requests.size(), c.ok ? 0u : 1u) << c.name;
        if (!c.ok) {
            EXPECT_EQ(dialogs.requests[0].dialog, edOutOfMemory) << c.name;
            EXPECT_EQ(editor.Text(), std::string(c.textLength, 'x')) << c.name;
        }
    }
}

TEST_F(GapBufferTest, ChangesMarkTheTextModifiedExceptInTheClipboard) {
    ASSERT_TRUE(editor.Load("abc"));
    EXPECT_FALSE(editor.modified);
    editor.Type("x");
    EXPECT_TRUE(editor.modified);
    ASSERT_TRUE(editor.Load("abc"));
    EXPECT_FALSE(editor.modified);
    editor.clipboard = true;
    editor.Type("x");
    editor.DeleteRange(0, 2, false);
    EXPECT_FALSE(editor.modified);
}

TEST_F(GapBufferTest, BlockMarkingEndsWithTheNextChange) {
    ASSERT_TRUE(editor.Load("abcdef"));
    editor.SetSelect(1, 3, false);
    // StartSelect drops the old selection but leaves the cursor at 3, which becomes the anchor for
    // the extending move to 5.
    editor.StartSelect();
    EXPECT_TRUE(editor.selecting);
    EXPECT_FALSE(editor.HasSelection());
    EXPECT_EQ(editor.curPtr, 3u);
    editor.SetCurPtr(5, smExtend);
    EXPECT_EQ(editor.Selected(), "de");
    editor.Type("X");
    EXPECT_FALSE(editor.selecting);
    EXPECT_EQ(editor.Text(), "abcXf");
    editor.StartSelect();
    editor.HideSelect();
    EXPECT_FALSE(editor.selecting);
}

// A pool that is too full refuses new editors and growth, and nothing changes.
TEST(GapBufferPoolTest, AFullPoolRefusesNewEditorsAndGrowth) {
    // Room for one block of 4096 bytes and 32 bytes besides. The first editor's "abc" takes the
    // block, an empty block still fits for the second, and the third finds no room.
    PoolScope pool(4096 + 2 * 16);
    DialogRecorder dialogs;
    TestBuffer first;
    ASSERT_TRUE(first.isValid);
    ASSERT_TRUE(first.Type("abc"));
    TestBuffer second;
    EXPECT_TRUE(second.isValid) << "the empty block still fits";
    TestBuffer third;
    EXPECT_FALSE(third.isValid);
    EXPECT_FALSE(third.Type("x"));
    // 3 + 4094 = 4097 bytes is one more than the block holds, so it would have to grow to 8192.
    EXPECT_EQ(first.Type(std::string(4094, 'y')), false);
    EXPECT_EQ(first.Text(), "abc");
    // One each from building the third editor, typing into it and growing the first.
    ASSERT_EQ(dialogs.requests.size(), 3u);
    for (const auto& r : dialogs.requests)
        EXPECT_EQ(r.dialog, edOutOfMemory);
}

TEST(GapBufferPoolTest, AnEditorWithoutPoolIsInvalid) {
    DialogRecorder dialogs;
    // No PoolScope stands here, so the constructor has nowhere to get a block from. It reports
    // that once, and Type once more, leaving the buffer null and the length 0.
    TestBuffer editor;
    EXPECT_FALSE(editor.isValid);
    EXPECT_EQ(editor.buffer, nullptr);
    EXPECT_FALSE(editor.Type("x"));
    EXPECT_EQ(editor.bufLen, 0u);
    EXPECT_EQ(dialogs.requests.size(), 2u);
}
