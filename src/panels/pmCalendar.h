#pragma once
// The calendar's own day arithmetic, valid for the years 2000 to 2099: a
// year divisible by 4 is a leap year, and days are counted from Saturday
// 1 January 2000.

#include <QtGlobal>

#include <array>

// One month shown as 6 weeks of 7 days: cell k is row k / 7, column k % 7,
// columns Sunday (0) to Saturday (6).
struct MonthGrid {
    static constexpr int kCells = 42;
    std::array<qint16, kCells> nYear {};
    std::array<qint16, kCells> nMonth {};
    std::array<qint16, kCells> nDay {};
};

bool pmIsLeapYear(int year);
// Days in `month` (1..12) of `year`; 0 for a month outside 1..12.
int pmDaysInMonth(int year, int month);

// 0 Sunday .. 6 Saturday. Years before 2000 count as 2000 and years after
// 2100 as 2100, so only 2000..2099 give real week days.
int pmGetDayOfWeek(int year, int month, int day);

// Fills the grid around the date: the date goes into cell day + w - 1, where
// w is the week day of the month's 1st, and the cells before and after it get
// the preceding and following dates. With day 1 the grid starts on the
// Sunday on or before the 1st.
void pmFillMonthGrid(int year, int month, int day, MonthGrid &grid);
