// Long lines wrapped on screen (Ctrl-Q W): rows broken after blanks, the cursor moving by rows, the
// indicator still at the text's line and column, selection and going to a place across rows.
#include <gtest/gtest.h>

#include <string>

#include "editor/EditWindow.h"
#include "editor/EditorScenario.h"
#include "editor/FileEditor.h"
#include "editor/GotoLine.h"
#include "support/ScreenPicture.h"
#include "support/TempDir.h"

namespace editor_testing {
namespace {

using testing_support::ScreenIs;

constexpr std::string_view Sentence =
    "Der Fuchs springt ueber den faulen Hund und laeuft weiter bis zum Waldrand.";

TPoint CursorOf(const EditorScenario& scenario) {
    return {scenario.terminal.Cursor().x, scenario.terminal.Cursor().y};
}

TEST(EditorWrapTest, ALongLineWrapsAtBlanksAndTheCursorMovesThroughItsRows) {
    EditorScenario scenario(30, 9);
    TEditWindow* window = scenario.OpenWith("|" + std::string(Sentence) + "\r\nEnde");
    scenario.Run("^QW<End>");
    EXPECT_TRUE(ScreenIs(scenario.terminal, 1, R"(
╔═[■]════ Unbenannt ═════[↕]═╗|
║Der Fuchs springt ueber den ▲|
║faulen Hund und laeuft      ▓|
║weiter bis zum Waldrand.    ▓|
║Ende                        ▓|
║                            ▼|
╚══════ 1:76 ═════◄▓▓▓▓▓▓▓▓►─┘|
)"));
    EXPECT_EQ(CursorOf(scenario), (TPoint{25, 4}));
    // Up goes one row, in the same column of the view as far as the row reaches.
    scenario.Run("<Up>");
    EXPECT_EQ(CursorOf(scenario), (TPoint{23, 3}));
    EXPECT_EQ(window->editor->curPos, (TPoint{50, 0}));
    scenario.Run("<Up><Down><Down>");
    EXPECT_EQ(CursorOf(scenario), (TPoint{23, 4}));
    EXPECT_EQ(window->editor->curPos, (TPoint{73, 0}));
    scenario.Run("<Down>");
    EXPECT_EQ(CursorOf(scenario), (TPoint{5, 5}));
    EXPECT_EQ(window->editor->curPos, (TPoint{4, 1}));
    // Unwrapped, the cursor stays on its character.
    scenario.Run("<Up>^QW");
    EXPECT_EQ(window->editor->curPos, (TPoint{55, 0}));
    EXPECT_EQ(scenario.terminal.Cursor().y, 2);
    EXPECT_EQ(Cells(scenario.terminal, scenario.terminal.Cursor().x, 2, 1), "e");
}

TEST(EditorWrapTest, AFileReadAgainWithShorterLinesShowsFromItsStart) {
    testing_support::TempDir dir;
    dir.Write("SATZ.TXT", std::string(Sentence) + "\r\nEnde\r\n");
    EditorScenario scenario(30, 6); // two rows
    TEditWindow* window = scenario.Open((dir.Path() / "SATZ.TXT").string());
    ASSERT_NE(window, nullptr);
    scenario.Run("^QW<End>");
    EXPECT_EQ(window->editor->wrapRow, 1);
    // Changed by another program while the text here is unchanged: read again at once.
    dir.Write("SATZ.TXT", "kurz\r\nEnde\r\n");
    window->editor->ReloadIfChangedOutside();
    scenario.Run();
    EXPECT_EQ(Cells(scenario.terminal, 1, 2, 5), "kurz ");
    EXPECT_EQ(Cells(scenario.terminal, 1, 3, 5), "Ende ");
}

TEST(EditorWrapTest, SelectingAndGoingToALineWorkAcrossRows) {
    EditorScenario scenario(30, 9);
    std::string text = "|";
    for (int i = 0; i < 20; ++i)
        text += std::to_string(i) + " " + std::string(Sentence) + "\r\n";
    TEditWindow* window = scenario.OpenWith(text);
    TEditor& editor = *window->editor;
    scenario.Run("^QW<Shift-Down><Shift-Down>");
    EXPECT_EQ(editor.selStart, 0u);
    EXPECT_EQ(editor.selEnd, 2u + 28u + 23u);
    // Line 15 lies far below: placed in the middle of the view, its rows wrapped as well.
    PlaceCursor(editor, 15, 60);
    scenario.Run();
    EXPECT_TRUE(editor.CursorVisible());
    EXPECT_EQ(editor.curPos, (TPoint{59, 14}));
    EXPECT_EQ(Cells(scenario.terminal, 1, scenario.terminal.Cursor().y, 24), "weiter bis zum Waldrand.");
    EXPECT_EQ(scenario.terminal.Cursor().x, 1 + 59 - 54);
}

TEST(EditorWrapTest, AWideCharacterIsNeverSplitBetweenRows) {
    testing_support::TempDir dir;
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "語";
    dir.Write("WEIT.TXT", text + "\n");
    EditorScenario scenario(31, 6); // 29 columns: the 15th character goes to the next row whole
    ASSERT_NE(scenario.Open((dir.Path() / "WEIT.TXT").string()), nullptr);
    scenario.Run("^QW<Down>");
    std::string first, second;
    for (int i = 0; i < 14; ++i)
        first += "語";
    for (int i = 0; i < 6; ++i)
        second += "語";
    // Cells gives a wide character once for its two cells.
    EXPECT_EQ(Cells(scenario.terminal, 1, 2, 29), first + " ");
    EXPECT_EQ(Cells(scenario.terminal, 1, 3, 29), second + std::string(17, ' '));
    EXPECT_EQ(CursorOf(scenario), (TPoint{1, 3}));
}

} // namespace
} // namespace editor_testing
