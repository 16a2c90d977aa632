// The recovery copy of a changed text: written at most two seconds after a change or after 300 keys
// while the program waits for input, emptied by a save, gone when the program ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/AppScenario.h"
#include "app/RecoveryTimer.h"
#include "platform/ui/core/Event.h"
#include "support/KeyScript.h"
#include "support/TempDir.h"

using namespace testing_support;

namespace {

namespace fs = std::filesystem;

class RecoveryCopy : public testing::Test {
protected:
    void SetUp() override {
        if (const char* saved = std::getenv("XDG_STATE_HOME")) savedState = saved;
        setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
        dir.Write("BRIEF.TXT", "Brief\r\n");
    }
    void TearDown() override {
        if (savedState)
            setenv("XDG_STATE_HOME", savedState->c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
    }
    // The contents of the recovery copies there are.
    std::vector<std::string> Copies() const {
        std::vector<std::string> copies;
        const fs::path folder = state.Path() / "velumar" / "recover";
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                copies.push_back(state.Read(fs::relative(entry.path(), state.Path()).string()));
        return copies;
    }
    TempDir dir, state;
    std::optional<std::string> savedState;
};

using Texts = std::vector<std::string>;

TEST_F(RecoveryCopy, TwoSecondsAfterAChangeOrAfter300KeysTheCopyHoldsTheText) {
    term::HeadlessTerminal terminal;
    terminal.PushCallback([&] { EXPECT_EQ(Copies(), Texts{""}); }); // the lock while the file is open
    Type(terminal, "x");
    terminal.PushWait(1990);
    terminal.PushCallback([&] { EXPECT_EQ(Copies(), Texts{""}); }); // no write per key
    terminal.PushWait(20);
    terminal.PushCallback([&] { EXPECT_EQ(Copies(), Texts{"xBrief\r\n"}); });
    // Typing without a pause: the 300th key brings the copy up to date.
    const std::string typed(300, 'y');
    Type(terminal, typed);
    terminal.PushCallback([&] { EXPECT_EQ(Copies(), Texts{"x" + typed + "Brief\r\n"}); });
    Type(terminal, "<F2>");
    terminal.PushWait(2010);
    terminal.PushCallback([&] { EXPECT_EQ(Copies(), Texts{""}); }); // saved: nothing to recover
    Type(terminal, "<Alt-X>");
    EXPECT_EQ(RunApp({"BRIEF.TXT"}, terminal, dir.Path()).exitCode, 0);
    EXPECT_EQ(Copies(), Texts{});
}

// The copies written reach the disk once the input rests for 2 s, and while it goes on every 30 s;
// the program wakes for each.
TEST(RecoveryTimer, CopiesAreFlushedWhenTheInputRestsOrEveryThirtySeconds) {
    RecoveryTimer timer;
    TEvent key{};
    key.what = evKeyDown;
    EXPECT_EQ(timer.WaitMs(0), -1);
    timer.Note(key, 1000);
    EXPECT_EQ(timer.WaitMs(1000), 2000) << "the copy";
    timer.KeepCopiesWhenDue(3000);
    EXPECT_EQ(timer.WaitMs(3000), -1) << "written and flushed at once: the input rested meanwhile";

    // A key every 100 ms for 40 s: a copy 2 s after the first key not yet copied (12000, 14100,
    // ..., 39300, 41400, 43500), the flush 30 s after the first copy (42000), then again 30 s later.
    std::map<std::uint64_t, int> waits;
    for (std::uint64_t now = 10000; now <= 50000; now += 100) {
        timer.Note(key, now);
        timer.KeepCopiesWhenDue(now);
        waits[now] = timer.WaitMs(now);
    }
    EXPECT_EQ(waits[39500], 1900) << "the next copy comes first";
    EXPECT_EQ(waits[41500], 500) << "the flush comes first";
    EXPECT_EQ(waits[44000], 1600) << "flushed: the next copy comes first again";
    timer.KeepCopiesWhenDue(52000);
    EXPECT_EQ(timer.WaitMs(52000), -1) << "the last keys copied and, the input resting for 2 s, flushed";
}

} // namespace
