// Saving under a new name where that cannot work: the German error, and the text stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppScenario.h"
#include "support/KeyScript.h"
#include "support/OrdinaryUser.h"
#include "support/ScreenPicture.h"
#include "support/TempDir.h"

using namespace testing_support;

namespace {

bool ScreenShows(const term::HeadlessTerminal& terminal, const std::string& text) {
    return Picture(terminal).find(text) != std::string::npos;
}

class SaveAsFailure : public testing::Test {
protected:
    void SetUp() override {
        dir.Write("BRIEF.TXT", "Liebe Gr\x81\xE1"
                               "e\r\n");
    }

    // Changes the text, asks to save it as name, and checks the error box (its text may wrap, so
    // each piece is looked for on its own) and what is left after it.
    void SaveAsAndExpectError(const std::string& name, const std::vector<std::string>& message) {
        Type(terminal, "x<Alt-D>a");
        terminal.PushCallback(
            [&] { ASSERT_TRUE(ScreenShows(terminal, "Speichern als")) << Picture(terminal); });
        Type(terminal, name + "<Enter>");
        terminal.PushCallback([&, message] {
            for (const std::string& piece : message)
                EXPECT_TRUE(ScreenShows(terminal, piece)) << Picture(terminal);
        });
        // The error box, then the question at the end: the changed text is dropped on purpose here.
        Type(terminal, "<Enter>");
        terminal.PushCallback([&] {
            EXPECT_TRUE(ScreenShows(terminal, "☼")) << "the text must still count as changed\n"
                                                    << Picture(terminal);
            EXPECT_TRUE(ScreenShows(terminal, "xLiebe Grüße")) << Picture(terminal);
        });
        Type(terminal, "<Alt-X>n");
        AppRun run = RunApp({"BRIEF.TXT"}, terminal, dir.Path());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(dir.Read("BRIEF.TXT"), "Liebe Gr\x81\xE1"
                                         "e\r\n");
    }

    TempDir dir;
    term::HeadlessTerminal terminal;
};

TEST_F(SaveAsFailure, IntoAFolderNobodyMayWriteIn) {
    // Not even root may create files in /proc.
    SaveAsAndExpectError("C:\\proc\\NEU.TXT",
                         {"═ Fehler ═", "Fehler beim Anlegen von", "C:\\proc\\NEU.TXT."});
}

TEST_F(SaveAsFailure, OverAReadOnlyFile) {
    std::filesystem::path target = dir.Write("ALT.TXT", "alt\r\n");
    OpenToAll(dir.Path());
    std::filesystem::permissions(target, std::filesystem::perms::owner_read);
    AsOrdinaryUser([&] {
        SaveAsAndExpectError("ALT.TXT", {"═ Fehler ═", "Fehler beim Anlegen von", "ALT.TXT."});
    });
    EXPECT_EQ(dir.Read("ALT.TXT"), "alt\r\n");
}

TEST_F(SaveAsFailure, ToAMissingFolderTheDialogRefusesTheName) {
    Type(terminal, "x<Alt-D>aFEHLT\\NEU.TXT<Enter>");
    terminal.PushCallback(
        [&] { EXPECT_TRUE(ScreenShows(terminal, "Ungültiger Datei- oder")) << Picture(terminal); });
    Type(terminal, "<Enter><Esc>");
    terminal.PushCallback([&] { EXPECT_TRUE(ScreenShows(terminal, "☼")) << Picture(terminal); });
    Type(terminal, "<Alt-X>n");
    EXPECT_EQ(RunApp({"BRIEF.TXT"}, terminal, dir.Path()).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "FEHLT"));
}

TEST_F(SaveAsFailure, AFolderNameOpensThatFolderInsteadOfSaving) {
    std::filesystem::create_directory(dir.Path() / "SUB");
    Type(terminal, "x<Alt-D>aSUB<Enter>");
    terminal.PushCallback([&] { EXPECT_TRUE(ScreenShows(terminal, "SUB\\*.*")) << Picture(terminal); });
    Type(terminal, "<Esc><Alt-X>n");
    EXPECT_EQ(RunApp({"BRIEF.TXT"}, terminal, dir.Path()).exitCode, 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "SUB"));
}

} // namespace
