/*
 * Tests the month calendar window with a supplied date in place of the clock, so the expected
 * pictures hold on any day. The window gets a TodaySource, a function that returns the current
 * date, and opens on that date's month; keys, wheel and clicks on the two marks then turn the
 * months. Most tests read only the month line, while those about today's mark read the colours,
 * since the text does not show it.
 */
#include "platform/ui/accessories/TCalendarWindow.h"

#include <gtest/gtest.h>

#include "AccessoryTestSupport.h"

using namespace accessory_test;
using testing_support::AttrsAre;
using testing_support::ScreenIs;

namespace {

// The date is captured by value, so the source does not depend on the argument after the call.
TodaySource Fixed(CalendarDate date) {
    return [date] { return date; };
}

// The month line of a calendar window whose top left corner is at screen row 1.
std::string MonthLine(const term::HeadlessTerminal& terminal) {
    // Row 1 is the top of the frame, so the month stands in row 2.
    return terminal.Row(2);
}

} // namespace

TEST(TCalendarWindow, ShowsTheMonthOfTodayWithTodayMarked) {
    AccessoryApp t(26, 12);
    t.Open(new TCalendarWindow(TPoint{1, 0}, Fixed({2026, 12, 15})));
    t.Run();
    EXPECT_TRUE(ScreenIs(t.terminal, 1, R"(
░╔═[■]══ Kalender ══════╗░|
░║◄   Dezember 2026    ►║░|
░║ So Mo Di Mi Do Fr Sa ║░|
░║        1  2  3  4  5 ║░|
░║  6  7  8  9 10 11 12 ║░|
░║ 13 14 15 16 17 18 19 ║░|
░║ 20 21 22 23 24 25 26 ║░|
░║ 27 28 29 30 31       ║░|
░║                      ║░|
░╚══════════════════════╝░|
)"));
    // d: desktop, f: active frame, i: frame icon, t: normal text, h: today, s: shadow.
    std::map<std::uint8_t, char> marks{{0x71, 'd'}, {0x08, 's'}, {0x3F, 'f'},
                                       {0x3A, 'i'}, {0x3E, 't'}, {0x21, 'h'}};
    // Today's mark covers just the two digits of the 15, columns 9 and 10 of the third week, and
    // not the blanks around them.
    EXPECT_TRUE(AttrsAre(t.terminal, marks, 1, R"(
dfffiffffffffffffffffffffd|
dfttttttttttttttttttttttfs|
dfttttttttttttttttttttttfs|
dfttttttttttttttttttttttfs|
dfttttttttttttttttttttttfs|
dfttttttthhtttttttttttttfs|
dfttttttttttttttttttttttfs|
dfttttttttttttttttttttttfs|
dfttttttttttttttttttttttfs|
dffffffffffffffffffffffffs|
)"));
}

TEST(TCalendarWindow, NextMonthAcrossTheYearHasNoMark) {
    AccessoryApp t(26, 12);
    // January has a 15th too, so a mark that went by the day alone would show up here. January
    // 2027 also fills all six week rows, as it begins on a Friday and its 31st is a Sunday.
    t.Open(new TCalendarWindow(TPoint{1, 0}, Fixed({2026, 12, 15})));
    t.Keys("<PgDn>");
    t.Run();
    EXPECT_TRUE(ScreenIs(t.terminal, 2, R"(
░║◄    Januar 2027     ►║░|
░║ So Mo Di Mi Do Fr Sa ║░|
░║                 1  2 ║░|
░║  3  4  5  6  7  8  9 ║░|
░║ 10 11 12 13 14 15 16 ║░|
░║ 17 18 19 20 21 22 23 ║░|
░║ 24 25 26 27 28 29 30 ║░|
░║ 31                   ║░|
)"));
    // Rows 4 to 9 are the six weeks and columns 2 to 23 the inside of the frame, so a mark on any
    // day would be found.
    for (int y = 4; y < 10; ++y)
        for (int x = 2; x < 24; ++x)
            EXPECT_EQ(t.terminal.AttrAt(x, y), 0x3E) << x << "," << y;
}

TEST(TCalendarWindow, KeysWheelAndMarksChangeTheMonth) {
    // Twelve plus signs lead from March 2026 to March 2027. At the ends of the range, December
    // 9999 and January of the year 1, the month stays as it is. The marks are one cell wide, at
    // columns 2 and 23 of row 2, so a click at column 3 already misses the left one.
    struct Case {
        const char* what;
        CalendarDate today;
        const char* keys;
        std::vector<TPoint> clicks;
        const char* shows;
    } cases[] = {
        {"PgDn into the next year", {2026, 12, 15}, "<PgDn>", {}, "◄    Januar 2027     ►"},
        {"plus", {2026, 12, 15}, "+", {}, "◄    Januar 2027     ►"},
        {"right", {2026, 12, 15}, "<Right>", {}, "◄    Januar 2027     ►"},
        {"down", {2026, 12, 15}, "<Down>", {}, "◄    Januar 2027     ►"},
        {"PgUp", {2026, 12, 15}, "<PgUp>", {}, "◄   November 2026    ►"},
        {"minus", {2026, 12, 15}, "-", {}, "◄   November 2026    ►"},
        {"left", {2026, 12, 15}, "<Left>", {}, "◄   November 2026    ►"},
        {"up", {2026, 12, 15}, "<Up>", {}, "◄   November 2026    ►"},
        {"PgUp into the year before", {2027, 1, 1}, "<PgUp>", {}, "◄   Dezember 2026    ►"},
        {"a year on", {2026, 3, 1}, "++++++++++++", {}, "◄     März 2027      ►"},
        {"there and back", {2026, 12, 15}, "<PgDn><PgDn><PgUp><PgUp>", {}, "◄   Dezember 2026    ►"},
        {"other keys leave it", {2026, 12, 15}, "x<Home><Enter>", {}, "◄   Dezember 2026    ►"},
        {"no month after 9999", {9999, 12, 31}, "<PgDn>", {}, "◄   Dezember 9999    ►"},
        {"no month before the year 1", {1, 1, 1}, "<PgUp>", {}, "◄      Januar 1      ►"},
        {"click on the left mark", {2026, 12, 15}, "", {{2, 2}}, "◄   November 2026    ►"},
        {"click on the right mark", {2026, 12, 15}, "", {{23, 2}}, "◄    Januar 2027     ►"},
        {"click on the month name", {2026, 12, 15}, "", {{10, 2}, {3, 2}}, "◄   Dezember 2026    ►"},
    };
    for (const auto& c : cases) {
        AccessoryApp t(26, 12);
        // Every case opens its own window, so it starts from the month of its own date and not
        // from where the last case ended.
        t.Open(new TCalendarWindow(TPoint{1, 0}, Fixed(c.today)));
        t.Keys(c.keys);
        for (TPoint click : c.clicks)
            t.Click(click.x, click.y);
        t.Run();
        EXPECT_EQ(MonthLine(t.terminal), "░║" + std::string(c.shows) + "║░") << c.what;
    }
}

TEST(TCalendarWindow, WheelTurnsTheMonths) {
    AccessoryApp t(26, 12);
    t.Open(new TCalendarWindow(TPoint{1, 0}, Fixed({2026, 12, 15})));
    // Two steps down and one up leave the calendar one month on, which also shows that down goes
    // forward.
    t.Mouse(term::MouseAction::WheelDown, 10, 5, 0);
    t.Mouse(term::MouseAction::WheelDown, 10, 5, 0);
    t.Mouse(term::MouseAction::WheelUp, 10, 5, 0);
    t.Run();
    EXPECT_EQ(MonthLine(t.terminal), "░║◄    Januar 2027     ►║░");
}

TEST(TCalendarWindow, RightClicksOnTheMarksDoNothing) {
    AccessoryApp t(26, 12);
    t.Open(new TCalendarWindow(TPoint{1, 0}, Fixed({2026, 12, 15})));
    t.Click(2, 2, mbRightButton);
    // The left button does turn the month at this cell, but not while the right one is held with
    // it.
    t.Click(23, 2, mbRightButton | mbLeftButton);
    t.Run();
    EXPECT_EQ(MonthLine(t.terminal), "░║◄   Dezember 2026    ►║░");
}

TEST(TCalendarWindow, TheMarkFollowsTodayWhenTheDateChanges) {
    AccessoryApp t(26, 12);
    CalendarDate today{2026, 12, 31};
    // The source captures the variable by reference, so the new date set in the callback below
    // reaches the open window. The window itself still shows December then, and PgDn brings up the
    // month with the new day.
    t.Open(new TCalendarWindow(TPoint{1, 0}, [&today] { return today; }));
    t.Then([&] { today = {2027, 1, 1}; });
    t.Keys("<PgDn>");
    t.Run();
    // 1 January 2027 is a Friday: the sixth column, in the first week.
    EXPECT_EQ(t.terminal.AttrAt(18, 4), 0x21);
    // A day takes three cells with its digits in the last two, so the sixth column has them at 3 +
    // 5 * 3 = 18 and 19. A day of one digit is marked in both cells, the blank one included.
    EXPECT_EQ(t.terminal.AttrAt(19, 4), 0x21);
}
