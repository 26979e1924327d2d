// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Day numbers, clock values and durations.
//   Day number: days since 28 December 1800 (1 January 1801 is day 4); 0 = no date.
//   Clock value: hundredths of a second after midnight plus one; 0 = no time.
//   Duration: plain hundredths of a second.

#include <cstdint>

namespace mibrox {

using DayNumber = std::int32_t;
using ClockValue = std::int32_t;
using Hundredths = std::int32_t;

inline constexpr Hundredths kDayHundredths = 8640000;
inline constexpr int kFirstYear = 1801;  // dates before 1801 have no day number
inline constexpr int kLastYear = 9999;

struct CivilDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// 0 when the date is not a real calendar date between 1801 and 9999.
DayNumber DayFromCivil(int year, int month, int day);
// {0,0,0} for day numbers below 4 (before 1 January 1801).
CivilDate CivilFromDay(DayNumber day);
// 0 = Sunday ... 6 = Saturday.
int Weekday(DayNumber day);

// 0 when the fields are out of range (hh 0-23, mm 0-59, ss 0-59).
ClockValue ClockFromTime(int hours, int minutes, int seconds);
// The time that a clock value stands for; values outside one day wrap.
TimeOfDay TimeFromClock(ClockValue clock);

// to - from, or across midnight when to < from; 0 when equal.
Hundredths Duration(ClockValue from, ClockValue to);

}  // namespace mibrox
