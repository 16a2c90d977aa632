// Pasting into the real program in tmux (bracketed paste): an indented block with automatic indent
// on, a form feed, a paste larger than the room left, undo, characters CP437 lacks, an input line.
#include <gtest/gtest.h>

#include <string>

#include "e2e/TmuxSession.h"
#include "support/TempDir.h"

using testing_support::TempDir;
using testing_support::TmuxSession;

namespace {

class PasteE2E : public testing::Test {
protected:
    void SetUp() override { dir.Write("TEXT.TXT", "Ende\r\n"); }
    TempDir dir;
};

TEST_F(PasteE2E, AnIndentedBlockKeepsItsIndentWithAutomaticIndentOn) {
    TmuxSession tmux({"TEXT.TXT"}, dir.Path());
    ASSERT_TRUE(tmux.WaitFor("TEXT.TXT"));
    tmux.Type("^O    x<Enter>");
    ASSERT_TRUE(tmux.WaitFor(" 2:5 "));
    tmux.Paste("if a:\n    b\n        c\n");
    EXPECT_TRUE(tmux.WaitForPicture(2, R"(
║    x                                                                         ▲|
║    if a:                                                                     ▓|
║    b                                                                         ▓|
║        c                                                                     ▓|
║Ende                                                                          ▓|
)"));
    tmux.Type("<F2>");
    ASSERT_TRUE(tmux.WaitFor("╚══════ 5:1 ═"));
    EXPECT_EQ(dir.Read("TEXT.TXT"), "    x\r\n    if a:\r\n    b\r\n        c\r\nEnde\r\n");
    tmux.Type("<Alt-X>");
    EXPECT_EQ(tmux.ExitCode(), 0);
}

TEST_F(PasteE2E, AFormFeedIsACharacterAndOneUndoTakesThePasteBack) {
    TmuxSession tmux({"TEXT.TXT"}, dir.Path());
    ASSERT_TRUE(tmux.WaitFor("TEXT.TXT"));
    // A form feed typed is Ctrl-L, "search again"; pasted it is the character ♀.
    tmux.Paste("a\fb\nc");
    tmux.Type("d");
    EXPECT_TRUE(tmux.WaitForPicture(2, R"(
║a♀b                                                                           ▲|
║cdEnde                                                                        ▓|
)"));
    tmux.Type("^Z");
    EXPECT_TRUE(tmux.WaitForPicture(2, R"(
║Ende                                                                          ▲|
║                                                                              ▓|
)"));
    tmux.Type("<Alt-X>");
    ASSERT_TRUE(tmux.WaitFor("Speichern?"));
    tmux.Type("n");
    EXPECT_EQ(tmux.ExitCode(), 0);
}

TEST_F(PasteE2E, APasteThatDoesNotFitInsertsNothingAndTellsOnce) {
    // A DOS text (CR LF, CP437) near its limit of 65,520 bytes.
    const std::string full = std::string(65496, 'x') + "\x84\r\n";
    dir.Write("VOLL.TXT", full);
    TmuxSession tmux({"VOLL.TXT"}, dir.Path());
    ASSERT_TRUE(tmux.WaitFor("VOLL.TXT"));
    // Its blanks and line ends must not close the message either.
    tmux.Paste("zwei Worte\n \n und mehr Zeilen\n\n");
    ASSERT_TRUE(tmux.WaitFor("Nicht genug freier Arbeitsspeicher."));
    tmux.Type("<Enter>");
    ASSERT_TRUE(tmux.WaitGone("Nicht genug freier Arbeitsspeicher."));
    EXPECT_TRUE(tmux.WaitFor("╚══════ 1:1 ═"));
    tmux.Type("<Alt-X>"); // unchanged: no question
    EXPECT_EQ(tmux.ExitCode(), 0);
    EXPECT_EQ(dir.Read("VOLL.TXT"), full);
}

TEST_F(PasteE2E, CharactersWithoutACp437FormAreCountedOnce) {
    TmuxSession tmux({"TEXT.TXT"}, dir.Path());
    ASSERT_TRUE(tmux.WaitFor("TEXT.TXT"));
    tmux.Paste("Grüße € 😀 ");
    ASSERT_TRUE(tmux.WaitFor("2 Zeichen ohne Entsprechung in"));
    EXPECT_TRUE(tmux.WaitFor("Codepage 437 wurden durch ?"));
    tmux.Type("<Enter>");
    EXPECT_TRUE(tmux.WaitForPicture(2, R"(
║Grüße ? ? Ende                                                                ▲|
)"));
    // In an input line only the first line goes in.
    tmux.Type("^QF");
    ASSERT_TRUE(tmux.WaitFor("Suchen"));
    tmux.Paste("Ende\nzweite Zeile");
    tmux.Type("<Enter>");
    EXPECT_TRUE(tmux.WaitFor("╚═☼════ 1:15 ═"));
    tmux.Type("<Alt-X>");
    ASSERT_TRUE(tmux.WaitFor("Speichern?"));
    tmux.Type("n");
    EXPECT_EQ(tmux.ExitCode(), 0);
}

} // namespace
