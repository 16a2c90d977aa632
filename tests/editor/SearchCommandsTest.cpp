// Find, replace, search again and go to as commands of the active editor window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SearchDialogScript.h"
#include "editor/EditWindow.h"
#include "editor/EditorCommands.h"
#include "editor/EditorScenario.h"
#include "editor/FileEditor.h"
#include "support/ScreenPicture.h"

namespace editor_testing {
namespace {

using testing_support::ScreenIs;

TEST(SearchCommandsTest, TheKeysReachTheActiveEditorAndThePromptGetsTheCursorOnTheScreen) {
    EditorScenario scenario(60, 12);
    TEditWindow* other = scenario.OpenWith("|alt", TRect(0, 0, 20, 6));
    TEditWindow* window = scenario.OpenWith("|alt\r\n  alt alt", TRect(10, 2, 50, 9));
    ScriptedDialogs dialogs;
    // The find ignores case and takes the alt on the first line. The replace goes on from there,
    // so both prompts concern the second line, and the last search runs out of text.
    dialogs.Find("ALT", 0).Replace("alt", "neu", efPromptOnReplace).Reply(edReplacePrompt, cmYes);
    dialogs.Reply(edReplacePrompt, cmNo).Reply(edSearchFailed, cmOK);
    // ^QF opens Find, ^QA opens Replace, and each ^L repeats the search with the replace settings.
    scenario.Run("^QF^QA^L^L");
    // The No leaves the second occurrence selected and unchanged, and the failed search after it
    // does not disturb that.
    EXPECT_EQ(Marked(*window->editor), "alt\r\n  neu {alt}|");
    EXPECT_EQ(Marked(*other->editor), "|alt");
    ASSERT_EQ(dialogs.Codes(),
              (std::vector<int>{edFind, edReplace, edReplacePrompt, edReplacePrompt, edSearchFailed}));
    // The editor's first cell is on screen column 11, row 4 (the desktop starts on row 1); both
    // occurrences lie on its second line.
    EXPECT_EQ(dialogs.requests[2].value, (5u << 16) | (11u + 5));
    EXPECT_EQ(dialogs.requests[3].value, (5u << 16) | (11u + 9));
}

TEST(SearchCommandsTest, GoToCentresTheLineAndTheIndicatorShowsIt) {
    EditorScenario scenario(30, 9);
    TEditWindow* window = scenario.OpenWith("|" + NumberedLines(20) + "\r\n" + std::string(40, '='));
    window->editor->SetSelect(0, 5, false);
    ScriptedDialogs dialogs;
    dialogs.Goto("12", "5");
    scenario.Command(cmGotoLine);
    scenario.Run();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].first, "1");
    EXPECT_EQ(dialogs.requests[0].second, "6");
    EXPECT_TRUE(ScreenIs(scenario.terminal, 1, R"(
╔═[■]════ Unbenannt ═════[↕]═╗|
║Zeile 10                    ▲|
║Zeile 11                    ▒|
║Zeile 12                    ■|
║Zeile 13                    ▒|
║Zeile 14                    ▼|
╚═════ 12:5 ══════◄■▒▒▒▒▒▒▒►─┘|
)"));
    EXPECT_EQ(scenario.terminal.Cursor().x, 5);
    EXPECT_EQ(scenario.terminal.Cursor().y, 4);
    EXPECT_FALSE(window->editor->HasSelection());
}

} // namespace
} // namespace editor_testing
