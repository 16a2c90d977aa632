// Linux texts of any size and lines of any length: loaded, shown, moved through and typed into.
#include <gtest/gtest.h>

#include <string>

#include "editor/EditWindow.h"
#include "editor/EditorScenario.h"
#include "editor/FileEditor.h"
#include "support/ScreenPicture.h"
#include "support/TempDir.h"

namespace editor_testing {
namespace {

using testing_support::ScreenIs;
using testing_support::TempDir;

// Numbered LF lines of 40 to 200 characters, like a log, up to about size bytes.
std::string Log(std::size_t size, int& lines) {
    std::string text;
    text.reserve(size + 256);
    for (lines = 0; text.size() < size; ++lines) {
        text += "Zeile " + std::to_string(lines + 1) + " ";
        text.append(static_cast<std::size_t>(32 + (lines * 37) % 160), static_cast<char>('a' + lines % 26));
        text += '\n';
    }
    return text;
}

TEST(BigTextTest, AHundredMegabyteTextShowsItsFirstMiddleAndLastLine) {
    TempDir dir;
    int lines = 0;
    const std::string log = Log(100u << 20, lines);
    dir.Write("GROSS.LOG", log);
    EditorScenario scenario(40, 8);
    TEditWindow* window = scenario.Open((dir.Path() / "GROSS.LOG").string());
    ASSERT_NE(window, nullptr);
    TEditor& editor = *window->editor;
    scenario.Run();
    EXPECT_EQ(editor.bufLen, log.size());
    EXPECT_EQ(editor.limit.y, lines + 1);
    EXPECT_EQ(Cells(scenario.terminal, 1, 2, 8), "Zeile 1 ");

    // The middle line, found through the line index, and shown where the cursor goes.
    const int middle = lines / 2;
    editor.SetCurPtr(editor.LineOffset(middle), 0);
    editor.TrackCursor(true);
    scenario.Run();
    EXPECT_EQ(editor.curPos.y, middle);
    const std::string middleName = "Zeile " + std::to_string(middle + 1) + " ";
    EXPECT_EQ(Cells(scenario.terminal, 1, 2 + editor.curPos.y - editor.delta.y,
                    static_cast<int>(middleName.size())),
              middleName);

    // The end, then a character typed there and the view back at the top.
    scenario.Run("^QC<Up>");
    const std::string lastName = "Zeile " + std::to_string(lines) + " ";
    EXPECT_EQ(editor.curPos.y, lines - 1);
    EXPECT_EQ(
        Cells(scenario.terminal, 1, 2 + editor.curPos.y - editor.delta.y, static_cast<int>(lastName.size())),
        lastName);
    scenario.Run("^QC!^QR");
    EXPECT_EQ(editor.BufChar(editor.bufLen - 1), '!');
    EXPECT_EQ(editor.limit.y, lines + 1);
    EXPECT_EQ(Cells(scenario.terminal, 1, 2, 8), "Zeile 1 ");
}

TEST(BigTextTest, ALineOf100000CharactersTakesTypingAtItsEndInView) {
    TempDir dir;
    std::string line;
    for (int i = 0; line.size() < 100000; ++i)
        line += std::to_string(i % 10);
    dir.Write("LANG.TXT", line + "\nkurz\n");
    EditorScenario scenario(30, 6);
    TEditWindow* window = scenario.Open((dir.Path() / "LANG.TXT").string());
    ASSERT_NE(window, nullptr);
    TEditor& editor = *window->editor;
    scenario.Run("<End>Ende");
    EXPECT_EQ(editor.curPos.x, 100004);
    EXPECT_TRUE(ScreenIs(scenario.terminal, 1, R"(
╔═[■]═ ...T (UTF-8, LF) ═[↕]═╗|
║78901234567890123456789Ende ▲|
║                            ■|
╚═☼════ 1:100005══◄▒▒▒▒▒▒▒■►─┘|
)"));
    EXPECT_EQ(scenario.terminal.Cursor().x, 28);
    EXPECT_EQ(scenario.terminal.Cursor().y, 2);
    EXPECT_EQ(TextOf(editor), line + "Ende\nkurz\n");
}

} // namespace
} // namespace editor_testing
