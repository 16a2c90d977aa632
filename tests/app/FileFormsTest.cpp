// Files as Linux has them, in the whole program: the frame names the form, find, typing and go to
// work on the characters, Save and Save as write the form back; a DOS text takes only what CP437 has.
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

TEST(FileForms, ALinuxTextTakesEveryCharacterAndSavesItAsTyped) {
    TempDir dir;
    dir.Write("PREIS.TXT", "Preis: 5 €\nGr\xFC\xDF"
                           "e aus Latin-1\n");
    term::HeadlessTerminal terminal;
    terminal.PushCallback([&] {
        EXPECT_TRUE(ScreenShows(terminal, "PREIS.TXT (UTF-8, LF)")) << Picture(terminal);
        EXPECT_TRUE(ScreenShows(terminal, "║Preis: 5 €     ")) << Picture(terminal);
        // Bytes that are not UTF-8 show as their CP437 glyphs (in reversed colours).
        EXPECT_TRUE(ScreenShows(terminal, "║Grⁿ▀e aus Latin-1")) << Picture(terminal);
    });
    // A wide character takes two columns; the cursor stands after it.
    Type(terminal, "<End> „Zitat“ – 中x");
    terminal.PushCallback([&] {
        EXPECT_TRUE(ScreenShows(terminal, "║Preis: 5 € „Zitat“ – 中x   ")) << Picture(terminal);
        EXPECT_EQ(terminal.Cursor().x, 1 + 24);
        EXPECT_TRUE(ScreenShows(terminal, "1:25")) << Picture(terminal);
    });
    Type(terminal, "<F2><Alt-X>");
    EXPECT_EQ(RunApp({"PREIS.TXT"}, terminal, dir.Path()).exitCode, 0);
    EXPECT_EQ(dir.Read("PREIS.TXT"), "Preis: 5 € „Zitat“ – 中x\nGr\xFC\xDF"
                                     "e aus Latin-1\n");
}

TEST(FileForms, ADosTextRefusesACharacterCp437LacksWithANote) {
    TempDir dir;
    dir.Write("DOS.TXT", "Zeile\r\n");
    term::HeadlessTerminal terminal;
    Type(terminal, "ä€");
    terminal.PushCallback([&] {
        EXPECT_TRUE(ScreenShows(terminal, "Dieses Zeichen kennt Codepage 437")) << Picture(terminal);
    });
    Type(terminal, "<Enter>ö<F2><Alt-X>");
    EXPECT_EQ(RunApp({"DOS.TXT"}, terminal, dir.Path()).exitCode, 0);
    EXPECT_EQ(dir.Read("DOS.TXT"), "\x84\x94Zeile\r\n");
}

} // namespace
