/*
 * Checks the wording of critical error messages and the prompt that shows them on the bottom
 * screen row. The fixture draws an application and keeps that row, so a test can see that the
 * prompt puts it back. Since SystemError returns only once it has an answer, keys and probes are
 * queued before the call. The last test reaches the same prompt through the global handler in dos.
 */
#include "platform/ui/core/SystemError.h"
#include "platform/text/GermanText.h"

#include <gtest/gtest.h>

#include "support/ui/TestApp.h"

namespace {

using ui_testing::TestApp;

// Trailing blanks belong to the expected texts. Codes 9 and 14 give a message without the name
// that was passed in.
TEST(SystemErrorMessage, FillsInTheDriveOrDevice) {
    const struct {
        int code;
        const char* where;
        const char* message;
    } cases[] = {{0, "C", "Disk ist schreibgeschützt in Lw. C"},
                 {2, "LPT1", "Laufwerk LPT1 ist nicht bereit!"},
                 {9, "LPT1", "Papier ist alle!    "},
                 {10, "COM2", "Schreibfehler auf COM2   "},
                 {14, "PRN", "Gerätefehler       "},
                 {15, "B", "Insert diskette in drive B"},
                 {99, "A", "Hardware-Fehler auf A      "}};
    for (const auto& c : cases)
        EXPECT_EQ(SystemErrorMessage(c.code, c.where), text::Cp437Text(c.message)) << c.code;
}

class SystemErrorTest : public testing::Test {
protected:
    // Row 24 is the last row of the default terminal. It is read after Show, because only then
    // does it hold what the prompt will cover.
    SystemErrorTest() {
        t.Show();
        bottom = t.terminal.Row(24);
    }
    TestApp<> t;
    std::string bottom;
};

TEST_F(SystemErrorTest, EnterRetriesEscFailsAndTheLineComesBack) {
    for (const auto& [key, answer] :
         {std::pair{"<Enter>", dos::CriticalAnswer::Retry}, std::pair{"<Esc>", dos::CriticalAnswer::Fail}}) {
        std::string shown;
        std::uint8_t attr = 0, hotAttr = 0;
        // The probe runs while the prompt is waiting and writes to locals by reference, so they
        // must outlive the SystemError call below.
        t.Then([&] {
            shown = t.terminal.Row(24);
            attr = t.terminal.AttrAt(1, 24);
            hotAttr = t.terminal.AttrAt(56, 24);
        });
        // Other keys and clicks do not answer.
        t.Keys("x<F1>");
        t.Click(3, 24);
        t.Keys(key);
        EXPECT_EQ(SystemError(dos::ceNotReady, "LPT1"), answer) << key;
        EXPECT_EQ(shown, " Laufwerk LPT1 ist nicht bereit!                        Enter Weiter Esc Zurück ")
            << key;
        EXPECT_EQ(attr, 0x4F);
        EXPECT_EQ(hotAttr, 0x4E); // the E of Enter
        EXPECT_EQ(t.terminal.Row(24), bottom);
    }
}

// No fixture here: without an application there is nobody to ask, and the call must return at
// once.
TEST(SystemError, FailsWithoutAnApplication) {
    EXPECT_EQ(SystemError(dos::ceOutOfPaper, "LPT1"), dos::CriticalAnswer::Fail);
}

TEST_F(SystemErrorTest, InstalledAsTheDosHandler) {
    InitSysError();
    t.Keys("<Enter>");
    EXPECT_EQ(dos::AskCriticalError(dos::ceWriteFault, "C"), dos::CriticalAnswer::Retry);
    // The handler is a global pointer, so it is cleared to keep later tests from reaching a prompt
    // whose application is gone.
    dos::CriticalErrorHandler = nullptr;
}

} // namespace
