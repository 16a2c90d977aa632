// The recovery copy of a changed text: written at most two seconds after a change or after 300 keys
// while the program waits for input, emptied by a save, gone when the program ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/AppScenario.h"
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

} // namespace
