// The edit window: where its parts sit, that they show only while it is active, its titles,
// closing, and the title following a save under a new name.
#include <gtest/gtest.h>

#include <string>

#include "editor/Clipboard.h"
#include "editor/EditWindow.h"
#include "editor/EditorCommands.h"
#include "editor/EditorScenario.h"
#include "editor/FileEditor.h"
#include "platform/ui/core/TDeskTop.h"
#include "support/ScreenPicture.h"
#include "support/TempDir.h"

namespace editor_testing {
namespace {

using testing_support::ScreenIs;
using testing_support::TempDir;

// The window opened last is the active one, so the right one starts with the double frame, close
// and zoom icons, scroll bars and indicator, while the left has a plain single frame. cmNext must
// swap all of these at once. The indicator shows line and column counted from 1: the cursor behind
// "drei" gives 1:5, the one before "eins" gives 1:1.
TEST(EditWindowTest, ScrollBarsAndIndicatorShowOnlyOnTheActiveWindow) {
    EditorScenario scenario(60, 8);
    scenario.OpenWith("|eins\r\nzwei", TRect(0, 0, 30, 6));
    scenario.OpenWith("drei|", TRect(30, 0, 60, 6));
    scenario.Run();
    EXPECT_TRUE(ScreenIs(scenario.terminal, 1, R"(
┌──────── Unbenannt ─────────┐╔═[■]════ Unbenannt ═════[↑]═╗|
│eins                        │║drei                        ▲|
│zwei                        │║                            ▓|
│                            │║                            ▓|
│                            │║                            ▼|
└────────────────────────────┘╚══════ 1:5 ══════◄■▒▒▒▒▒▒▒►─┘|
)"));

    scenario.Command(cmNext);
    scenario.Run();
    EXPECT_TRUE(ScreenIs(scenario.terminal, 1, R"(
╔═[■]════ Unbenannt ═════[↑]═╗┌──────── Unbenannt ─────────┐|
║eins                        ▲│drei                        │|
║zwei                        ▓│                            │|
║                            ▓│                            │|
║                            ▼│                            │|
╚══════ 1:1 ══════◄■▒▒▒▒▒▒▒►─┘└────────────────────────────┘|
)"));
}

// The drag goes from (10, 1) to (12, 2), so the window moves two columns right and one row down.
// Its bottom line, on screen row 6 before, is then on row 7, and column 4 is the window's own
// column 2, where the indicator begins.
TEST(EditWindowTest, TheIndicatorTurnsToASingleLineWhileTheWindowIsDragged) {
    EditorScenario scenario(40, 12);
    scenario.OpenWith("|eins", TRect(0, 0, 30, 6));
    std::string whileDragged;
    std::uint8_t attrWhileDragged = 0;
    scenario.Press(10, 1); // the title line
    scenario.DragTo(12, 2);
    // Sampled between the drag and the release, because the double line is back once the button is
    // up.
    scenario.Then([&] {
        whileDragged = Cells(scenario.terminal, 4, 7, 14);
        attrWhileDragged = scenario.terminal.AttrAt(4, 7);
    });
    scenario.Release(12, 2);
    scenario.Run();
    EXPECT_EQ(whileDragged, "───── 1:1 ────");
    EXPECT_EQ(attrWhileDragged, 0x1A);
    EXPECT_EQ(Cells(scenario.terminal, 4, 7, 14), "═════ 1:1 ════");
    // Only the low half of the attribute differs, A while dragged and F at rest; the background
    // half stays 1.
    EXPECT_EQ(scenario.terminal.AttrAt(4, 7), 0x1F);
}

TEST(EditWindowTest, TitlesNameTheClipboardTheFileOrAnUntitledText) {
    TempDir dir;
    const auto path = dir.Write("BRIEF.TXT", "Hallo");
    EditorScenario scenario;
    TEditWindow* clipboard = scenario.OpenClipboard();
    TEditWindow* untitled = scenario.Open();
    TEditWindow* named = scenario.Open(path.string());
    ASSERT_NE(named, nullptr);
    const std::string& name = named->editor->fileName;

    // The argument is the greatest width of the title. A path that does not fit loses its front:
    // 12 columns hold three dots and the nine characters of BRIEF.TXT. The editor keeps the name
    // as a full DOS path, although the file was opened by its host path.
    EXPECT_EQ(clipboard->GetTitle(60), "Clipboard");
    EXPECT_EQ(untitled->GetTitle(60), "Unbenannt");
    EXPECT_EQ(named->GetTitle(200), name);
    EXPECT_EQ(named->GetTitle(12), "...BRIEF.TXT");
    EXPECT_EQ(name.substr(0, 3), "C:\\");
    EXPECT_EQ(name.substr(name.size() - 10), "\\BRIEF.TXT");
}

TEST(EditWindowTest, TheTitleNamesAFormOtherThanBytesAndKeepsItWhenShortened) {
    TempDir dir;
    EditorScenario scenario;
    // EXPECT_NE and not ASSERT_NE, since the latter returns without a value and would not compile
    // in a lambda that returns a window.
    const auto open = [&](const char* file, const char* bytes) {
        TEditWindow* window = scenario.Open(dir.Write(file, bytes).string());
        EXPECT_NE(window, nullptr);
        return window;
    };
    TEditWindow* linux = open("LINUX.TXT", "Grüße\n");
    EXPECT_EQ(linux->GetTitle(200), linux->editor->fileName + " (UTF-8, LF)");
    // The suffix counts towards the width but is never cut: 3 dots, 9 characters of name and 12 of
    // suffix make 24.
    EXPECT_EQ(linux->GetTitle(24), "...LINUX.TXT (UTF-8, LF)");
    // Plain ASCII with bare line feeds counts as UTF-8 too. With CR LF, as in the next case, the
    // LF part is dropped.
    EXPECT_EQ(open("LF.TXT", "a\n")->GetTitle(21), "...LF.TXT (UTF-8, LF)");
    EXPECT_EQ(open("UTF8.TXT", "Grüße\r\n")->GetTitle(19), "...UTF8.TXT (UTF-8)");
    // These bytes are not valid UTF-8 and the line ends in CR LF, so no suffix appears. The
    // literal is split because the e would otherwise be read as a further digit of the hex escape.
    EXPECT_EQ(open("DOS.TXT", "Gr\x81\xE1"
                              "e\r\n")
                  ->GetTitle(10),
              "...DOS.TXT");
}

TEST(EditWindowTest, ClosingHidesTheClipboardAndAsksForAChangedText) {
    EditorScenario scenario;
    TEditWindow* clipboard = scenario.OpenClipboard();
    scenario.Run();
    // Shown first, so that the hidden state checked below is the work of Close. The window stays
    // on the desktop and Clipboard still points to its editor.
    clipboard->Show();
    clipboard->Close();
    EXPECT_EQ(clipboard->owner, TProgram::DeskTop);
    EXPECT_FALSE(clipboard->GetState(sfVisible));
    EXPECT_EQ(Clipboard, clipboard->editor);

    // Each dialog is answered with Cancel, which must keep the changed window open.
    DialogRecorder dialogs(cmCancel);
    TEditWindow* changed = scenario.Open();
    scenario.Run("x");
    scenario.Command(cmClose);
    scenario.Run();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].dialog, edSaveUntitled);
    EXPECT_EQ(changed->owner, TProgram::DeskTop);

    TEditWindow* unchanged = scenario.Open();
    bool gone = true;
    scenario.Command(cmClose);
    scenario.Run();
    // The window may be destroyed by now, so its pointer is only compared, never followed.
    TProgram::DeskTop->ForEach([&](TView* view) { gone = gone && view != unchanged; });
    EXPECT_TRUE(gone);
    EXPECT_EQ(dialogs.requests.size(), 1u);
}

// The save-as dialog as the program answers it: the user types a new name.
std::string NewName;
// For edSaveAs, info points to the string that takes the chosen name. Any other dialog is
// cancelled.
std::uint16_t AnswerSaveAs(int dialog, void* info) {
    if (dialog != edSaveAs) return cmCancel;
    *static_cast<std::string*>(info) = NewName;
    return cmOK;
}

TEST(EditWindowTest, SavingUnderANewNameRetitlesTheWindow) {
    TempDir dir;
    NewName = (dir.Path() / "NEU.TXT").string();
    // EditorDialog is global, so the previous handler is put back after the run for the tests that
    // follow.
    const TEditorDialog saved = EditorDialog;
    EditorDialog = AnswerSaveAs;
    EditorScenario scenario(40, 8);
    scenario.Open();
    scenario.Run("Text");
    scenario.Command(cmSaveAs);
    scenario.Run();
    EditorDialog = saved;

    EXPECT_EQ(dir.Read("NEU.TXT"), "Text");
    // Just the end of the title is compared, since the path of the temporary folder may be cut in
    // front of it.
    EXPECT_NE(scenario.terminal.Row(1).find("NEU.TXT ═[↕]═╗"), std::string::npos) << scenario.terminal.Row(1);
}

} // namespace
} // namespace editor_testing
