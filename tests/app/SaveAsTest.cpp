// Saving under a new name: onto another file only once the user agreed, and where that cannot work
// the German error, and the text stays as it was.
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

    // Changes the text, types keys into the save-as dialog, and checks the error box (its text may
    // wrap, so each piece is looked for on its own) and what is left after it.
    void SaveAsAndExpectError(const std::string& keys, const std::vector<std::string>& message) {
        Type(terminal, "x<Alt-D>a");
        terminal.PushCallback(
            [&] { ASSERT_TRUE(ScreenShows(terminal, "Speichern als")) << Picture(terminal); });
        Type(terminal, keys);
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
    SaveAsAndExpectError("C:\\proc\\NEU.TXT<Enter>",
                         {"═ Fehler ═", "Fehler beim Anlegen von", "C:\\proc\\NEU.TXT."});
}

TEST_F(SaveAsFailure, OverAReadOnlyFile) {
    std::filesystem::path target = dir.Write("ALT.TXT", "alt\r\n");
    OpenToAll(dir.Path());
    std::filesystem::permissions(target, std::filesystem::perms::owner_read);
    AsOrdinaryUser([&] {
        SaveAsAndExpectError("ALT.TXT<Enter>j", {"═ Fehler ═", "Fehler beim Anlegen von", "ALT.TXT."});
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

struct OverwriteCase {
    const char* name;
    const char* keys;   ///< typed into the save-as dialog
    bool asked;         ///< whether "… ALT.TXT existiert bereits. Überschreiben?" comes then
    const char* answer; ///< typed after that
    bool backInDialog;  ///< whether the save-as dialog is up again then
    const char* alt;    ///< ALT.TXT at the end
    const char* brief;  ///< BRIEF.TXT at the end
};

void PrintTo(const OverwriteCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveAsOverAnotherFile : public testing::TestWithParam<OverwriteCase> {};

// With /B no backup keeps the old contents, so replacing another file asks first. Saving under the
// window's own name asks nothing.
TEST_P(SaveAsOverAnotherFile, AsksBeforeReplacingIt) {
    const OverwriteCase c = GetParam();
    TempDir dir;
    dir.Write("BRIEF.TXT", "Brief\r\n");
    dir.Write("ALT.TXT", "alt\r\n");
    term::HeadlessTerminal terminal;
    Type(terminal, std::string("x<Alt-D>a") + c.keys);
    terminal.PushCallback([&] {
        // The full path wraps before the question.
        EXPECT_EQ(ScreenShows(terminal, "ALT.TXT"), c.asked) << Picture(terminal);
        EXPECT_EQ(ScreenShows(terminal, "existiert bereits. Überschreiben?"), c.asked) << Picture(terminal);
    });
    Type(terminal, c.answer);
    terminal.PushCallback(
        [&] { EXPECT_EQ(ScreenShows(terminal, "Speichern als"), c.backInDialog) << Picture(terminal); });
    Type(terminal, "<Esc><Alt-X>n");
    EXPECT_EQ(RunApp({"/B", "BRIEF.TXT"}, terminal, dir.Path()).exitCode, 0);
    EXPECT_EQ(dir.Read("ALT.TXT"), c.alt);
    EXPECT_EQ(dir.Read("BRIEF.TXT"), c.brief);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SaveAsOverAnotherFile,
    testing::Values(OverwriteCase{"Ja", "ALT.TXT<Enter>", true, "j", false, "xBrief\r\n", "Brief\r\n"},
                    OverwriteCase{"Nein", "ALT.TXT<Enter>", true, "n", true, "alt\r\n", "Brief\r\n"},
                    OverwriteCase{"OwnName", "BRIEF.TXT<Enter>", false, "", false, "alt\r\n", "xBrief\r\n"}));

} // namespace
