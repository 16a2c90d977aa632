#include "platform/ui/menus/TMenuBar.h"

#include <gtest/gtest.h>

#include "MenuTestSupport.h"

using namespace menu_test;
using testing_support::AttrsAre;
using testing_support::ScreenIs;

namespace {

// n: normal, h: hot letter, s: highlighted, S: highlighted hot letter, g: greyed,
// x: highlighted and greyed, d: desktop, #: shadow.
const std::map<std::uint8_t, char> marks{{0x70, 'n'}, {0x74, 'h'}, {0x20, 's'}, {0x24, 'S'},
                                         {0x78, 'g'}, {0x28, 'x'}, {0x71, 'd'}, {0x08, '#'}};

// Title columns on the 50-column screen: ≡ 1..3, Datei 4..10, Edit 11..16, Fenster 17..25.
constexpr int dateiX = 6, editX = 13, fensterX = 20;

} // namespace

TEST(TMenuBar, ShowsTheTitlesAndDropsDownABoxWithKeyTextsSeparatorsAndShadow) {
    MenuFixture t;
    t.Keys("<Alt-D>");
    t.Then([&] {
        EXPECT_TRUE(ScreenIs(t.terminal, 0, R"(
  ≡  Datei  Edit  Fenster                         |
░░░ ┌─────────────────────────┐ ░░░░░░░░░░░░░░░░░░|
░░░ │ Öffnen...            F3 │ ░░░░░░░░░░░░░░░░░░|
░░░ │ Neu                     │ ░░░░░░░░░░░░░░░░░░|
░░░ │ Speichern            F2 │ ░░░░░░░░░░░░░░░░░░|
░░░ ├─────────────────────────┤ ░░░░░░░░░░░░░░░░░░|
░░░ │ Verzeichnis wechseln... │ ░░░░░░░░░░░░░░░░░░|
░░░ └─────────────────────────┘ ░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
)"));
        EXPECT_TRUE(AttrsAre(t.terminal, marks, 0, R"(
nnhnsSsssssnhnnnnnhnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
dddnnnnnnnnnnnnnnnnnnnnnnnnnnnnndddddddddddddddddd|
dddnnsSsssssssssssssssssssssssnn##dddddddddddddddd|
dddnnnhnnnnnnnnnnnnnnnnnnnnnnnnn##dddddddddddddddd|
dddnnnhnnnnnnnnnnnnnnnnnnnnnnnnn##dddddddddddddddd|
dddnnnnnnnnnnnnnnnnnnnnnnnnnnnnn##dddddddddddddddd|
dddnnnnnnhnnnnnnnnnnnnnnnnnnnnnn##dddddddddddddddd|
dddnnnnnnnnnnnnnnnnnnnnnnnnnnnnn##dddddddddddddddd|
ddddd#############################dddddddddddddddd|
)"));
    });
    t.Keys("<Esc><Esc>");
    t.Run();
    // Closed, the bar highlights nothing and the box has left no trace.
    EXPECT_TRUE(AttrsAre(t.terminal, marks, 0, R"(
nnhnnhnnnnnnhnnnnnhnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
dddddddddddddddddddddddddddddddddddddddddddddddddd|
)"));
    EXPECT_TRUE(ScreenIs(t.terminal, 1, R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
)"));
}

TEST(TMenuBar, KeysMoveThroughTheMenusAndChoose) {
    struct Case {
        const char* keys;
        std::vector<std::uint16_t> sent;
    };
    const Case cases[] = {
        {"<Alt-D><Enter>", {cmOpen}},
        {"<Alt-D><Down><Enter>", {cmNew}},
        {"<Alt-D><Down><Down><Down><Enter>", {cmChDir}}, // over the separator
        {"<Alt-E><Up><Enter>", {cmCopy}},                // round to the last entry
        {"<F10><Right><Down><Enter>", {cmOpen}},         // F10 only highlights the first title
        {"<F10><Left><Enter><Enter><Esc><Esc>", {}},     // Fenster: its entries are disabled
        {"<Alt-D><Left><Enter>", {cmAbout}},             // Left in a box opens the neighbour's box
        {"<Alt-D><Right><Enter>", {cmUndo}},
        {"<Alt-D><Esc><Right><Down><Enter>", {cmUndo}}, // Esc closes one level
        {"<Alt-D><Esc><Esc>", {}},
        {"<F10><Esc>", {}},
        {"<Alt-D>n", {cmNew}},
        {"<Alt-D>ö", {cmOpen}},                                 // umlaut hot letter
        {"<Alt-D>q<Enter>", {cmOpen}},                          // a letter of no entry changes nothing
        {"<F10>e<Enter>", {cmUndo}},                            // plain hot letter of a title
        {"<Alt-D><Alt-E><Enter>", {cmUndo}},                    // Alt with a title's letter inside a box
        {"<Alt- ><Enter>", {cmAbout}},                          // Alt-Space opens the ≡ menu
        {"<Alt-D><Down><Enter><Alt-D><Enter>", {cmNew, cmNew}}, // a box opens at the last choice
        {"<F3><Shift-Del><Ctrl-Ins>", {cmOpen, cmCut, cmCopy}}, // bound keys while closed
        {"<Alt-D><Shift-Del>", {cmCut}},                        // a bound key chooses while open
        {"<Alt-D><F2>", {cmSave}},                              // a status-line key closes the menu and runs
        {"<Alt-D><F10>", {}},                                   // F10 closes an open menu
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        MenuFixture t;
        t.Keys(c.keys);
        t.Run();
        EXPECT_EQ(t.app.commands, c.sent);
        EXPECT_EQ(t.Bar().current, nullptr) << "the menu is still open";
    }
}

TEST(TMenuBar, DisabledEntriesAreGreyedAndNeitherKeysNorHotLettersChooseThem) {
    MenuFixture t; // the window commands are disabled at start
    t.Keys("<F5><Alt-F><Enter>z");
    t.Then([&] {
        EXPECT_NE(t.Bar().current, nullptr) << "choosing a disabled entry closed the menu";
        EXPECT_TRUE(ScreenIs(t.terminal, 2, R"(
░░░░░░░░░░░░░░░░ │ Zoom           F5 │ ░░░░░░░░░░░|
)"));
        EXPECT_TRUE(AttrsAre(t.terminal, marks, 2, R"(
ddddddddddddddddnnxxxxxxxxxxxxxxxxxxxnn##ddddddddd|
ddddddddddddddddnngggggggggggggggggggnn##ddddddddd|
)"));
    });
    t.Keys("<Esc><Esc>");
    t.Then([] { TView::EnableCommand(cmZoom); });
    t.Keys("<F5><Alt-F>");
    t.Then([&] {
        EXPECT_TRUE(AttrsAre(t.terminal, marks, 2, R"(
ddddddddddddddddnnsSsssssssssssssssssnn##ddddddddd|
)"));
    });
    t.Keys("<Enter>");
    t.Run();
    EXPECT_EQ(t.app.commands, (std::vector<std::uint16_t>{cmZoom, cmZoom}));
}

TEST(TMenuBar, MouseOpensTitlesDragsAcrossThemAndChoosesOnRelease) {
    struct Case {
        const char* what;
        std::function<void(MenuFixture&)> script;
        std::vector<std::uint16_t> sent;
    };
    const Case cases[] = {
        {"click a title, then an entry",
         [](MenuFixture& t) {
             t.Click(dateiX, 0);
             t.Click(8, 3);
         },
         {cmNew}},
        {"press on a title, drag down, release on an entry",
         [](MenuFixture& t) {
             t.Press(dateiX, 0);
             t.DragTo(8, 2);
             t.DragTo(8, 4);
             t.Release(8, 4);
         },
         {cmSave}},
        {"drag across to the next title and down into its box",
         [](MenuFixture& t) {
             t.Press(dateiX, 0);
             t.DragTo(editX, 0);
             t.Then([&t] {
                 EXPECT_TRUE(
                     ScreenIs(t.terminal, 2, "\n░░░░░░░░░░ │ Rückgängig              │ ░░░░░░░░░░░|\n"));
             });
             t.DragTo(14, 4);
             t.Release(14, 4);
         },
         {cmCut}},
        {"click outside closes",
         [](MenuFixture& t) {
             t.Click(dateiX, 0);
             t.Click(40, 9);
         },
         {}},
        {"click on a separator or a disabled entry keeps the box open",
         [](MenuFixture& t) {
             t.Click(dateiX, 0);
             t.Click(8, 5);
             t.Click(fensterX, 0);
             t.Click(20, 2);
             t.Then([&t] { EXPECT_NE(t.Bar().current, nullptr); });
             t.Keys("<Esc><Esc>");
         },
         {}},
        {"click on the status line closes the menu and sends the item's command",
         [](MenuFixture& t) {
             t.Click(dateiX, 0);
             t.Click(13, 11);
         },
         {cmSave}},
        {"right and middle clicks do nothing",
         [](MenuFixture& t) {
             t.Click(dateiX, 0, mbRightButton);
             t.Click(dateiX, 0, mbMiddleButton);
             t.Click(dateiX, 0);
             t.Click(8, 3, mbRightButton);
             t.Click(40, 9, mbRightButton);
             t.Then([&t] { EXPECT_NE(t.Bar().current, nullptr); });
             t.Keys("<Esc><Esc>");
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuFixture t;
        c.script(t);
        t.Run();
        EXPECT_EQ(t.app.commands, c.sent);
        EXPECT_EQ(t.Bar().current, nullptr) << "the menu is still open";
    }
}

TEST(TMenuBar, HelpContextIsTheHighlightedEntrysWhileTheMenuIsOpen) {
    MenuFixture t;
    std::vector<std::uint16_t> seen;
    auto look = [&] { t.Then([&] { seen.push_back(t.app.GetHelpCtx()); }); };
    t.Keys("<Alt-D>");
    look(); // Öffnen
    t.Keys("<Down>");
    look(); // Neu
    t.Keys("<Esc>");
    look(); // the Datei title
    t.Keys("<Left>");
    look(); // the ≡ title
    t.Keys("<Esc>");
    look(); // closed
    t.Run();
    EXPECT_EQ(seen, (std::vector<std::uint16_t>{13, 14, 12, 10, hcNoContext}));
}

TEST(TMenuBar, AResizeWhileABoxIsOpenKeepsTheBoxOnTheScreenAndTheMenuWorking) {
    MenuFixture t;
    t.Keys("<Alt-E>");
    t.terminal.PushResize(30, 8);
    t.Then([&] {
        EXPECT_TRUE(ScreenIs(t.terminal, 0, R"(
  ≡  Datei  Edit  Fenster     |
░ ┌─────────────────────────┐ |
░ │ Rückgängig              │ |
░ ├─────────────────────────┤ |
░ │ Ausschneiden  Shift-Del │ |
░ │ Kopieren       Strg-Ins │ |
░ └─────────────────────────┘ |
 F1 Hilfe  F2 Speichern       |
)"));
    });
    t.terminal.PushResize(50, 12);
    t.Then([&] {
        EXPECT_TRUE(ScreenIs(t.terminal, 1, R"(
░░░░░░░░░░ ┌─────────────────────────┐ ░░░░░░░░░░░|
)"));
    });
    t.Keys("<Down><Enter>");
    t.Run();
    EXPECT_EQ(t.app.commands, std::vector<std::uint16_t>{cmCut});
}

// A box taller than the room below the bar stays under the bar and is cut off at the bottom,
// whether it opens on a small screen or the screen shrinks while it is open; the highlight stays
// on the entries in view (Up from the first goes to the last one seen).
TEST(TMenuBar, ABoxTooTallForTheScreenKeepsTheBarInView) {
    const std::string expected = R"(
  ≡  Datei  Edit  Fenster               |
░░░ ┌─────────────────────────┐ ░░░░░░░░|
░░░ │ Öffnen...            F3 │ ░░░░░░░░|
░░░ │ Neu                     │ ░░░░░░░░|
 F1 │ Speichern            F2 │ ü       |
)";
    for (bool resized : {false, true}) {
        SCOPED_TRACE(resized ? "resized while open" : "opened small");
        MenuFixture t(resized ? 50 : 40, resized ? 12 : 5);
        t.Keys("<Alt-D>");
        if (resized) t.terminal.PushResize(40, 5);
        t.Then([&] { EXPECT_TRUE(ScreenIs(t.terminal, 0, expected)); });
        t.Keys("<Up><Enter>");
        t.Run();
        EXPECT_EQ(t.app.commands, std::vector<std::uint16_t>{cmSave});
    }
}
