// Opening a file through the file dialog and changing the directory.
#include <gtest/gtest.h>

#include "app/AppCommands.h"
#include "app/AppScenario.h"
#include "edit/FileCommandState.h"
#include "edit/HelpContexts.h"
#include "platform/dos/DosPath.h"
#include "platform/ui/core/TProgram.h"
#include "support/KeyScript.h"
#include "support/ScreenPicture.h"
#include "support/TempDir.h"

using namespace testing_support;

namespace {

// Drives the whole program with scripted keys on a headless terminal and checks which windows,
// remembered file name and directory result. Each test queues keys and callbacks in the order they
// are to happen. Run comes last, because it adds the closing key and starts the program, which
// then works through the queue. Expectations sit in callbacks so that they see the state at that
// point of the script.
class FileCommands : public testing::Test {
protected:
    void SetUp() override {
        dir.Write("EINS.TXT", "Erste Zeile\r\n");
        dir.Write("ZWEI.TXT", "Hallo Welt\r\n");
        dir.Write("SUB/DREI.TXT", "Dritte\r\n");
    }
    // Alt-X goes behind everything scripted so far, so keys queued after this call would come too
    // late.
    void Run(const std::vector<std::string>& arguments) {
        Type(terminal, "<Alt-X>");
        RunApp(arguments, terminal, dir.Path());
    }
    // The name is appended without a look at the disk, so "eins.txt" stays lower case although the
    // file is EINS.TXT.
    std::string FullName(const std::string& name) const {
        return dos::ToDosPath(std::filesystem::canonical(dir.Path()).string()) + "\\" + name;
    }
    TempDir dir;
    term::HeadlessTerminal terminal;
};

TEST_F(FileCommands, OpenTakesTheChosenFileAndRemembersIt) {
    Type(terminal, "<F3>");
    terminal.PushCallback([&] {
        EXPECT_NE(terminal.Row(3).find("═ Öffnen ═"), std::string::npos) << Picture(terminal);
        EXPECT_EQ(TProgram::Application->GetHelpCtx(), hcOpenDialog);
    });
    // A name found ignoring case shows as it is on disk; a file already open gets a second window.
    Type(terminal, "eins.txt<Enter><F3>eins.txt<Enter>");
    terminal.PushCallback([&] {
        EXPECT_EQ(OpenFileNames(dir.Path()), (std::vector<std::string>{"EINS.TXT", "EINS.TXT"}));
        EXPECT_EQ(CurrentFileName, FullName("eins.txt"));
    });
    Run({});
}

TEST_F(FileCommands, CancelledOpenChangesNothing) {
    Type(terminal, "<F3>eins.txt<Esc>");
    terminal.PushCallback([&] {
        EXPECT_EQ(OpenFileNames(dir.Path()), std::vector<std::string>{"ZWEI.TXT"});
        // Start-up remembers the argument without a directory, an accepted dialog the full path;
        // the bare name shows that Esc left it alone.
        EXPECT_EQ(CurrentFileName, "ZWEI.TXT");
    });
    Run({"ZWEI.TXT"});
}

TEST_F(FileCommands, OpeningAWindowEndsListerMode) {
    // "~N~eu" in the file menu (its "e" on column 7): greyed (78h) under the lock, menu text (70h)
    // once it is gone.
    Type(terminal, "<Alt-D>");
    terminal.PushCallback([&] { EXPECT_EQ(terminal.AttrAt(7, 3), 0x78); });
    Type(terminal, "<Esc><Esc><F3>EINS.TXT<Enter><Alt-D>");
    terminal.PushCallback([&] {
        EXPECT_FALSE(ListerMode);
        EXPECT_EQ(terminal.AttrAt(7, 3), 0x70);
    });
    Type(terminal, "<Esc><Esc>");
    // /X must follow the file: a window opened after the switch would already end lister mode, and
    // the first look would find 70h.
    Run({"ZWEI.TXT", "/X"});
}

TEST_F(FileCommands, ChangeDirectoryMakesTheTypedOneCurrent) {
    Type(terminal, "<Alt-D>z");
    terminal.PushCallback([&] { EXPECT_EQ(TProgram::Application->GetHelpCtx(), hcChDirDialog); });
    Type(terminal, "SUB<Enter>");
    // FullName serves for a folder too, giving SUB's path without a trailing backslash.
    terminal.PushCallback([&] { EXPECT_EQ(dos::GetCurDir(), FullName("SUB")); });
    Run({});
}

} // namespace
