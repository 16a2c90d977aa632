// The colour settings in the running program: what OK, cancel and a new start do to the screen.
#include "tools/Colors.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include "app/AppScenario.h"
#include "app/TEditorApp.h"
#include "platform/ui/core/TProgram.h"
#include "support/KeyScript.h"
#include "support/PtyCapture.h"
#include "support/TempDir.h"

using namespace testing_support;

namespace {

using Attrs = std::vector<std::uint8_t>;

Attrs ScreenAttrs(const term::HeadlessTerminal& terminal) {
    Attrs attrs;
    for (int y = 0; y < terminal.Height(); ++y)
        for (int x = 0; x < terminal.Width(); ++x)
            attrs.push_back(terminal.AttrAt(x, y));
    return attrs;
}

// Opens the colour dialog from the menu "~O~ptionen".
constexpr const char* openColors = "<Alt-O>f";

class Colors : public testing::Test {
protected:
    explicit Colors(term::ColorMode mode = term::ColorMode::Color) : terminal(80, 25, mode) {
        dir.Write("BRIEF.TXT", "Sehr geehrte Damen und Herren,\r\n");
    }
    // The palettes outlive the application; whatever a test did to them is undone.
    ~Colors() override {
        for (auto& [palette, entries] : saved)
            palette->Assign(entries);
        TProgram::AppPalette = apColor;
    }
    // Remembers every palette and the screen's attributes at this point of the script.
    void Before() {
        terminal.PushCallback([this] {
            for (int p : {apColor, apBlackWhite, apMonochrome}) {
                TProgram::AppPalette = p;
                TPalette& palette = TProgram::Application->GetPalette();
                saved.emplace_back(&palette, std::string(palette.Bytes()));
            }
            TProgram::AppPalette = static_cast<int>(terminal.Colors());
            TProgram::Application->Redraw();
            TProgram::Application->UpdateScreen();
            before = ScreenAttrs(terminal);
        });
    }
    void After() {
        terminal.PushCallback([this] { after = ScreenAttrs(terminal); });
    }
    void Run(std::vector<std::string> arguments = {"BRIEF.TXT"}) {
        Type(terminal, "<Alt-X>");
        RunApp(arguments, terminal, dir.Path());
    }
    std::string Saved(int p) const { return saved.at(static_cast<std::size_t>(p)).second; }
    std::string Current(int p) const {
        return std::string(saved.at(static_cast<std::size_t>(p)).first->Bytes());
    }
    // The screen cells whose attribute changed, as (cell, before, after).
    std::vector<std::tuple<int, int, int>> Changed() const {
        std::vector<std::tuple<int, int, int>> cells;
        for (std::size_t i = 0; i < before.size(); ++i)
            if (before[i] != after[i]) cells.emplace_back(static_cast<int>(i), before[i], after[i]);
        return cells;
    }

    TempDir dir;
    term::HeadlessTerminal terminal;
    std::vector<std::pair<TPalette*, std::string>> saved;
    Attrs before, after;
};

class MonochromeColors : public Colors {
protected:
    MonochromeColors() : Colors(term::ColorMode::Monochrome) {}
};

} // namespace

TEST_F(Colors, OkWithAChangeRecoloursExactlyTheViewsOfThatEntry) {
    Before();
    // "Menüs" / "Normal" (entry 2, black on gray) gets a blue foreground.
    Type(terminal, std::string(openColors) + "<Down><Alt-V><Right><Enter>");
    After();
    Run();
    std::string expected = Saved(apColor);
    expected[1] = 0x71;
    EXPECT_EQ(Current(apColor), expected);
    EXPECT_EQ(Current(apBlackWhite), Saved(apBlackWhite));
    EXPECT_EQ(Current(apMonochrome), Saved(apMonochrome));
    // The cells that changed are of entry 2, on the menu bar and the status line.
    auto changed = Changed();
    ASSERT_FALSE(changed.empty());
    for (auto [cell, was, is] : changed) {
        SCOPED_TRACE(cell);
        EXPECT_TRUE(cell / 80 == 0 || cell / 80 == 24);
        EXPECT_EQ(was, 0x70);
        EXPECT_EQ(is, 0x71);
    }
    EXPECT_EQ(after[0], 0x71);
}

TEST_F(Colors, CancelAndOkWithoutAChangeKeepEveryColour) {
    for (const char* end : {"<Esc>", "<Enter>"}) {
        SCOPED_TRACE(end);
        Before();
        Type(terminal, std::string(openColors) +
                           (std::string_view(end) == "<Esc>" ? "<Down><Alt-V><Right>" : "") + end);
        After();
        Run();
        EXPECT_EQ(Current(apColor), Saved(apColor));
        EXPECT_EQ(after, before);
        saved.clear();
    }
}

TEST_F(Colors, TheDesktopItemColoursTheBackground) {
    Before();
    // Background light gray (7) one field back to brown (6).
    Type(terminal, std::string(openColors) + "<Alt-H><Left><Enter>");
    After();
    Run({});
    EXPECT_EQ(static_cast<std::uint8_t>(Current(apColor)[0]), 0x61);
    auto changed = Changed();
    ASSERT_FALSE(changed.empty());
    for (auto [cell, was, is] : changed) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(was, 0x71);
        EXPECT_EQ(is, 0x61);
    }
    EXPECT_EQ(after[12 * 80 + 40], 0x61);
}

TEST_F(Colors, TheCalendarItemsLeaveTheEditorWindowsAlone) {
    Before();
    // Every "Kalender" item gets another foreground.
    std::string script = openColors;
    script += "<Down><Down><Down><Tab>";
    for (int item = 0; item < 7; ++item)
        script += "<Alt-V><Right><Alt-B><Down>";
    script += "<Enter>";
    Type(terminal, script);
    After();
    Run();
    std::string colours = Current(apColor);
    for (int entry = 16; entry <= 22; ++entry)
        EXPECT_NE(colours[static_cast<std::size_t>(entry - 1)],
                  Saved(apColor)[static_cast<std::size_t>(entry - 1)])
            << entry;
    EXPECT_EQ(colours.substr(7, 8), Saved(apColor).substr(7, 8));
    EXPECT_EQ(after, before);
}

TEST_F(MonochromeColors, OnAMonochromeScreenOnlyTheMonochromePaletteChanges) {
    Before();
    // "Menüs" / "Normal" becomes Invers.
    Type(terminal, std::string(openColors) + "<Down><Alt-F><End><Down><Down><Down><Enter>");
    After();
    Run();
    EXPECT_EQ(static_cast<std::uint8_t>(Current(apMonochrome)[1]), 0x70);
    EXPECT_EQ(Current(apColor), Saved(apColor));
    EXPECT_EQ(after[0], 0x70);
}

TEST_F(Colors, ASecondRunStartsWithTheBuiltInColours) {
    // The first run is a process of its own, as every start of the program is.
    PtyCapture first(80, 25, [this] {
        Type(terminal, std::string(openColors) + "<Down><Alt-V><Right><Enter>");
        terminal.PushCallback(
            [this] { PtyCapture::Mark(terminal.AttrAt(0, 0) == 0x71 ? "changed" : "same"); });
        Run();
        return 0;
    });
    EXPECT_NO_THROW(first.ReadUntilMark("changed"));
    int status = first.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    Before();
    Run();
    EXPECT_EQ(before[0], 0x70);
    EXPECT_EQ(Current(apColor)[1], 0x70);
}
