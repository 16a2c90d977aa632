// Saving to a write-protected disk: the critical-error line at the bottom, then Retry or the error box.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "app/AppScenario.h"
#include "platform/dos/SaveCalls.h"
#include "support/KeyScript.h"
#include "support/ScreenPicture.h"
#include "support/TempDir.h"

using namespace testing_support;

namespace {

// CP437 bytes for "Grüße": 0x81 is ü and 0xE1 is ß. The literal is split because a hex escape
// takes every hex digit that follows, so the "e" would otherwise join \xE1.
const std::string OldText = "Liebe Gr\x81\xE1"
                            "e\r\n";

// The fault sits in the process-wide table dos::detail::Calls, so TearDown must reset it or later
// tests would meet the same disk. The tests first queue keys and checks; nothing of it happens
// until RunApp plays the script.
class WriteProtectedDisk : public testing::Test {
protected:
    void SetUp() override { dir.Write("BRIEF.TXT", OldText); }
    void TearDown() override { dos::detail::Calls = {}; }

    // From now on the disk refuses new files as write-protected, the first `times` times.
    static void ProtectDisk(int times) {
        // The counter is shared, so copies of the callable count down together. With times = 1 the
        // first call fails and leaves 0, and the second reaches mkostemp.
        dos::detail::Calls.MakeTemp = [left = std::make_shared<int>(times)](char* path, int flags) {
            if (*left > 0) {
                --*left;
                errno = EROFS;
                return -1;
            }
            return ::mkostemp(path, flags);
        };
    }

    // Changes the text, injects the fault, presses F2 and checks the bottom line.
    void ChangeAndSave(int protectedTimes) {
        Type(terminal, "x");
        // Injected by the script after the file was opened and changed, so only the save meets the
        // fault. The count is captured by value because this function has returned by the time the
        // callback runs.
        terminal.PushCallback([protectedTimes] { ProtectDisk(protectedTimes); });
        Type(terminal, "<F2>");
        terminal.PushCallback([&] {
            const std::string bottom = terminal.Row(terminal.Height() - 1);
            EXPECT_NE(bottom.find(" Disk ist schreibgeschützt in Lw. C"), std::string::npos)
                << Picture(terminal);
            EXPECT_NE(bottom.find("Enter Weiter Esc Zurück"), std::string::npos) << Picture(terminal);
        });
    }

    bool ScreenShows(const std::string& text) const {
        return Picture(terminal).find(text) != std::string::npos;
    }

    TempDir dir;
    term::HeadlessTerminal terminal;
};

TEST_F(WriteProtectedDisk, EscGivesTheCreateErrorAndKeepsTheTextChanged) {
    // Far more refusals than the script makes attempts, so the disk stays protected to the end.
    ChangeAndSave(1000);
    Type(terminal, "<Esc>");
    terminal.PushCallback([&] {
        EXPECT_TRUE(ScreenShows("═ Fehler ═")) << Picture(terminal);
        EXPECT_TRUE(ScreenShows("Fehler beim Anlegen von")) << Picture(terminal);
        EXPECT_TRUE(ScreenShows("BRIEF.TXT")) << Picture(terminal);
    });
    Type(terminal, "<Enter>");
    terminal.PushCallback([&] {
        EXPECT_TRUE(ScreenShows("☼")) << "the text must still count as changed\n" << Picture(terminal);
        EXPECT_TRUE(ScreenShows("xLiebe Grüße")) << Picture(terminal);
        EXPECT_EQ(terminal.Row(terminal.Height() - 1).find("Disk ist"), std::string::npos)
            << Picture(terminal);
    });
    // The text still counts as changed, so leaving asks about it; "n" discards the change.
    Type(terminal, "<Alt-X>n");
    EXPECT_EQ(RunApp({"BRIEF.TXT"}, terminal, dir.Path()).exitCode, 0);
    EXPECT_EQ(dir.Read("BRIEF.TXT"), OldText);
}

TEST_F(WriteProtectedDisk, EnterRetriesAndSavesOnceTheDiskTakesIt) {
    ChangeAndSave(1);
    Type(terminal, "<Enter>");
    terminal.PushCallback([&] {
        EXPECT_FALSE(ScreenShows("☼")) << Picture(terminal);
        EXPECT_FALSE(ScreenShows("Fehler")) << Picture(terminal);
    });
    // No answer is queued after Alt-X: once saved, the text must not raise the question again.
    Type(terminal, "<Alt-X>");
    EXPECT_EQ(RunApp({"BRIEF.TXT"}, terminal, dir.Path()).exitCode, 0);
    EXPECT_EQ(dir.Read("BRIEF.TXT"), "x" + OldText);
}

} // namespace
