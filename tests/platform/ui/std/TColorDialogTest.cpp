/*
 * Runs the colour dialog over small palettes with known bytes and follows one attribute from the
 * palette entry through the selectors and the sample back into the data record. Group and item
 * keys decide which entry is being edited, and the selectors then change only that entry. Most
 * tests script the input before Exec and look at screen attributes while the dialog is open, while
 * the returned palette is read after it closes. The monochrome test swaps the application palette,
 * which is shared state, before it builds its dialog.
 */
#include "platform/ui/std/TColorDialog.h"
#include "platform/text/GermanText.h"

#include <gtest/gtest.h>

#include "StdTestSupport.h"
#include "platform/ui/core/TProgram.h"

using namespace std_test;
using testing_support::ScreenIs;

namespace {

// Entry n holds n, so every entry is told apart by its value; entry 9 has the blink bit set.
TPalette NumberedPalette() {
    // Twelve entries are more than the groups name, so the tests also see whether entries no item
    // refers to come back unchanged.
    std::string entries;
    for (int n = 1; n <= 12; ++n)
        entries.push_back(static_cast<char>(n));
    // The string counts from 0, so this is entry 9. C9h is the blink bit 80h, background 4 and
    // foreground 9.
    entries[8] = static_cast<char>(0xC9);
    return TPalette(entries);
}

// The number beside an item is its palette entry, counted from 1. The jump from 4 to 8 shows that
// the entry comes from this number and not from the item's place in the lists.
std::vector<TColorGroup> Groups() {
    return {{"Desktop", {{"Farbe", 1}}},
            {text::Cp437Text("Menüs"), {{"Normal", 2}, {"Inaktiv", 3}, {"Kurztaste", 4}}},
            {"Fenster", {{"Rahmen", 8}, {"Blinkend", 9}}}};
}

// Screen places of the dialog centred on 80 x 25.
constexpr int foreX = 53, foreY = 6, backX = 53, backY = 12, sampleX = 53, sampleY = 15;

// GetData writes as many bytes as DataSize gives, so the buffer must have that size beforehand.
std::vector<std::uint8_t> Data(TColorDialog& dialog) {
    std::vector<std::uint8_t> data(dialog.DataSize());
    dialog.GetData(data.data());
    return data;
}

// The monochrome choice appears only while the application palette is the monochrome one (set
// after the application chose its own).
struct MonochromeScreen {
    // The destructor puts the colour palette back even when an ASSERT leaves the test early, so
    // later tests do not inherit the monochrome one.
    MonochromeScreen() { TProgram::AppPalette = apMonochrome; }
    ~MonochromeScreen() { TProgram::AppPalette = apColor; }
};

} // namespace

TEST(TColorDialog, ShowsGroupsItemsSelectorsAndTheSampleInTheEntrysColour) {
    StdFixture t;
    TColorDialog dialog(NumberedPalette(), Groups());
    t.Then([&] {
        EXPECT_TRUE(ScreenIs(t.terminal, 3, R"(
░░░░░░░░╔═[■]═══════════════════════ Farben ═══════════════════════════╗░░░░░░░░|
░░░░░░░░║                                                              ║░░░░░░░░|
░░░░░░░░║  Gruppe            Bereich                 Vordergrd.        ║░░░░░░░░|
░░░░░░░░║   Desktop       ▲   Farbe               ▲  ████◘███████      ║░░░░░░░░|
░░░░░░░░║   Menüs         ■                       ▓  ████████████      ║░░░░░░░░|
░░░░░░░░║   Fenster       ▒                       ▓  ████████████      ║░░░░░░░░|
░░░░░░░░║                 ▒                       ▓  ████████████      ║░░░░░░░░|
░░░░░░░░║                 ▒                       ▓                    ║░░░░░░░░|
░░░░░░░░║                 ▒                       ▓  Hintergrd.        ║░░░░░░░░|
░░░░░░░░║                 ▒                       ▓  █◘██████████      ║░░░░░░░░|
░░░░░░░░║                 ▒                       ▓  ████████████      ║░░░░░░░░|
░░░░░░░░║                 ▒                       ▓                    ║░░░░░░░░|
░░░░░░░░║                 ▒                       ▓  Text Text Text    ║░░░░░░░░|
░░░░░░░░║                 ▒                       ▓  Text Text Text    ║░░░░░░░░|
░░░░░░░░║                 ▼                       ▼                    ║░░░░░░░░|
░░░░░░░░║                                           OK   ▄  Abbruch ▄  ║░░░░░░░░|
░░░░░░░░║                                         ▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀  ║░░░░░░░░|
░░░░░░░░╚══════════════════════════════════════════════════════════════╝░░░░░░░░|
)"));
        // Entry 1 holds 01h: blue on black in the sample; each field shows its own colour.
        EXPECT_EQ(t.terminal.AttrAt(sampleX, sampleY), 0x01);
        // Each colour fills three columns, four colours to a row. The first column of the second
        // row is therefore colour 1 * 4 + 0 = 4, and column 9 of the second background row is 1 *
        // 4 + 9 / 3 = 7.
        EXPECT_EQ(t.terminal.AttrAt(foreX, foreY + 1), 0x04);
        EXPECT_EQ(t.terminal.AttrAt(backX + 9, backY + 1), 0x07);
    });
    t.Keys("<Esc>");
    EXPECT_EQ(t.Exec(&dialog), cmCancel);
}

TEST(TColorDialog, KeysMoveThroughGroupsAndItemsAndTheSelectorsFollowTheEntry) {
    struct Case {
        const char* keys;
        std::uint8_t index;
    };
    // In the third case Down reaches Menüs, whose first item is entry 2, Tab goes to the items and
    // two more Downs reach Kurztaste, entry 4. In the last case Inaktiv, entry 3, is focused, the
    // group is left for Desktop, and coming back finds entry 3 again, not 2.
    const Case cases[] = {
        {"", 1},
        {"<Down>", 2},
        {"<Down><Tab><Down><Down>", 4},
        {"<Down><Down><Alt-B><Down>", 9},
        {"<End><Down>", 8}, // past the last group nothing moves
        // Each group keeps the item last focused in it.
        {"<Down><Tab><Down><Alt-G><Up><Down>", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        StdFixture t;
        TColorDialog dialog(NumberedPalette(), Groups());
        t.Keys(c.keys);
        t.Then([&] {
            EXPECT_EQ(dialog.CurrentIndex(), c.index);
            // Indexing a palette counts from 1, unlike the string from Bytes(), which is why the
            // selector test below subtracts one.
            std::uint8_t attr = NumberedPalette()[c.index];
            EXPECT_EQ(dialog.forSel->color, attr & 0x0F);
            // The background selector knows only eight colours, so the blink bit is masked off:
            // C9h gives 4, not 0Ch. The sample still shows the attribute whole.
            EXPECT_EQ(dialog.bakSel->color, (attr >> 4) & 0x07);
            EXPECT_EQ(t.terminal.AttrAt(sampleX, sampleY), attr);
        });
        t.Keys("<Esc>");
        t.Exec(&dialog);
    }
}

TEST(TColorDialog, TheSelectorsChangeTheSampleAndTheEntryOfTheFocusedItemOnly) {
    struct Case {
        const char* what;
        std::function<void(StdFixture&)> script;
        std::uint8_t index;
        std::uint8_t attr;
    };
    // Right and Left move by one colour, Down by a row of four. From 01h, Right and Down give
    // foreground 1 + 1 + 4 = 6, while two Lefts go over 0 round to 15. In the background, Down and
    // Right give 0 + 4 + 1 = 5, hence 51h. The last case starts from C9h: background 4 becomes 5
    // while foreground 9 and the blink bit stay, which makes D9h.
    const Case cases[] = {
        {"foreground by keys", [](StdFixture& t) { t.Keys("<Alt-V><Right><Down>"); }, 1, 0x06},
        {"foreground wraps", [](StdFixture& t) { t.Keys("<Alt-V><Left><Left>"); }, 1, 0x0F},
        {"background by keys", [](StdFixture& t) { t.Keys("<Alt-H><Down><Right>"); }, 1, 0x51},
        {"foreground by a click", [](StdFixture& t) { t.Click(foreX + 10, foreY + 3); }, 1, 0x0F},
        {"background by a drag",
         [](StdFixture& t) {
             // The press takes colour 0 and the move, with the button still down, goes to column 6
             // / 3 = 2 of the second row. That is colour 4 + 2 = 6, so the entry ends as 61h.
             t.Mouse(term::MouseAction::Press, backX, backY, mbLeftButton);
             t.Mouse(term::MouseAction::Move, backX + 6, backY + 1, mbLeftButton);
             t.Mouse(term::MouseAction::Release, backX + 6, backY + 1, 0);
         },
         1, 0x61},
        {"a right click chooses nothing",
         [](StdFixture& t) { t.Click(foreX + 10, foreY + 3, mbRightButton); }, 1, 0x01},
        {"the blink bit stays", [](StdFixture& t) { t.Keys("<End><Tab><Down><Alt-H><Right>"); }, 9, 0xD9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StdFixture t;
        TColorDialog dialog(NumberedPalette(), Groups());
        c.script(t);
        // This is the last letter of the sample's second row, so the new colour must have reached
        // more than its first cell.
        t.Then([&] { EXPECT_EQ(t.terminal.AttrAt(sampleX + 13, sampleY + 1), c.attr); });
        t.Keys("<Enter>");
        EXPECT_EQ(t.Exec(&dialog), cmOK);
        const TPalette before = NumberedPalette();
        // The whole palette is compared, with one byte changed, so a selector that wrote to any
        // other entry would show up here.
        std::vector<std::uint8_t> expected(before.Bytes().begin(), before.Bytes().end());
        expected[c.index - 1u] = c.attr;
        EXPECT_EQ(Data(dialog), expected);
    }
}

TEST(TColorDialog, SetDataReplacesTheWholePaletteAndShowsTheFocusedEntry) {
    StdFixture t;
    TColorDialog dialog(TPalette(std::string(12, '\0')), Groups());
    EXPECT_EQ(dialog.DataSize(), 12u);
    std::string entries(NumberedPalette().Bytes());
    // 4Eh splits into background 4 and foreground 0Eh. Entry 1 is the focused one from the start,
    // so both selectors must follow SetData even though the dialog is not running.
    entries[0] = 0x4E;
    dialog.SetData(entries.data());
    EXPECT_EQ(dialog.forSel->color, 0x0E);
    EXPECT_EQ(dialog.bakSel->color, 0x04);
    EXPECT_EQ(Data(dialog), std::vector<std::uint8_t>(entries.begin(), entries.end()));
}

TEST(TColorDialog, OnAMonochromeScreenOffersTheFourAttributesInstead) {
    StdFixture t;
    // Has to stand between the application, which sets its own palette, and the dialog, which
    // chooses its controls when it is built.
    MonochromeScreen mono;
    TColorDialog dialog(TPalette(std::string("\x07\x0F\x01\x70", 4)), Groups());
    ASSERT_EQ(dialog.forSel, nullptr);
    ASSERT_EQ(dialog.bakSel, nullptr);
    // Leads to Kurztaste, entry 4, the last one in this shorter palette. The items of Fenster name
    // entries 8 and 9, so the keys stay out of that group.
    t.Keys("<Down><Tab><Down><Down>");
    t.Then([&] {
        EXPECT_TRUE(ScreenIs(t.terminal, 5, R"(
░░░░░░░░║  Gruppe            Bereich                Farbe              ║░░░░░░░░|
░░░░░░░░║   Desktop       ▲   Normal              ▲  ( ) Normal        ║░░░░░░░░|
░░░░░░░░║   Menüs         ▒   Inaktiv             ▒  ( ) Hervorgehoben ║░░░░░░░░|
░░░░░░░░║   Fenster       ▒   Kurztaste           ▒  ( ) Unterstrichen ║░░░░░░░░|
░░░░░░░░║                 ▒                       ▒  (•) Invers        ║░░░░░░░░|
)"));
    });
    // Entry 4 holds Invers; choosing Hervorgehoben writes 0Fh.
    t.Keys("<Alt-F><Up><Up>");
    t.Then([&] { EXPECT_EQ(t.terminal.AttrAt(sampleX, sampleY), 0x0F); });
    t.Keys("<Enter>");
    EXPECT_EQ(t.Exec(&dialog), cmOK);
    // Only the fourth byte differs from the palette passed in: 70h has become 0Fh.
    EXPECT_EQ(Data(dialog), (std::vector<std::uint8_t>{0x07, 0x0F, 0x01, 0x0F}));
}
