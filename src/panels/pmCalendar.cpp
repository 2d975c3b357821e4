/*
 * Day arithmetic for the calendar grid. Month lengths come from two fixed tables chosen by the
 * leap rule. pmFillMonthGrid walks day by day out from one date, in both directions.
 */
#include "panels/pmCalendar.h"

namespace {

constexpr std::array<int, 12> kCommonYear { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
constexpr std::array<int, 12> kLeapYear { 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };

} // namespace

bool pmIsLeapYear(int year)
{
    return year % 4 == 0;
}

int pmDaysInMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    return (pmIsLeapYear(year) ? kLeapYear : kCommonYear)[size_t(month - 1)];
}

int pmGetDayOfWeek(int year, int month, int day)
{
    int days = 0;
    // Each year before `year` adds its length. For 2003 that is 366 + 365 + 365 = 1096 days. For 1
    // January 2001 the count is 366, and (366 + 6) % 7 = 1, a Monday.
    for (int y = 2001; y <= year && y <= 2100; ++y)
        days += pmIsLeapYear(y - 1) ? 366 : 365;
    for (int m = 1; m < month && m <= 12; ++m)
        days += pmDaysInMonth(year, m);
    days += day - 1;
    // 1 January 2000 was a Saturday; the result is kept in 0..6 even for a
    // day before it.
    return ((days + 6) % 7 + 7) % 7;
}

void pmFillMonthGrid(int year, int month, int day, MonthGrid &grid)
{
    const int first = pmGetDayOfWeek(year, month, 1);
    const int at = day + first - 1;
    // An impossible position, such as day 40, returns at once and leaves every cell as it was.
    if (at < 0 || at >= MonthGrid::kCells)
        return;

    int y = year, m = month, d = day;
    for (int k = at; k >= 0; --k) {
        grid.nYear[size_t(k)] = qint16(y);
        grid.nMonth[size_t(k)] = qint16(m);
        grid.nDay[size_t(k)] = qint16(d);
        if (--d < 1) {
            if (--m < 1) {
                m = 12;
                --y;
            }
            // Stepping back past a month's first day takes the previous month's length. For
            // February 2024, whose 1st is a Thursday (cell 4), cells 3 down to 0 get 31 down to 28
            // January.
            d = pmDaysInMonth(y, m);
        }
    }
    y = year, m = month, d = day;
    for (int k = at + 1; k < MonthGrid::kCells; ++k) {
        if (++d > pmDaysInMonth(y, m)) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
        grid.nYear[size_t(k)] = qint16(y);
        grid.nMonth[size_t(k)] = qint16(m);
        grid.nDay[size_t(k)] = qint16(d);
    }
}
