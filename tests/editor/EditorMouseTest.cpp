// The mouse in the editor: clicks place the cursor, shift extends, a double click takes whole lines,
// dragging past an edge scrolls per repeat, and the scroll bar moves the view.
#include <gtest/gtest.h>

#include <vector>

#include "editor/EditWindow.h"
#include "editor/EditorScenario.h"
#include "editor/FileEditor.h"
#include "platform/ui/core/TScrollBar.h"

namespace editor_testing {
namespace {

// On a 40 x 12 terminal the editor of a window over the whole desktop covers columns 1 to 38 and
// rows 2 to 9; text column c of visible line l is screen cell (1 + c, 2 + l).
constexpr int Left = 1;
constexpr int Top = 2;

TEST(EditorMouseTest, ClickPlacesShiftClickExtendsDoubleClickTakesWholeLines) {
    EditorScenario scenario(40, 12);
    TEditWindow* window = scenario.OpenWith("|eins\r\nzwei\r\ndrei\r\nvier");
    TEditor& editor = *window->editor;

    scenario.Press(Left + 3, Top + 1);
    scenario.Release(Left + 3, Top + 1);
    scenario.Run();
    EXPECT_EQ(Marked(editor), "eins\r\nzwe|i\r\ndrei\r\nvier");

    scenario.Press(Left + 1, Top + 3, mbLeftButton, kbLeftShift);
    scenario.Release(Left + 1, Top + 3);
    scenario.Run();
    EXPECT_EQ(Marked(editor), "eins\r\nzwe{i\r\ndrei\r\nv}|ier");

    // Past the end of a line the cursor stops at the line end.
    scenario.terminal.Time().Advance(1000);
    scenario.Press(Left + 30, Top + 0);
    scenario.Release(Left + 30, Top + 0);
    scenario.Press(Left + 30, Top + 0);
    scenario.Release(Left + 30, Top + 0);
    scenario.Run();
    EXPECT_EQ(Marked(editor), "{eins\r\n}|zwei\r\ndrei\r\nvier");
}

TEST(EditorMouseTest, DoubleClickThenDragExtendsByWholeLines) {
    EditorScenario scenario(40, 12);
    TEditWindow* window = scenario.OpenWith("|eins\r\nzwei\r\ndrei\r\nvier");
    scenario.Press(Left + 2, Top + 1);
    scenario.Release(Left + 2, Top + 1);
    scenario.Press(Left + 2, Top + 1);
    scenario.DragTo(Left + 1, Top + 2);
    scenario.Release(Left + 1, Top + 2);
    scenario.Run();
    EXPECT_EQ(Marked(*window->editor), "eins\r\n{zwei\r\ndrei\r\n}|vier");
}

TEST(EditorMouseTest, DraggingBelowTheWindowScrollsOneLinePerRepeat) {
    EditorScenario scenario(40, 12);
    TEditWindow* window = scenario.OpenWith("|" + NumberedLines(60));
    TEditor& editor = *window->editor;
    std::vector<int> firstLines;
    const auto note = [&] { firstLines.push_back(editor.delta.y); };

    scenario.Press(Left + 2, Top + 1);
    scenario.DragTo(Left + 2, 11); // below the window's bottom frame line
    scenario.Then(note);
    scenario.Wait(399); // the first repeat comes 400 ms after the press
    scenario.Then(note);
    scenario.Wait(50);
    scenario.Then(note);
    scenario.Wait(50);
    scenario.Then(note);
    scenario.Release(Left + 2, 11);
    scenario.Run();

    EXPECT_EQ(firstLines, (std::vector<int>{0, 1, 2, 3}));
    // The cursor follows to the last visible row; the selection starts where the button went down.
    EXPECT_EQ(editor.curPos.y, 3 + 7);
    EXPECT_EQ(editor.selStart, 9u + 2u);
    EXPECT_EQ(editor.curPtr, editor.selEnd);
}

TEST(EditorMouseTest, DraggingLeftOfTheViewScrollsBackAColumnPerRepeat) {
    EditorScenario scenario(40, 12);
    TEditWindow* window = scenario.OpenWith("|" + std::string(100, 'x'));
    TEditor& editor = *window->editor;
    scenario.Run("<End>");
    const int scrolled = editor.delta.x;
    ASSERT_GT(scrolled, 0);

    scenario.Press(Left + 5, Top);
    scenario.DragTo(0, Top); // onto the left frame line
    scenario.Wait(399 + 50);
    scenario.Release(0, Top);
    scenario.Run();
    EXPECT_EQ(editor.delta.x, scrolled - 2);
    EXPECT_EQ(editor.curPos.x, scrolled - 2);
}

TEST(EditorMouseTest, TheScrollBarAndTheWheelMoveTheView) {
    EditorScenario scenario(40, 12);
    TEditWindow* window = scenario.OpenWith("|" + NumberedLines(30));
    TEditor& editor = *window->editor;

    scenario.Press(39, 9); // the vertical scroll bar's down arrow
    scenario.Release(39, 9);
    scenario.Run();
    EXPECT_EQ(editor.delta.y, 1);
    EXPECT_EQ(Cells(scenario.terminal, Left, Top, 7), "Zeile 2");
    EXPECT_EQ(editor.curPtr, 0u);

    scenario.Wheel(Left + 5, Top + 3, false);
    scenario.Run();
    EXPECT_EQ(editor.delta.y, 4);
    EXPECT_EQ(Cells(scenario.terminal, Left, Top, 7), "Zeile 5");
    EXPECT_EQ(window->editor->vScrollBar->value, 4);
}

} // namespace
} // namespace editor_testing
