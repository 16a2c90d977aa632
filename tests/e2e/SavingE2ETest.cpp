// Saving on a real terminal: F2 with its backup copy, and quitting with the save question.
#include <gtest/gtest.h>

#include "e2e/TmuxSession.h"
#include "platform/text/Cp437.h"
#include "support/TempDir.h"

using testing_support::TempDir;
using testing_support::TmuxSession;

namespace {

class SavingE2E : public testing::Test {
protected:
    void SetUp() override { dir.Write("BRIEF.TXT", original); }
    const std::string original = text::Utf8ToCp437("Grüße aus Köln\r\nÄpfel und Birnen\r\n");
    const std::string changed = text::Utf8ToCp437("Liebe Grüße aus Köln\r\nÄpfel und Birnen\r\n");
    // Pictures write the folder as C:\tmp\velumar-test-XXXXXX.
    std::string InDir(std::string_view picture) const { return TmuxSession::InFolder(picture, dir.Path()); }
    TempDir dir;
};

TEST_F(SavingE2E, F2SavesAndTheBakCopyHoldsTheOldBytes) {
    // A backup left from an earlier session gives way to the new one.
    dir.Write("BRIEF.BAK", "alt\r\n");
    TmuxSession tmux({"BRIEF.TXT"}, dir.Path());
    ASSERT_TRUE(tmux.WaitFor("BRIEF.TXT"));
    tmux.Type("Liebe ");
    ASSERT_TRUE(tmux.WaitFor("╚═☼════ 1:7 ═"));
    tmux.Type("<F2>");
    ASSERT_TRUE(tmux.WaitFor("╚══════ 1:7 ═"));
    EXPECT_EQ(dir.Read("BRIEF.TXT"), changed);
    EXPECT_EQ(dir.Read("BRIEF.BAK"), original);
}

TEST_F(SavingE2E, AltXAnsweredJaSavesAndEndsWithExitCodeZero) {
    TmuxSession tmux({"BRIEF.TXT"}, dir.Path());
    ASSERT_TRUE(tmux.WaitFor("BRIEF.TXT"));
    tmux.Type("Liebe <Alt-X>");
    ASSERT_TRUE(tmux.WaitFor("Speichern?"));
    // The full name is one word longer than a line of the box: it breaks where the line ends.
    EXPECT_TRUE(tmux.WaitForPicture(8, InDir(R"(
║                   ╔═[■]════════ Information ═════════════╗                   ▓|
║                   ║                                      ║                   ▓|
║                   ║  C:\tmp\velumar-test-XXXXXX\BRIEF.TX ║                   ▓|
║                   ║  T wurde verändert. Speichern?       ║                   ▓|
║                   ║                                      ║                   ▓|
║                   ║                                      ║                   ▓|
║                   ║      Ja   ▄     Nein  ▄   Abbruch ▄  ║                   ▓|
)")));
    EXPECT_EQ(dir.Read("BRIEF.TXT"), original);
    tmux.Type("J");
    EXPECT_EQ(tmux.ExitCode(), 0);
    EXPECT_EQ(dir.Read("BRIEF.TXT"), changed);
    EXPECT_EQ(dir.Read("BRIEF.BAK"), original);
}

} // namespace
