// A file that another program changes while the program has it open, here from the DOS shell: back
// from the shell an unchanged text shows it, a changed one is read again only when the user says so,
// and saving asks first, No (also Enter) leaving the other program's change on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppScenario.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/EnvBlock.h"
#include "support/KeyScript.h"
#include "support/ScreenPicture.h"
#include "support/TempDir.h"

using namespace testing_support;

namespace {

bool ScreenShows(const term::HeadlessTerminal& terminal, const std::string& text) {
    return Picture(terminal).find(text) != std::string::npos;
}

class ChangedOutside : public testing::Test {
protected:
    ChangedOutside() {
        dir.Write("BRIEF.TXT", "Brief\r\n");
        // The command interpreter adds a line to the letter.
        const std::filesystem::path shell =
            dir.Write("anhang.sh", "#!/bin/sh\nprintf 'PS\\r\\n' >> BRIEF.TXT\n");
        std::filesystem::permissions(shell, std::filesystem::perms::owner_all);
        dos::SetMasterEnvVar("COMSPEC=" + dos::ToDosPath(shell.string()));
    }
    ~ChangedOutside() override { dos::MasterEnvironment() = saved; }
    const dos::EnvBlock saved = dos::MasterEnvironment();
    TempDir dir;
    term::HeadlessTerminal terminal;
};

TEST_F(ChangedOutside, AnUnchangedTextShowsWhatTheShellWrote) {
    Type(terminal, "<Alt-D>d");
    terminal.PushCallback([&] { EXPECT_TRUE(ScreenShows(terminal, "PS")) << Picture(terminal); });
    Type(terminal, "<Alt-X>");
    EXPECT_EQ(RunApp({"BRIEF.TXT"}, terminal, dir.Path()).exitCode, 0);
}

TEST_F(ChangedOutside, AChangedTextIsReadAgainOnlyWhenTheUserSaysSoAndASaveAsksFirst) {
    Type(terminal, "x<Alt-D>d");
    terminal.PushCallback([&] { EXPECT_TRUE(ScreenShows(terminal, "verwerfen?")) << Picture(terminal); });
    Type(terminal, "<Enter>"); // Enter keeps the text here
    terminal.PushCallback([&] { EXPECT_TRUE(ScreenShows(terminal, "xBrief")) << Picture(terminal); });
    Type(terminal, "<F2>");
    terminal.PushCallback([&] {
        // The name takes a line at most, so the question and what Ja does stay in view.
        EXPECT_TRUE(ScreenShows(terminal, "═ Bestätigung ═")) << Picture(terminal);
        EXPECT_TRUE(ScreenShows(terminal, "Platte geändert oder gelöscht.")) << Picture(terminal);
        EXPECT_TRUE(ScreenShows(terminal, "Trotzdem speichern? Ja ersetzt, was")) << Picture(terminal);
    });
    Type(terminal, "<Enter>"); // Enter says no: the other program's text is not overwritten by a slip
    terminal.PushCallback([&] { EXPECT_EQ(dir.Read("BRIEF.TXT"), "Brief\r\nPS\r\n"); });
    Type(terminal, "<F2>j");
    terminal.PushCallback([&] { EXPECT_EQ(dir.Read("BRIEF.TXT"), "xBrief\r\n"); });
    // Answered yes, the file's text replaces the one here.
    Type(terminal, "z<Alt-D>dj");
    terminal.PushCallback([&] { EXPECT_TRUE(ScreenShows(terminal, "PS")) << Picture(terminal); });
    Type(terminal, "<Alt-X>");
    EXPECT_EQ(RunApp({"BRIEF.TXT"}, terminal, dir.Path()).exitCode, 0);
    EXPECT_EQ(dir.Read("BRIEF.BAK"), "Brief\r\nPS\r\n"); // what the other program wrote is not lost
}

} // namespace
