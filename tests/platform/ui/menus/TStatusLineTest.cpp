/*
 * Drives the status line with scripted keys and clicks on a 50 by 12 screen, then checks its
 * characters, its colours and the commands that come out. Commands end up in the application's
 * list or, while a modal window runs, in that window's own list. The script is queued first and
 * plays when Run or ExecView processes events, so checks on intermediate states have to be queued
 * with Then between the inputs.
 */
#include "platform/ui/menus/TStatusLine.h"
#include "platform/text/GermanText.h"

#include <gtest/gtest.h>

#include <memory>

#include "MenuTestSupport.h"
#include "platform/ui/core/TWindow.h"

using namespace menu_test;
using testing_support::AttrsAre;
using testing_support::ScreenIs;

namespace {

// n: normal, h: highlighted part, g: greyed, s: pressed, S: pressed highlighted part.
const std::map<std::uint8_t, char> marks{{0x70, 'n'}, {0x74, 'h'}, {0x78, 'g'}, {0x20, 's'}, {0x24, 'S'}};

// The last row of the fixture's default 12-row screen; another height would move the line.
constexpr int statusRow = 11;
// Item columns on the status line: F1 Hilfe 0..9, F2 Speichern 10..23, F10 Menü 24..33.
constexpr int hilfeX = 4, speichernX = 15;

// A modal window that keeps the keys and commands it is given; Esc ends it.
class Recorder : public TWindow {
public:
    Recorder() : TWindow(TRect(5, 2, 30, 8), "Dialog", wnNoNumber) {}
    void HandleEvent(TEvent& event) override {
        // The base class goes first, so the lists hold only events that it left unhandled.
        TWindow::HandleEvent(event);
        if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) {
            EndModal(cmCancel);
        } else if (event.what == evKeyDown) {
            keys.push_back(event.keyDown.keyCode);
        } else if (event.what == evCommand) {
            commands.push_back(event.message.command);
        } else {
            // Other events leave uncleared; only the recorded ones and Esc count as handled.
            return;
        }
        ClearEvent(event);
    }
    std::vector<std::uint16_t> keys;
    std::vector<std::uint16_t> commands;
};

} // namespace

TEST(TStatusLine, ShowsTheVisibleItemsAndHiddenItemsStillBindTheirKeys) {
    MenuFixture t;
    t.Keys("<F1><F2><F7><F5>"); // F5 belongs to cmZoom, disabled at start
    t.Run();
    // The F7 and F5 items have empty texts and take up no columns, so the row is blank after F10
    // Menü.
    EXPECT_TRUE(ScreenIs(t.terminal, statusRow, R"(
 F1 Hilfe  F2 Speichern  F10 Menü                 |
)"));
    EXPECT_TRUE(AttrsAre(t.terminal, marks, statusRow, R"(
nhhnnnnnnnnhhnnnnnnnnnnnnhhhnnnnnnnnnnnnnnnnnnnnnn|
)"));
    EXPECT_EQ(t.app.commands, (std::vector<std::uint16_t>{cmContextHelp, cmSave, cmEncrypt}));
}

TEST(TStatusLine, ADisabledItemIsGreyedAndNeitherItsKeyNorAClickSendsIt) {
    MenuFixture t;
    TView::DisableCommand(cmSave);
    t.Keys("<F2>");
    t.Click(speichernX, statusRow);
    t.Run();
    EXPECT_TRUE(AttrsAre(t.terminal, marks, statusRow, R"(
nhhnnnnnnnggggggggggggggnhhhnnnnnnnnnnnnnnnnnnnnnn|
)"));
    EXPECT_TRUE(t.app.commands.empty());
}

TEST(TStatusLine, ALeftClickOnAnItemSendsItsCommand) {
    struct Case {
        const char* what;
        std::function<void(MenuFixture&)> script;
        std::vector<std::uint16_t> sent;
    };
    const Case cases[] = {
        {"click", [](MenuFixture& t) { t.Click(speichernX, statusRow); }, {cmSave}},
        {"press on one item, let go on another",
         [](MenuFixture& t) {
             t.Press(speichernX, statusRow);
             // Looks while the button is still down: the pressed item is highlighted over its full
             // width, columns 10 to 23, including the blanks around its text.
             t.Then([&t] {
                 EXPECT_TRUE(AttrsAre(t.terminal, marks, statusRow, R"(
nhhnnnnnnnsSSsssssssssssnhhhnnnnnnnnnnnnnnnnnnnnnn|
)"));
             });
             // The item under the pointer at release decides, so F1's command is sent and cmSave
             // is not.
             t.DragTo(hilfeX, statusRow);
             t.Release(hilfeX, statusRow);
         },
         {cmContextHelp}},
        {"let go off the line",
         [](MenuFixture& t) {
             t.Press(speichernX, statusRow);
             t.DragTo(15, 5);
             t.Release(15, 5);
         },
         {}},
        {"click on the empty part", [](MenuFixture& t) { t.Click(40, statusRow); }, {}},
        {"right and middle clicks",
         [](MenuFixture& t) {
             t.Click(speichernX, statusRow, mbRightButton);
             t.Click(hilfeX, statusRow, mbMiddleButton);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuFixture t;
        c.script(t);
        t.Run();
        EXPECT_EQ(t.app.commands, c.sent);
        // Letting go leaves no item highlighted.
        EXPECT_TRUE(AttrsAre(t.terminal, marks, statusRow, R"(
nhhnnnnnnnnhhnnnnnnnnnnnnhhhnnnnnnnnnnnnnnnnnnnnnn|
)"));
    }
}

TEST(TStatusLine, ItsKeysWorkInsideAModalViewWhileTheMenuBarsDoNot) {
    MenuFixture t;
    // Owned here because ExecView does not destroy the window, whose lists are read after it has
    // closed.
    auto dialog = std::make_unique<Recorder>();
    t.Keys("<F2><F7><F3><Alt-D><Esc>");
    t.app.UpdateScreen();
    TProgram::DeskTop->ExecView(dialog.get());
    EXPECT_EQ(dialog->commands, (std::vector<std::uint16_t>{cmSave, cmEncrypt}));
    // F3 and Alt-D belong to the menu bar, so they arrive as plain keys, while F2 and F7 have
    // already been turned into commands by the status line.
    EXPECT_EQ(dialog->keys, (std::vector<std::uint16_t>{kbF3, kbAltD}));
    EXPECT_EQ(t.Bar().current, nullptr);
}

TEST(TStatusLine, FollowsTheHelpContextAlsoOfTheHighlightedMenuEntry) {
    // Contexts 0 to 12 bind only F1, contexts 13 to 20 only F9 and the hidden F8, so a key that
    // has an effect shows which set is active.
    std::vector<TStatusDef> defs{
        {0, 12, {{text::Cp437Text("~F1~ Hilfe"), kbF1, cmContextHelp}}},
        {13, 20, {{text::Cp437Text("~F9~ Datei"), kbF9, 300}, {"", kbF8, 301}}},
    };
    MenuFixture t(50, 12, defs);
    // The first F9 comes while the menu is closed and the F1 set is active, so it sends nothing
    // and 300 appears only once in the result.
    t.Keys("<F9><Alt-D><Wait:10>"); // Öffnen, help context 13
    t.Then([&] {
        EXPECT_TRUE(
            ScreenIs(t.terminal, statusRow, "\n F9 Datei                                         |\n"));
    });
    t.Keys("<F9><Wait:10>"); // closes the menu and sends 300
    t.Then([&] {
        EXPECT_TRUE(
            ScreenIs(t.terminal, statusRow, "\n F1 Hilfe                                         |\n"));
    });
    auto* window = new TWindow(TRect(5, 2, 30, 8), "W", wnNoNumber);
    window->helpCtx = 15;
    t.Then([window] { TProgram::DeskTop->Insert(window); });
    // Context 15 of the new window selects the second set: F1 no longer sends cmContextHelp, and
    // F8 sends 301.
    t.Keys("<F1><F8>"); // a key press brings the status line up to date before it is matched
    t.Run();
    EXPECT_EQ(t.app.commands, (std::vector<std::uint16_t>{300, 301}));
}
