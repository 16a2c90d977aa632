/*
 * Checks that flushing an unchanged screen again sends no further cells, and that a typed script
 * comes back from Poll as keys and waits until it runs dry.
 */
#include "platform/term/HeadlessTerminal.h"
#include "platform/term/KeyCodes.h"

#include <gtest/gtest.h>

#include "support/KeyScript.h"
#include "support/ScreenPicture.h"

using namespace term;
using testing_support::ScreenIs;

TEST(HeadlessTerminal, UnchangedScreenSendsNothing) {
    HeadlessTerminal terminal(10, 2);
    terminal.Screen().Set(0, 0, {U'╔', 0x1F});
    terminal.Screen().Set(1, 0, {U'ü', 0x1F});
    terminal.Flush();
    std::size_t first = terminal.CellsSent();
    EXPECT_GT(first, 0u);
    terminal.Flush();
    EXPECT_EQ(terminal.CellsSent(), first);
    EXPECT_TRUE(ScreenIs(terminal, 0, "\n╔ü        |\n"));
}

TEST(HeadlessTerminal, ScriptDryWhileWaitingFails) {
    HeadlessTerminal terminal;
    testing_support::Type(terminal, "a^K<Alt-X><Wait:30>");
    Input input;
    ASSERT_TRUE(terminal.Poll(input, 100));
    EXPECT_EQ(input.key.keyCode, 0x1E61);
    ASSERT_TRUE(terminal.Poll(input, 100));
    EXPECT_EQ(input.key.keyCode, 0x250B);
    ASSERT_TRUE(terminal.Poll(input, 100));
    EXPECT_EQ(input.key.keyCode, kbAltX);
    std::uint64_t before = terminal.GetClock().NowMs();
    // The 30 ms wait spans two polls: the first uses its full 20, the second only the 10 left.
    // With the script dry, a poll of 0 returns false, while one that would wait throws.
    EXPECT_FALSE(terminal.Poll(input, 20));
    EXPECT_FALSE(terminal.Poll(input, 20));
    EXPECT_EQ(terminal.GetClock().NowMs() - before, 30u);
    EXPECT_FALSE(terminal.Poll(input, 0));
    EXPECT_THROW(terminal.Poll(input, 10), ScriptExhausted);
}
