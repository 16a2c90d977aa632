// The editor view on the screen: glyphs and colours, scrolling, the indicator, long lines, the size
// limit of a text, resizing, and which commands are enabled.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "editor/EditWindow.h"
#include "editor/EditorCommands.h"
#include "editor/EditorScenario.h"
#include "editor/FileEditor.h"
#include "support/ScreenPicture.h"
#include "support/TempDir.h"

namespace editor_testing {
namespace {

using testing_support::AttrsAre;
using testing_support::TempDir;

constexpr std::uint8_t TextAttr = 0x1E;     // yellow on blue
constexpr std::uint8_t SelectedAttr = 0x71; // blue on light grey

std::string Repeat(std::string_view keys, int count) {
    std::string script;
    for (int i = 0; i < count; ++i)
        script += keys;
    return script;
}

TEST(EditorViewTest, SelectionColourRunsToTheEdgeWhenTheLineEndIsSelected) {
    EditorScenario scenario(20, 6);
    scenario.OpenWith("|ab\r\ncd\r\nef");
    // The selection covers offsets 1 to 4: b, CR, LF and c. With the line end inside it, the first
    // row is selected from its second cell to the edge, 17 cells; the second row has only its c
    // selected.
    scenario.Run("<Right><Shift-Down>");
    // Frame and scroll bar cells are '?'; the editor's own cells are 'n' (text) or 's' (selected).
    EXPECT_TRUE(AttrsAre(scenario.terminal, {{TextAttr, 'n'}, {SelectedAttr, 's'}}, 2, R"(
?nsssssssssssssssss?|
?snnnnnnnnnnnnnnnnn?|
)"));
}

TEST(EditorViewTest, EveryByteShowsAsItsGlyphAndSavesBackUnchanged) {
    TempDir dir;
    std::string bytes;
    // Four lines of 64 bytes hold each value from 0 to 255 once, besides the CR LF added to each.
    // The 0Dh among the first 64 ends a line too, so the four lines show as five rows.
    for (int line = 0; line < 4; ++line) {
        for (int i = 0; i < 64; ++i)
            bytes.push_back(static_cast<char>(line * 64 + i));
        bytes += "\r\n";
    }
    const auto path = dir.Write("ALLE.BIN", bytes);
    EditorScenario scenario;
    TEditWindow* window = scenario.Open(path.string());
    ASSERT_NE(window, nullptr);
    scenario.Run();

    // The first line ends at its CR (0Dh); its tab fills up to column 16; NUL, LF and ESC are glyphs.
    const auto cell = [&](int column, int row) { return scenario.terminal.CharAt(1 + column, 2 + row); };
    const auto glyph = [](int b) { return text::Cp437ToUnicode(static_cast<std::uint8_t>(b)); };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(cell(i, 0), glyph(i));
    for (int i = 9; i < 16; ++i)
        EXPECT_EQ(cell(i, 0), U' ');
    EXPECT_EQ(cell(16, 0), glyph(0x0A));
    // 0Ah stands in column 16, so 0Ch is in column 18; the CR behind it is not drawn and leaves
    // column 19 blank.
    EXPECT_EQ(cell(18, 0), glyph(0x0C));
    EXPECT_EQ(cell(19, 0), U' ');
    // Row 1 starts right behind that CR, at 0Eh, and holds the 50 bytes up to 3Fh.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(cell(i, 1), glyph(0x0E + i));
    // The extra row moves the later lines down by one: row 2 starts with byte 64 and row 4 with
    // byte 192.
    for (int row = 2; row < 5; ++row)
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ(cell(i, row), glyph((row - 1) * 64 + i));
    // ESC is 1Bh, 13 places after 0Eh, so it stands in screen column 14 of screen row 3.
    EXPECT_EQ(Cells(scenario.terminal, 1 + 0x1B - 0x0E, 3, 1), "←");

    scenario.Command(cmSave);
    scenario.Run();
    EXPECT_EQ(dir.Read("ALLE.BIN"), bytes);
    EXPECT_FALSE(window->editor->modified);
}

// A Linux line is laid out a stretch of plain characters at a time: the stretches end at the gap,
// at the selection's edges and before a mark, and every such place shows as if drawn one
// character at a time. The window is 12 columns wide: 10 for the text.
TEST(EditorViewTest, ALinuxLineShowsTheSameWhereverTheGapAndTheSelectionLie) {
    struct Case {
        const char* what;
        const char* line;
        const char* keys;
        const char* cells;  // the 10 text cells of the first row, as UTF-8
        const char* colors; // 'n' text, 's' selected
    };
    // The keys place the cursor and with it the gap. In the umlaut case two Rights pass "Gr" and
    // three Shift-Rights take the next three letters, so cells 2 to 4 are selected. Some lines are
    // split into two literals because a hex escape takes in every hex digit after it: \x81
    // followed directly by b would be read as one number.
    const Case cases[] = {
        {"the gap before a letter a mark joins",
         "ae\xCC\x81"
         "b",
         "<Right>", "aéb       ", "nnnnnnnnnn"},
        {"the gap after the mark",
         "ae\xCC\x81"
         "b",
         "<Right><Right>", "aéb       ", "nnnnnnnnnn"},
        {"a mark on the last column",
         "abcdefghie\xCC\x81"
         "z",
         "", "abcdefghié", "nnnnnnnnnn"},
        {"umlauts across the selection's edges", "Grüße aus",
         "<Right><Right><Shift-Right><Shift-Right><Shift-Right>", "Grüße aus ", "nnsssnnnnn"},
        {"a tab and a control character",
         "a\tb\x01"
         "c",
         "<Right><Right>", "a       b☺", "nnnnnnnnnn"},
        {"a wide character and one that is not UTF-8", "中x\xFCy", "<Right>", "中xⁿy     ", "nnn?nnnnnn"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // The line goes through a file with bare LF ends and is loaded by Open; OpenWith would
        // copy the bytes straight into the buffer of an untitled window.
        dir.Write("ZEILE.TXT", std::string(c.line) + "\nzwei\n");
        EditorScenario scenario(12, 6);
        ASSERT_NE(scenario.Open((dir.Path() / "ZEILE.TXT").string()), nullptr) << c.what;
        scenario.Run(c.keys);
        EXPECT_EQ(Cells(scenario.terminal, 1, 2, 10), c.cells) << c.what;
        // A byte that is not UTF-8 has the text's colours turned round: '?' as the frame's.
        EXPECT_TRUE(AttrsAre(scenario.terminal, {{TextAttr, 'n'}, {SelectedAttr, 's'}}, 2,
                             std::string("\n?") + c.colors + "?|\n"))
            << c.what;
    }
}

TEST(EditorViewTest, TheLargestDosTextLoadsAndOneByteMoreMakesALinuxText) {
    TempDir dir;
    const auto fits = dir.Write("GROSS.TXT", std::string(65520, 'a'));
    const auto tooLarge = dir.Write("ZUGROSS.TXT", std::string(65521, 'a'));
    EditorScenario scenario;
    // Declared after scenario, so it is destroyed first and puts EditorDialog back while the
    // application still exists. It records any question, so the empty lists below show that
    // neither file caused one.
    DialogRecorder dialogs;

    TEditWindow* window = scenario.Open(fits.string());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->editor->bufLen, 65520u);
    EXPECT_TRUE(dialogs.requests.empty());

    TEditWindow* larger = scenario.Open(tooLarge.string());
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(larger->editor->bufLen, 65521u);
    EXPECT_EQ(larger->editor->kind, TextKind::Linux);
    EXPECT_TRUE(dialogs.requests.empty());
}

TEST(EditorViewTest, PageDownMovesByHeightLessOneAndScrollsJustEnough) {
    EditorScenario scenario(40, 12); // an editor of 8 lines
    TEditWindow* window = scenario.OpenWith("|" + NumberedLines(30));
    TEditor& editor = *window->editor;

    scenario.Run("<PgDn>");
    EXPECT_EQ(editor.curPos.y, 7);
    EXPECT_EQ(editor.delta.y, 0);
    EXPECT_EQ(scenario.terminal.Cursor().y, 9);

    scenario.Run("<PgDn>");
    EXPECT_EQ(editor.curPos.y, 14);
    EXPECT_EQ(editor.delta.y, 7);
    EXPECT_EQ(Cells(scenario.terminal, 1, 2, 8), "Zeile 8 ");
    EXPECT_EQ(Cells(scenario.terminal, 1, 9, 8), "Zeile 15");
    EXPECT_EQ(scenario.terminal.Cursor().y, 9);

    scenario.Run("<PgUp>");
    EXPECT_EQ(editor.curPos.y, 7);
    EXPECT_EQ(editor.delta.y, 7);
}

TEST(EditorViewTest, ACursorScrolledOutOfViewComesBackCentred) {
    EditorScenario scenario(40, 12);
    TEditWindow* window = scenario.OpenWith("|" + NumberedLines(60));
    TEditor& editor = *window->editor;
    scenario.Run(Repeat("<Down>", 30));
    EXPECT_EQ(editor.delta.y, 23);

    for (int i = 0; i < 5; ++i)
        scenario.Wheel(10, 5, true);
    scenario.Run();
    EXPECT_EQ(editor.delta.y, 8);
    EXPECT_EQ(Cells(scenario.terminal, 1, 2, 7), "Zeile 9");

    scenario.Run("<Right>");
    // The cursor was out of view before the key, so half the height goes above it: 30 - 4 = 26.
    // After PgDn, where it had been visible, the view moved only as far as needed.
    EXPECT_EQ(editor.delta.y, 30 - 8 / 2);
    EXPECT_EQ(Cells(scenario.terminal, 1, 2, 8), "Zeile 27");
}

TEST(EditorViewTest, IndicatorShowsLineColonColumnAndTheModifiedMark) {
    EditorScenario scenario(40, 12);
    scenario.OpenWith("|" + NumberedLines(20));
    scenario.Run();
    EXPECT_EQ(Cells(scenario.terminal, 2, 10, 14), "═════ 1:1 ════");

    // This leaves curPos at (4, 11), and the indicator counts from 1. The second digit of the line
    // takes a cell on the left, so the colon stays where it was.
    scenario.Run(Repeat("<Down>", 11) + Repeat("<Right>", 4));
    EXPECT_EQ(Cells(scenario.terminal, 2, 10, 14), "════ 12:5 ════");

    scenario.Run("x");
    EXPECT_EQ(Cells(scenario.terminal, 2, 10, 14), "☼═══ 12:6 ════");
}

TEST(EditorViewTest, ALongLineStaysWholeButColumnsEndAt1024) {
    EditorScenario scenario;
    TEditWindow* window = scenario.OpenWith("|" + std::string(2000, 'x') + "\r\nEnde");
    TEditor& editor = *window->editor;
    scenario.Run("<End>!");
    EXPECT_EQ(TextOf(editor), std::string(2000, 'x') + "!\r\nEnde");
    EXPECT_EQ(editor.curPos.x, 2001);
    // The view cannot go past column 1024, so its 78 cells show columns 946 to 1023, all of them
    // x. The cursor at 2001 lies beyond them and is hidden, while the indicator still gives its
    // real column, 2002.
    EXPECT_EQ(editor.delta.x, 1024 - 78);
    EXPECT_EQ(Cells(scenario.terminal, 1, 2, 78), std::string(78, 'x'));
    EXPECT_EQ(scenario.terminal.Cursor().shape, term::CursorShape::Hidden);
    EXPECT_EQ(Cells(scenario.terminal, 2, 23, 14), "☼════ 1:2002 ═");

    // Back on a short line the view scrolls only as far as the cursor needs.
    scenario.Run("<Down>");
    // The cursor stops at the end of the four letters. Scrolling back to 4 puts it in the view's
    // first column, and "Ende" lies to the left of the view, so the row shows blank.
    EXPECT_EQ(editor.curPos.x, 4);
    EXPECT_EQ(editor.delta.x, 4);
    EXPECT_EQ(Cells(scenario.terminal, 1, 3, 4), "    ");
}

TEST(EditorViewTest, ResizingKeepsTheViewInsideTheText) {
    EditorScenario scenario(40, 12);
    TEditWindow* window = scenario.OpenWith("|" + NumberedLines(20), TRect(0, 0, 40, 6));
    TEditor& editor = *window->editor;
    scenario.Run("<Ctrl-PgDn>");
    // A window 6 rows high has 4 rows of text, so the last four of the 20 lines start at 16.
    EXPECT_EQ(editor.delta.y, 16);

    window->Locate(TRect(0, 0, 40, 10));
    scenario.Run();
    EXPECT_EQ(editor.size.y, 8);
    // With 8 rows a view starting at 16 would run four lines past the end, so it comes back to 20
    // - 8 = 12.
    EXPECT_EQ(editor.delta.y, 12);
    EXPECT_EQ(Cells(scenario.terminal, 1, 2, 8), "Zeile 13");
    EXPECT_EQ(Cells(scenario.terminal, 1, 9, 8), "Zeile 20");
    EXPECT_EQ(Cells(scenario.terminal, 2, 10, 14), "════ 20:9 ════");
}

TEST(EditorViewTest, InsertKeyTogglesTheCursorShapeOfItsOwnEditorOnly) {
    EditorScenario scenario(40, 12);
    scenario.OpenWith("|eins");
    scenario.OpenWith("|zwei");
    scenario.Run();
    EXPECT_EQ(scenario.terminal.Cursor().shape, term::CursorShape::Insert);
    scenario.Run("<Ins>");
    EXPECT_EQ(scenario.terminal.Cursor().shape, term::CursorShape::Overwrite);

    // This brings up the first window, whose editor never saw the Ins key: x is put in front of
    // "eins" instead of replacing its e.
    scenario.Command(cmNext);
    scenario.Run("x");
    EXPECT_EQ(scenario.terminal.Cursor().shape, term::CursorShape::Insert);
    EXPECT_EQ(Cells(scenario.terminal, 1, 2, 5), "xeins");
}

TEST(EditorViewTest, EditingCommandsFollowTheActiveEditor) {
    EditorScenario scenario(40, 12);
    scenario.OpenClipboard();
    scenario.OpenWith("|eins zwei");
    scenario.OpenWith("|drei vier");

    scenario.Run("<Shift-Right>");
    EXPECT_TRUE(TView::CommandEnabled(cmCut));
    EXPECT_TRUE(TView::CommandEnabled(cmCopy));
    EXPECT_TRUE(TView::CommandEnabled(cmClear));
    // Paste stays off while the clipboard editor is empty, and undo while nothing has been
    // changed; a selection alone enables neither.
    EXPECT_FALSE(TView::CommandEnabled(cmPaste));
    EXPECT_FALSE(TView::CommandEnabled(cmUndo));

    scenario.Command(cmNext);
    scenario.Run();
    for (std::uint16_t command : {cmCut, cmCopy, cmClear, cmPaste, cmUndo}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(TView::CommandEnabled(command));
    }
    // These need an active editor but no selection, so they stay enabled where the group above is
    // off.
    for (std::uint16_t command : {cmSave, cmSaveAs, cmFind, cmReplace, cmSearchAgain, cmGotoLine}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(TView::CommandEnabled(command));
    }

    // Ctrl-Ins fills the clipboard, which enables paste. The x then replaces the selected
    // character, which gives undo something to take back and leaves no selection to cut.
    scenario.Run("<Shift-Right><Ctrl-Ins>x");
    EXPECT_TRUE(TView::CommandEnabled(cmPaste));
    EXPECT_TRUE(TView::CommandEnabled(cmUndo));
    EXPECT_FALSE(TView::CommandEnabled(cmCut));
}

} // namespace
} // namespace editor_testing
