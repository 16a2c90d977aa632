#pragma once
// The calendar: one month at a time, weeks from Sunday, today marked; the month changes by
// keys, by the wheel and by the arrow marks beside the month name.
#include <functional>
#include <string_view>

#include "platform/ui/core/TWindow.h"

/// A day of the Gregorian calendar.
struct CalendarDate {
    int year = 1;
    int month = 1; ///< 1 .. 12
    int day = 1;   ///< 1 .. 31
    bool operator==(const CalendarDate&) const = default;
};

/// Where the calendar learns today's date.
using TodaySource = std::function<CalendarDate()>;

/// Today's date from the host's clock, in local time.
CalendarDate HostToday();
/// Number of days of the month (1 .. 12) in year.
int DaysInMonth(int year, int month);
/// Day of the week of a date, 0 for Sunday to 6 for Saturday.
int DayOfWeek(const CalendarDate& date);
/// The German name of the month 1 .. 12.
std::string_view MonthName(int month);

/// Mark at the left of the month line: back one month (◄).
constexpr std::uint8_t calPrevMark = 0x11;
/// Mark at the right of the month line: on one month (►).
constexpr std::uint8_t calNextMark = 0x10;
/// Years the calendar can show.
constexpr int calFirstYear = 1, calLastYear = 9999;

/// The month sheet: month line, weekday header and up to six weeks, 22 x 8 cells.
class TCalendarView : public TView {
public:
    /// A sheet over bounds showing the month of today.
    TCalendarView(const TRect& bounds, TodaySource aToday);

    int year;  ///< the year shown
    int month; ///< the month shown, 1 .. 12

    /// The month line with its marks, "So Mo Di Mi Do Fr Sa" and the days; today in colour 7.
    void Draw() override;
    /// PgUp, Up, Left and '-' go back a month, PgDn, Down, Right and '+' on; so do the marks
    /// and the wheel.
    void HandleEvent(TEvent& event) override;
    /// Moves the sheet by delta months, across years, within calFirstYear .. calLastYear.
    void ChangeMonth(int delta);

private:
    TodaySource today_;
};

class TCalendarWindow : public TWindow {
public:
    /// A cyan window of 24 x 10 cells titled "Kalender" at the point at; today comes from aToday.
    explicit TCalendarWindow(TPoint at = {1, 1}, TodaySource aToday = HostToday);

    TCalendarView* calendar; ///< the month sheet (a subview)
};
