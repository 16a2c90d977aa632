// A real editing session in a real terminal: two files, typing, moving, selecting, undo, resize, quit.
#include <gtest/gtest.h>

#include "e2e/TmuxSession.h"
#include "support/TempDir.h"

using testing_support::TempDir;
using testing_support::TmuxSession;

namespace {

class EditingSessionE2E : public testing::Test {
protected:
    void SetUp() override {
        dir.Write("EINS.TXT", "Erste Zeile\r\nZweite Zeile\r\n");
        dir.Write("ZWEI.TXT", "Hallo Welt\r\n");
    }
    TempDir dir;
};

TEST_F(EditingSessionE2E, TypeMoveSelectUndoAndResize) {
    TmuxSession tmux({"EINS.TXT", "ZWEI.TXT"}, dir.Path());
    ASSERT_TRUE(tmux.WaitFor("ZWEI.TXT"));
    // Cascaded: the first file's frame above, the last one's in front of it.
    const std::vector<std::string> rows = tmux.Rows();
    EXPECT_NE(rows[1].find("EINS.TXT"), std::string::npos);
    EXPECT_NE(rows[2].find("ZWEI.TXT"), std::string::npos);

    tmux.Type("Neu: <End>!");
    EXPECT_TRUE(tmux.WaitForPicture(3, R"(
│║Neu: Hallo Welt!                                                             ▲|
)"));
    // Five cells marked backwards, the mark dropped with ^K H: typing inserts.
    tmux.Type("<Shift-Left><Shift-Left><Shift-Left><Shift-Left><Shift-Left>^KH?");
    EXPECT_TRUE(tmux.WaitForPicture(3, R"(
│║Neu: Hallo ?Welt!                                                            ▲|
)"));
    // Marked forwards, the text typed replaces the mark; undo brings it back.
    tmux.Type("<Shift-Right><Shift-Right><Shift-Right><Shift-Right>#");
    EXPECT_TRUE(tmux.WaitForPicture(3, R"(
│║Neu: Hallo ?#!                                                               ▲|
)"));
    tmux.Type("^Z");
    EXPECT_TRUE(tmux.WaitForPicture(3, R"(
│║Neu: Hallo ?Welt!                                                            ▲|
)"));
    // ^K B marks from the cursor as it moves.
    tmux.Type("<Home>^KB<Right><Right><Right><Right>_<Down>");
    EXPECT_TRUE(tmux.WaitForPicture(3, R"(
│║_ Hallo ?Welt!                                                               ▲|
)"));
    EXPECT_TRUE(tmux.WaitFor(" 2:1 "));

    tmux.Resize(100, 30);
    EXPECT_TRUE(tmux.WaitForPicture(3, R"(
│║_ Hallo ?Welt!                                                                                   ▲|
)"));
    EXPECT_EQ(tmux.Rows().size(), 30u);
    EXPECT_TRUE(tmux.WaitFor("└╚═☼════ 2:1 ═"));

    // Quitting offers the changed text for saving; "Nein" leaves the file as it was.
    tmux.Type("<Alt-X>");
    ASSERT_TRUE(tmux.WaitFor("Speichern?"));
    tmux.Type("n");
    EXPECT_EQ(tmux.ExitCode(), 0);
    EXPECT_EQ(dir.Read("ZWEI.TXT"), "Hallo Welt\r\n");
}

TEST_F(EditingSessionE2E, AltXEndsWithExitCodeZero) {
    TmuxSession tmux({"EINS.TXT", "ZWEI.TXT"}, dir.Path());
    ASSERT_TRUE(tmux.WaitFor("ZWEI.TXT"));
    tmux.Type("<Alt-X>");
    EXPECT_EQ(tmux.ExitCode(), 0);
    EXPECT_EQ(dir.Read("EINS.TXT"), "Erste Zeile\r\nZweite Zeile\r\n");
}

} // namespace
