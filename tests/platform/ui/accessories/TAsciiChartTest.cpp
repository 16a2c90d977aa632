/*
 * Runs the chart window on a 36 x 14 headless terminal and checks that the table's selection, the
 * information line and the terminal cursor agree on one byte. The interactive tests first queue
 * keys or mouse actions, which Run then plays; Then places a check between two queued steps.
 * Expected positions are worked out from the byte value, with 32 bytes to a row.
 */
#include "platform/ui/accessories/TAsciiChart.h"

#include <gtest/gtest.h>

#include "AccessoryTestSupport.h"

using namespace accessory_test;
using testing_support::ScreenIs;

namespace {

// Screen cell of byte ch in a chart whose top left corner is at screen point (0, 1).
TPoint CellOf(int ch) {
    // The frame takes the first column and row, hence the offsets 1 and 2: byte 0x41 is 65, so it
    // lies at column 1 + 65 % 32 = 2 and row 2 + 65 / 32 = 4.
    return {1 + ch % asciiColumns, 2 + ch / asciiColumns};
}

// The information line of that chart.
std::string InfoLine(const term::HeadlessTerminal& terminal) {
    // The title frame is row 1, the eight table rows are 2 to 9 and row 10 is blank, which puts
    // the information on row 11.
    return terminal.Row(11);
}

} // namespace

TEST(TAsciiChart, ShowsEveryByteAsItsGlyph) {
    AccessoryApp t(36, 14);
    t.Open(new TAsciiChart(TPoint{0, 0}));
    t.Run();
    // Byte 0 shows blank and byte 255 as the no-break space it stands for.
    EXPECT_TRUE(ScreenIs(t.terminal, 1,
                         R"(
╔═[■]════ ASCII Tabelle ═════════╗░░|
║ ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼║░░|
║ !"#$%&'()*+,-./0123456789:;<=>?║░░|
║@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_║░░|
║`abcdefghijklmnopqrstuvwxyz{|}~⌂║░░|
║ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ║░░|
║áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐║░░|
║└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀║░░|
)"
                         "║αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0║░░|\n"
                         R"(║                                ║░░|
║Zeichen:   Dezimal:   0 Hex: 00 ║░░|
╚════════════════════════════════╝░░|
)"));
    EXPECT_EQ(t.terminal.CharAt(1, 2), text::Cp437ToUnicode(0x00));
    EXPECT_EQ(t.terminal.Cursor().x, 1);
    EXPECT_EQ(t.terminal.Cursor().y, 2);
    EXPECT_NE(t.terminal.Cursor().shape, term::CursorShape::Hidden);
}

TEST(TAsciiChart, InformationLineFormat) {
    struct Case {
        std::uint8_t ch;
        // Holds the byte itself, not its glyph. The entry for byte 0 passes the length 33, since a
        // plain literal would end at the \0. The window is 32 columns wide inside, so the last
        // space does not show.
        std::string line;
    } cases[] = {
        {0x41, "Zeichen: A Dezimal:  65 Hex: 41  "},
        {0x84, "Zeichen: \x84 Dezimal: 132 Hex: 84  "},
        {0x07, "Zeichen: \x07 Dezimal:   7 Hex: 07  "},
        {0xAF, "Zeichen: \xAF Dezimal: 175 Hex: AF  "},
        {0x00, std::string("Zeichen: \0 Dezimal:   0 Hex: 00  ", 33)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsciiReportLine(c.ch), c.line) << int(c.ch);
}

// Left and Right run on across row ends (31 to 32 and back) but stop at bytes 0 and 255. PgUp and
// PgDn keep the column, and a typed character jumps to its byte in the code page, as ä does to
// 0x84.
TEST(TAsciiChart, KeysMoveTheCursor) {
    struct Case {
        const char* keys;
        int ch;
    } cases[] = {
        {"<Down><Down><Right>", 0x41},
        {"<Left>", 0},
        {"<Up>", 0},
        {"<Right><Right><Left>", 1},
        {"<End>", 31},
        {"<End><Right>", 32},
        {"<Down><Left>", 31},
        {"<Down><Right><Home>", 32},
        {"<PgDn>", 224},
        {"<Right><PgDn><PgUp>", 1},
        {"<Ctrl-End>", 255},
        {"<Ctrl-End><Right>", 255},
        {"<Ctrl-End><Down>", 255},
        {"<Ctrl-End><Ctrl-Home>", 0},
        {"ä", 0x84},
        {"A<Down>", 0x61},
    };
    for (const auto& c : cases) {
        AccessoryApp t(36, 14);
        auto* chart = t.Open(new TAsciiChart(TPoint{0, 0}));
        t.Keys(c.keys);
        t.Run();
        EXPECT_EQ(chart->table->Selected(), c.ch) << c.keys;
        EXPECT_EQ(chart->report->asciiChar, c.ch) << c.keys;
        TPoint cell = CellOf(c.ch);
        EXPECT_EQ(t.terminal.Cursor().x, cell.x) << c.keys;
        EXPECT_EQ(t.terminal.Cursor().y, cell.y) << c.keys;
    }
}

TEST(TAsciiChart, InformationLineFollowsTheCursor) {
    AccessoryApp t(36, 14);
    t.Open(new TAsciiChart(TPoint{0, 0}));
    t.Keys("<Down><Down><Right>");
    t.Then([&] { EXPECT_EQ(InfoLine(t.terminal), "║Zeichen: A Dezimal:  65 Hex: 41 ║░░"); });
    TPoint umlaut = CellOf(0x84);
    t.Click(umlaut.x, umlaut.y);
    t.Run();
    EXPECT_EQ(InfoLine(t.terminal), "║Zeichen: ä Dezimal: 132 Hex: 84 ║░░");
}

TEST(TAsciiChart, MouseDragMovesTheCursorAndStaysInTheTable) {
    AccessoryApp t(36, 14);
    auto* chart = t.Open(new TAsciiChart(TPoint{0, 0}));
    TPoint from = CellOf(0x41);
    t.Mouse(term::MouseAction::Press, from.x, from.y, mbLeftButton);
    // Three columns right and one row down adds 3 + 32 to 0x41, which gives 0x64.
    t.Mouse(term::MouseAction::Move, from.x + 3, from.y + 1, mbLeftButton);
    t.Then([&] { EXPECT_EQ(chart->table->Selected(), 0x64); });
    // Past the right edge and below the table, the cursor keeps to the last column and row.
    t.Mouse(term::MouseAction::Move, 35, 13, mbLeftButton);
    t.Mouse(term::MouseAction::Release, 35, 13, 0);
    t.Run();
    EXPECT_EQ(chart->table->Selected(), 0xFF);
    EXPECT_EQ(InfoLine(t.terminal), "║Zeichen: \u00A0 Dezimal: 255 Hex: FF ║░░");
}

TEST(TAsciiChart, RightClicksDoNothing) {
    AccessoryApp t(36, 14);
    auto* chart = t.Open(new TAsciiChart(TPoint{0, 0}));
    TPoint cell = CellOf(0x84);
    t.Click(cell.x, cell.y, mbRightButton);
    // The right button held together with the left must not select either.
    t.Click(cell.x, cell.y, mbRightButton | mbLeftButton);
    t.Run();
    EXPECT_EQ(chart->table->Selected(), 0);
    EXPECT_EQ(InfoLine(t.terminal), "║Zeichen:   Dezimal:   0 Hex: 00 ║░░");
}
