// The cursor where it was left: recorded when a window closes or the program ends, restored when the
// file is opened again in a later run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/AppScenario.h"
#include "editor/EditWindow.h"
#include "editor/FileEditor.h"
#include "support/KeyScript.h"
#include "support/TempDir.h"

using namespace testing_support;

namespace {

// Runs the whole program several times within one test, so that a position stored by one run can
// show up in the next. The fixture points XDG_STATE_HOME at a temporary directory before the first
// run and puts the environment back afterwards. Run reports the cursor as it stood before its keys
// took effect, so the result of one run's keys is read from the run after it.
std::string Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "Zeile " + std::to_string(i) + "\n";
    return text;
}

std::string Repeat(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i)
        keys += key;
    return keys;
}

class FilePositions : public testing::Test {
protected:
    void SetUp() override {
        // Copied into a string, because setenv may invalidate the pointer getenv returned; left
        // empty, it tells TearDown to unset the variable.
        if (const char* saved = std::getenv("XDG_STATE_HOME")) savedState = saved;
        setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
        dir.Write("LANG.TXT", Lines(100));
    }
    void TearDown() override {
        if (savedState)
            setenv("XDG_STATE_HOME", savedState->c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
        unsetenv("VLM_POSITIONS");
    }
    // Runs the program on arguments with keys typed; returns the front window's cursor and first
    // visible line as they were before the keys.
    std::pair<TPoint, int> Run(const std::vector<std::string>& arguments, const std::string& keys) {
        term::HeadlessTerminal terminal;
        std::pair<TPoint, int> seen{};
        // Queued ahead of the keys, so it sees the window just as start-up left it.
        terminal.PushCallback([&] {
            const TEditWindow* window = VisibleEditWindows().at(0);
            seen = {window->editor->curPos, window->editor->delta.y};
        });
        Type(terminal, keys);
        EXPECT_EQ(RunApp(arguments, terminal, dir.Path()).exitCode, 0);
        return seen;
    }
    TempDir dir, state;
    std::optional<std::string> savedState;
};

TEST_F(FilePositions, QuittingAndReopeningPutsTheCursorAndTheViewWhereTheyWere) {
    Run({"LANG.TXT"}, Repeat("<PgDn>", 3) + Repeat("<Down>", 2) + "<Right><Right><Right><Alt-X>");
    const auto [cursor, top] = Run({"LANG.TXT"}, "<Alt-X>");
    // The second run moved nothing but recorded again on quitting; a restore that drifted by a
    // line would show here.
    const auto [expected, expectedTop] = Run({"LANG.TXT"}, "<Alt-X>"); // and again, unchanged
    EXPECT_EQ(cursor, expected);
    EXPECT_EQ(top, expectedTop);
    EXPECT_EQ(cursor.x, 3);
    EXPECT_GT(cursor.y, 50);
    EXPECT_GT(top, 0);
    EXPECT_LE(top, cursor.y);
    // Rights for the user alone.
    struct stat st {};
    ASSERT_EQ(stat((state.Path() / "velumar" / "positions").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FilePositions, WrappedLinesAreRememberedWithThePosition) {
    dir.Write("LANG.TXT", std::string(300, 'x') + "\n" + Lines(30));
    term::HeadlessTerminal terminal;
    bool wrapped = false;
    Run({"LANG.TXT"}, "^QW<Down><Down><Alt-X>");
    terminal.PushCallback([&] { wrapped = VisibleEditWindows().at(0)->editor->wrapLines; });
    Type(terminal, "<Alt-X>");
    RunApp({"LANG.TXT"}, terminal, dir.Path());
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(Run({"LANG.TXT"}, "<Alt-X>").first, (TPoint{156, 0}));
}

TEST_F(FilePositions, ClosingTheWindowRecordsToo) {
    // No window is left when Alt-X ends the program, so the position must come from the closing.
    Run({"LANG.TXT"}, Repeat("<Down>", 7) + "<Alt-F3><Alt-X>");
    EXPECT_EQ(Run({"LANG.TXT"}, "<Alt-X>").first, (TPoint{0, 7}));
}

TEST_F(FilePositions, APositionOnTheCommandLineWins) {
    Run({"LANG.TXT"}, Repeat("<Down>", 7) + "<Alt-X>");
    EXPECT_EQ(Run({"+3", "LANG.TXT"}, "<Alt-X>").first, (TPoint{0, 2}));
}

TEST_F(FilePositions, AFileThatBecameShorterOpensAtItsStart) {
    Run({"LANG.TXT"}, Repeat("<Down>", 7) + "<Alt-X>");
    dir.Write("LANG.TXT", Lines(99));
    EXPECT_EQ(Run({"LANG.TXT"}, "<Alt-X>").first, (TPoint{0, 0}));
}

TEST_F(FilePositions, VlmPositionsNKeepsNothing) {
    setenv("VLM_POSITIONS", "N", 1);
    Run({"LANG.TXT"}, Repeat("<Down>", 7) + "<Alt-X>");
    EXPECT_FALSE(std::filesystem::exists(state.Path() / "velumar" / "positions"));
    // Recording is allowed again, so a position kept by the first run would be restored here.
    unsetenv("VLM_POSITIONS");
    EXPECT_EQ(Run({"LANG.TXT"}, "<Alt-X>").first, (TPoint{0, 0}));
}

} // namespace
