/*
 * Draws one month as a sheet and moves between months by keys, mouse and wheel. The date
 * arithmetic rests on std::chrono, while today's date comes from a replaceable function, by
 * default the host's local clock. The shown year and month are the view's whole position: input
 * becomes a step of one month, ChangeMonth applies it within the allowed years and redraws, and
 * Draw works out the layout afresh each time.
 */
#include "platform/ui/accessories/TCalendarWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/text/GermanText.h"

namespace {

// The ä must become a single CP437 byte: the title is centred by its byte count, which has to
// equal its number of cells.
const std::string monthNames[12] = {"Januar",  "Februar",  text::Cp437Text("März"),
                                    "April",   "Mai",      "Juni",
                                    "Juli",    "August",   "September",
                                    "Oktober", "November", "Dezember"};
constexpr std::string_view weekdayHeader = "So Mo Di Mi Do Fr Sa";

std::chrono::year_month_day ToChrono(const CalendarDate& date) {
    return std::chrono::year{date.year} / std::chrono::month{static_cast<unsigned>(date.month)} /
           std::chrono::day{static_cast<unsigned>(date.day)};
}

} // namespace

CalendarDate HostToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int DaysInMonth(int year, int month) {
    // The last day follows the leap-year rule: February has 29 days in 2024 and 28 in 2023.
    auto last =
        std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last;
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int DayOfWeek(const CalendarDate& date) {
    return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{ToChrono(date)}}.c_encoding());
}

std::string_view MonthName(int month) {
    // A month outside 1 to 12 gives an empty view instead of reading past the array.
    return month >= 1 && month <= 12 ? monthNames[month - 1] : std::string_view();
}

TCalendarView::TCalendarView(const TRect& bounds, TodaySource aToday)
    : TView(bounds), today_(std::move(aToday)) {
    options |= ofSelectable | ofFirstClick;
    eventMask |= evMouseWheel;
    // The source is called here and at every drawing, so it must hold a function. The parameter
    // has been moved from by now; only the member may be used.
    CalendarDate now = today_();
    year = std::clamp(now.year, calFirstYear, calLastYear);
    month = std::clamp(now.month, 1, 12);
}

void TCalendarView::Draw() {
    auto normal = MapColor(6);
    auto marked = MapColor(7);
    TDrawBuffer b;

    std::string title = std::string(MonthName(month)) + " " + std::to_string(year);
    b.MoveChar(0, ' ', normal, size.x);
    b.PutChar(0, calPrevMark);
    b.PutChar(size.x - 1, calNextMark);
    // In 22 columns "Mai 2024" starts at (22 - 8) / 2 = 7.
    b.MoveStr((size.x - static_cast<int>(title.size())) / 2, title, 0);
    WriteLine(0, 0, size.x, 1, b);

    b.MoveChar(0, ' ', normal, size.x);
    b.MoveStr(1, weekdayHeader, 0);
    WriteLine(0, 1, size.x, 1, b);

    // Asked at every drawing, so the mark moves on when the program runs past midnight.
    CalendarDate now = today_();
    int days = DaysInMonth(year, month);
    // Starts at the Sunday on or before the 1st. March 2024 begins on a Friday (5), so day runs
    // from -4 and the first five cells stay blank.
    int day = 1 - DayOfWeek({year, month, 1});
    // Six weeks always suffice: at most 6 blank cells and 31 days make 37 of 42. Unused weeks are
    // still written, which erases the days of the month shown before.
    for (int week = 0; week < 6; ++week) {
        b.MoveChar(0, ' ', normal, size.x);
        for (int weekday = 0; weekday < 7; ++weekday, ++day) {
            if (day < 1 || day > days) continue;
            char number[12];
            std::snprintf(number, sizeof number, "%2d", day);
            bool isToday = now == CalendarDate{year, month, day};
            // Three columns per day, in line with the header: Friday lands in column 1 + 3 * 5 =
            // 16, under "Fr".
            b.MoveStr(1 + 3 * weekday, number, isToday ? marked : normal);
        }
        WriteLine(0, 2 + week, size.x, 1, b);
    }
}

void TCalendarView::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    int delta = 0;
    switch (event.what) {
    case evKeyDown:
        switch (event.keyDown.keyCode) {
        case kbPgUp:
        case kbUp:
        case kbLeft:
            delta = -1;
            break;
        case kbPgDn:
        case kbDown:
        case kbRight:
            delta = 1;
            break;
        default:
            if (event.keyDown.controlKeyState & (kbAltShift | kbCtrlShift)) break;
            if (event.keyDown.CharCode() == '-') delta = -1;
            if (event.keyDown.CharCode() == '+') delta = 1;
            break;
        }
        // Keys without a meaning here return uncleared, whereas a click beside the marks is
        // cleared below without changing the month.
        if (delta == 0) return;
        break;
    case evMouseDown: {
        TPoint at = MakeLocal(event.mouse.where);
        if (at.y == 0 && at.x == 0) delta = -1;
        if (at.y == 0 && at.x == size.x - 1) delta = 1;
        break;
    }
    case evMouseWheel:
        delta = event.mouse.wheel == mwUp ? -1 : 1;
        break;
    default:
        return;
    }
    if (delta != 0) ChangeMonth(delta);
    ClearEvent(event);
}

void TCalendarView::ChangeMonth(int delta) {
    // Counting in months makes the year carry over by itself: December 2024 is 2024 * 12 + 11 =
    // 24299, one more is 24300, which splits into 2025 and month 1. Steps past either end stop at
    // January of year 1 or December 9999.
    int index = std::clamp(year * 12 + (month - 1) + delta, calFirstYear * 12, calLastYear * 12 + 11);
    year = index / 12;
    month = index % 12 + 1;
    DrawView();
}

TCalendarWindow::TCalendarWindow(TPoint at, TodaySource aToday)
    : TWindow(TRect(at.x, at.y, at.x + 24, at.y + 10), "Kalender", wnNoNumber) {
    flags = wfMove | wfClose;
    palette = wpCyanWindow;
    // The sheet fills the 22 x 8 cells inside the frame.
    calendar = new TCalendarView(TRect(1, 1, 23, 9), std::move(aToday));
    Insert(calendar);
}
