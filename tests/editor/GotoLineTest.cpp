// Going to a line and column: reading the numbers, where the cursor lands, the view, and cancelling.
#include "editor/GotoLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "SearchDialogScript.h"

using namespace editor_testing;

namespace {

// "Zeile 1" to "Zeile 40", CR LF between them; a line is 7 or 8 characters long.
std::string FortyLines() {
    std::string text;
    for (int i = 1; i <= 40; ++i)
        text += (i > 1 ? "\r\nZeile " : "Zeile ") + std::to_string(i);
    return text;
}

} // namespace

// Text that is not a whole number counts as 0, and so does a number with a blank after it or a
// sign before the $. A number above the limit gives no value at all: $FFFF is 65535 and is refused
// like 32768. One that is too low is raised to -32768 instead.
TEST(GotoLineTest, NumbersAreReadWithSignHexAndBlanksBeforeThem) {
    const struct {
        const char* text;
        std::optional<int> expected;
    } cases[] = {
        {"", 0},
        {"0", 0},
        {"12", 12},
        {"-3", -3},
        {"+5", 5},
        {" 7", 7},
        {"7 ", 0},
        {"abc", 0},
        {"1a", 0},
        {"$1F", 31},
        {"$1f", 31},
        {"$", 0},
        {"+", 0},
        {"-", 0},
        {"$G", 0},
        {"-$5", 0},
        {"32767", 32767},
        {"32768", std::nullopt},
        {"99999", std::nullopt},
        {"$FFFF", std::nullopt},
        {"-99999", -32768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GotoNumber(c.text), c.expected) << '"' << c.text << '"';
    // A Linux text's lines go on past 32767.
    EXPECT_EQ(GotoNumber("99999", 1 << 30), 99999);
    // The second argument moves the upper limit alone; the lower one stays at -32768.
    EXPECT_EQ(GotoNumber("-99999", 1 << 30), -32768);
}

TEST(GotoLineTest, TheCursorLandsOnTheLineAndDisplayColumnAsked) {
    const struct {
        const char* line;
        const char* column;
        TPoint expected; // column, line from 0
    } cases[] = {
        {"12", "5", {4, 11}},   {"", "", {0, 0}},        {"0", "0", {0, 0}},     {"-4", "-1", {0, 0}},
        {"Zeile", "x", {0, 0}}, {"$1F", "$3", {2, 30}},  {"+5", "+2", {1, 4}},   {" 7", " 3", {2, 6}},
        {"7 ", "3 ", {0, 0}},   {"3", "20", {7, 2}},     {"3", "40000", {7, 2}}, {"40", "9", {8, 39}},
        {"41", "1", {8, 39}},   {"40000", "1", {8, 39}}, {"1", "1", {0, 0}},
    };
    PoolScope pool;
    for (const auto& c : cases) {
        TestBuffer editor;
        ASSERT_TRUE(editor.Load(FortyLines()));
        // Starts well inside the text, so that the rows expecting {0, 0} show a real move.
        editor.MoveTo(200);
        ScriptedDialogs dialogs;
        dialogs.Goto(c.line, c.column);
        GotoLineColumn(editor);
        EXPECT_EQ(editor.curPos, c.expected) << '"' << c.line << "\" \"" << c.column << '"';
        // The offset must agree with the column, or the next edit would happen somewhere other
        // than where the cursor is shown.
        EXPECT_EQ(editor.curPtr, editor.CharPtr(editor.LineStart(editor.curPtr), editor.curPos.x));
    }
}

// The offsets are a 0, tab 1, b 2, CR LF 3 and 4, tab 5, x 6, y 7, end 8. The first tab fills
// display columns 2 to 8 as the user counts them, so column 5 falls inside it and column 9 on the
// b.
TEST(GotoLineTest, TabsCountByTheirDisplayColumns) {
    const struct {
        const char* line;
        const char* column;
        unsigned expected;
    } cases[] = {
        {"1", "9", 2},  // after the tab, on the b
        {"1", "5", 1},  // inside the tab: before it
        {"2", "9", 6},  // line 2 after its tab
        {"2", "30", 8}, // beyond the end of line 2: at its end
    };
    PoolScope pool;
    for (const auto& c : cases) {
        TestBuffer editor;
        ASSERT_TRUE(editor.Load("a\tb\r\n\txy"));
        ScriptedDialogs dialogs;
        dialogs.Goto(c.line, c.column);
        GotoLineColumn(editor);
        EXPECT_EQ(editor.curPtr, c.expected) << c.line << ':' << c.column;
    }
}

TEST(GotoLineTest, OffersTheCursorPlaceRemovesTheSelectionAndCentresTheView) {
    PoolScope pool;
    TestBuffer editor;
    editor.width = 20;
    editor.height = 10;
    ASSERT_TRUE(editor.Load(FortyLines() + "\r\n" + std::string(60, '-')));
    editor.SetSelect(9, 16, true); // "Zeile 2", cursor at line 2, column 1
    ScriptedDialogs dialogs;
    dialogs.Goto("30", "1").Goto("41", "45").Goto("1", "1");

    GotoLineColumn(editor);
    EXPECT_EQ(dialogs.requests[0].first, "2");
    EXPECT_EQ(dialogs.requests[0].second, "1");
    EXPECT_FALSE(editor.HasSelection());
    EXPECT_EQ(editor.curPos, TPoint(0, 29));
    EXPECT_EQ(editor.delta, TPoint(0, 29 - 10 / 2)) << "the cursor's line in the middle";

    GotoLineColumn(editor);
    EXPECT_EQ(editor.curPos, TPoint(44, 40));
    EXPECT_EQ(editor.delta, TPoint(44 - 20 + 1, 41 - 10)) << "the text's end limits the scrolling";

    GotoLineColumn(editor);
    EXPECT_EQ(editor.curPtr, 0u);
    EXPECT_EQ(editor.delta, TPoint(0, 0));
}

TEST(GotoLineTest, AnythingButOkLeavesCursorSelectionAndViewAlone) {
    PoolScope pool;
    TestBuffer editor;
    editor.height = 10;
    ASSERT_TRUE(editor.Load(FortyLines()));
    editor.ScrollTo(0, 15);
    editor.SetSelect(150, 160, false);
    ScriptedDialogs dialogs;
    // Both answers come with "1", "1" filled in, so an editor that read the record anyway would
    // jump to the top. cmYes shows that a positive answer other than cmOK does not count either.
    dialogs.Goto("1", "1", cmCancel).Goto("1", "1", cmYes);
    GotoLineColumn(editor);
    GotoLineColumn(editor);
    EXPECT_EQ(dialogs.Codes(), (std::vector<int>{edGotoLine, edGotoLine}));
    EXPECT_EQ(editor.selStart, 150u);
    EXPECT_EQ(editor.selEnd, 160u);
    EXPECT_EQ(editor.curPtr, 160u);
    EXPECT_EQ(editor.delta, TPoint(0, 15));
}
