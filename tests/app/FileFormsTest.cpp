// Files as Linux has them, in the whole program: the frame names the form, find, typing and go to
// work on the edited text, Save and Save as write the form back, and a UTF-8 file CP437 cannot
// show is opened as bytes after a note.
#include <gtest/gtest.h>

#include <string>

#include "app/AppScenario.h"
#include "support/KeyScript.h"
#include "support/ScreenPicture.h"
#include "support/TempDir.h"

using namespace testing_support;

namespace {

bool ScreenShows(const term::HeadlessTerminal& terminal, const std::string& text) {
    return Picture(terminal).find(text) != std::string::npos;
}

TEST(FileForms, AUtf8FileWithLfLinesIsEditedAsLinesAndSavedAsUtf8) {
    TempDir dir;
    dir.Write("GRUSS.TXT", "Liebe Grüße\nZweite Zeile\n");
    term::HeadlessTerminal terminal;
    terminal.PushCallback([&] {
        EXPECT_TRUE(ScreenShows(terminal, "GRUSS.TXT (UTF-8, LF)")) << Picture(terminal);
        EXPECT_TRUE(ScreenShows(terminal, "║Liebe Grüße")) << Picture(terminal);
        EXPECT_TRUE(ScreenShows(terminal, "║Zweite Zeile")) << Picture(terminal);
    });
    // Find the sharp s and type over it; go to line 2, column 8 and type there.
    Type(terminal, "^QFß<Enter>ss<Alt-F6>2<Tab>8<Enter>ä<F2>");
    Type(terminal, "<Alt-D>aNEU.TXT<Enter>");
    terminal.PushCallback(
        [&] { EXPECT_TRUE(ScreenShows(terminal, "NEU.TXT (UTF-8, LF)")) << Picture(terminal); });
    Type(terminal, "<Alt-X>");
    EXPECT_EQ(RunApp({"GRUSS.TXT"}, terminal, dir.Path()).exitCode, 0);
    EXPECT_EQ(dir.Read("GRUSS.TXT"), "Liebe Grüsse\nZweite äZeile\n");
    EXPECT_EQ(dir.Read("NEU.TXT"), "Liebe Grüsse\nZweite äZeile\n");
}

TEST(FileForms, AUtf8FileWithACharacterCp437LacksIsOpenedAsBytesAfterANote) {
    TempDir dir;
    dir.Write("PREIS.TXT", "5 €\n");
    term::HeadlessTerminal terminal;
    terminal.PushCallback([&] {
        // The path is shortened to one line of the box; where the note wraps follows from it.
        for (const char* piece :
             {"\\PREIS.TXT enthält Zeichen,", "Codepage 437 nicht kennt", "Byte für Byte", "bearbeitet."})
            EXPECT_TRUE(ScreenShows(terminal, piece)) << piece << "\n" << Picture(terminal);
    });
    Type(terminal, "<Enter>");
    terminal.PushCallback([&] {
        EXPECT_FALSE(ScreenShows(terminal, "Codepage 437")) << Picture(terminal);
        EXPECT_TRUE(ScreenShows(terminal, "PREIS.TXT ═")) << Picture(terminal);
        EXPECT_TRUE(ScreenShows(terminal, "║5 Γé¼◙")) << Picture(terminal);
    });
    Type(terminal, "x<F2><Alt-X>");
    EXPECT_EQ(RunApp({"PREIS.TXT"}, terminal, dir.Path()).exitCode, 0);
    EXPECT_EQ(dir.Read("PREIS.TXT"), "x5 €\n");
}

} // namespace
