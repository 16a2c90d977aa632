// Characters beyond CP437 in the real program in tmux: typed, pasted, found and replaced in a Linux
// text they show and save as themselves, a wide one in two columns; a DOS text refuses them with a note.
#include <gtest/gtest.h>

#include <string>

#include "e2e/TmuxSession.h"
#include "support/TempDir.h"

using testing_support::TempDir;
using testing_support::TmuxSession;

namespace {

TEST(CharactersE2E, ALinuxTextTakesWhatIsTypedAndPastedAsIt) {
    TempDir dir;
    dir.Write("RECHNUNG.TXT", "Summe\nEnde\n");
    TmuxSession tmux({"RECHNUNG.TXT"}, dir.Path());
    ASSERT_TRUE(tmux.WaitFor("RECHNUNG.TXT (UTF-8, LF)"));
    tmux.Type("<End>: 5 €");
    tmux.Paste(" „Zitat“ – 中");
    tmux.Type("!");
    EXPECT_TRUE(tmux.WaitForPicture(2, R"(
║Summe: 5 € „Zitat“ – 中!                                                      ▲|
║Ende                                                                          ▓|
)"));
    ASSERT_TRUE(tmux.WaitFor(" 1:25 "));
    tmux.Type("<F2>");
    ASSERT_TRUE(tmux.WaitGone("☼"));
    EXPECT_EQ(dir.Read("RECHNUNG.TXT"), "Summe: 5 € „Zitat“ – 中!\nEnde\n");
    tmux.Type("<Alt-X>");
    EXPECT_EQ(tmux.ExitCode(), 0);
}

TEST(CharactersE2E, ADosTextRefusesWhatCp437LacksAndSaysSo) {
    TempDir dir;
    dir.Write("DOS.TXT", "Zeile\r\n");
    TmuxSession tmux({"DOS.TXT"}, dir.Path());
    ASSERT_TRUE(tmux.WaitFor("DOS.TXT"));
    tmux.Type("ä€");
    ASSERT_TRUE(tmux.WaitFor("Dieses Zeichen kennt Codepage 437"));
    tmux.Type("<Enter>");
    ASSERT_TRUE(tmux.WaitGone("Codepage 437"));
    tmux.Paste("„ö“");
    ASSERT_TRUE(tmux.WaitFor("Codepage 437 wurden durch ?"));
    tmux.Type("<Enter>");
    EXPECT_TRUE(tmux.WaitForPicture(2, R"(
║ä?ö?Zeile                                                                     ▲|
)"));
    tmux.Type("<F2>");
    ASSERT_TRUE(tmux.WaitGone("☼"));
    EXPECT_EQ(dir.Read("DOS.TXT"), "\x84?\x94?Zeile\r\n");
    tmux.Type("<Alt-X>");
    EXPECT_EQ(tmux.ExitCode(), 0);
}

TEST(CharactersE2E, FindAndReplaceTakeEveryCharacter) {
    TempDir dir;
    dir.Write("ZITAT.TXT", "Er sagte „Nein“ – und ging.\n");
    TmuxSession tmux({"ZITAT.TXT"}, dir.Path());
    ASSERT_TRUE(tmux.WaitFor("ZITAT.TXT (UTF-8, LF)"));
    // Case-blind, across quotation marks CP437 lacks; the found text is replaced as typed.
    tmux.Type("^QA„nein“<Tab>„Ja“ €<Alt-F><Enter>");
    ASSERT_TRUE(tmux.WaitFor("║Er sagte „Ja“ € – und ging."));
    tmux.Type("<F2>");
    ASSERT_TRUE(tmux.WaitGone("☼"));
    EXPECT_EQ(dir.Read("ZITAT.TXT"), "Er sagte „Ja“ € – und ging.\n");
    tmux.Type("<Alt-X>");
    EXPECT_EQ(tmux.ExitCode(), 0);
}

} // namespace
