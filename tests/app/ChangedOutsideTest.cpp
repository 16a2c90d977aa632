// A file that another program changes while the program has it open, here from the DOS shell:
// saving asks first, and No (also Enter) leaves the other program's change on disk.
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

TEST(ChangedOutside, ASaveAfterTheShellChangedTheFileAsksFirst) {
    const dos::EnvBlock saved = dos::MasterEnvironment();
    TempDir dir;
    dir.Write("BRIEF.TXT", "Brief\r\n");
    // The command interpreter adds a line to the letter.
    const std::filesystem::path shell = dir.Write("anhang.sh", "#!/bin/sh\nprintf 'PS\\r\\n' >> BRIEF.TXT\n");
    std::filesystem::permissions(shell, std::filesystem::perms::owner_all);
    dos::SetMasterEnvVar("COMSPEC=" + dos::ToDosPath(shell.string()));
    term::HeadlessTerminal terminal;
    Type(terminal, "x<Alt-D>d<F2>");
    terminal.PushCallback([&] {
        // The full name takes a line and a half of the box.
        EXPECT_TRUE(ScreenShows(terminal, "═ Bestätigung ═")) << Picture(terminal);
        EXPECT_TRUE(ScreenShows(terminal, "T wurde von einem anderen Programm")) << Picture(terminal);
        EXPECT_TRUE(ScreenShows(terminal, "geändert. Trotzdem speichern?")) << Picture(terminal);
    });
    Type(terminal, "<Enter>"); // Enter says no: the other program's text is not overwritten by a slip
    terminal.PushCallback([&] { EXPECT_EQ(dir.Read("BRIEF.TXT"), "Brief\r\nPS\r\n"); });
    Type(terminal, "<F2>j");
    terminal.PushCallback([&] { EXPECT_EQ(dir.Read("BRIEF.TXT"), "xBrief\r\n"); });
    Type(terminal, "<Alt-X>");
    EXPECT_EQ(RunApp({"BRIEF.TXT"}, terminal, dir.Path()).exitCode, 0);
    EXPECT_EQ(dir.Read("BRIEF.BAK"), "Brief\r\nPS\r\n"); // what the other program wrote is not lost
    dos::MasterEnvironment() = saved;
}

} // namespace
