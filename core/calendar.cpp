// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar.h"

namespace mibrox {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr long long DaysFromEpoch(long long y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

constexpr long long kDayZero = DaysFromEpoch(1800, 12, 28);

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DayNumber DayFromCivil(int year, int month, int day) {
    if (year < kFirstYear || year > kLastYear) return 0;
    // DaysInMonth gives 0 for a month outside 1-12, so this test also rejects bad months before
    // the unsigned casts.
    if (day < 1 || day > DaysInMonth(year, month)) return 0;
    return static_cast<DayNumber>(DaysFromEpoch(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                                  kDayZero);
}

CivilDate CivilFromDay(DayNumber dayNumber) {
    if (dayNumber < 4 || dayNumber > DayFromCivil(kLastYear, 12, 31)) return {};
    long long z = dayNumber + kDayZero + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

// Works without an offset because day 0 was a Sunday. The remainder keeps the sign of a negative
// day, so -1 gives -1 and becomes 6.
int Weekday(DayNumber day) {
    const int r = day % 7;
    return r < 0 ? r + 7 : r;
}

ClockValue ClockFromTime(int hours, int minutes, int seconds) {
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) return 0;
    return hours * 360000 + minutes * 6000 + seconds * 100 + 1;
}

TimeOfDay TimeFromClock(ClockValue clock) {
    // Removes the one that ClockFromTime adds, in 64 bits so the lowest value cannot overflow.
    // Clock 0 becomes -1 and wraps to 23:59:59.99.
    long long h = (static_cast<long long>(clock) - 1) % kDayHundredths;
    if (h < 0) h += kDayHundredths;
    TimeOfDay t;
    t.hours = static_cast<int>(h / 360000);
    t.minutes = static_cast<int>(h / 6000 % 60);
    t.seconds = static_cast<int>(h / 100 % 60);
    t.hundredths = static_cast<int>(h % 100);
    return t;
}

Hundredths Duration(ClockValue from, ClockValue to) {
    if (to > from) return to - from;
    if (to == from) return 0;
    // The added ones cancel out: from 23:59:59 (8639901) to 00:00:01 (101) is 99 + 101 = 200, two
    // seconds.
    return (kDayHundredths - from) + to;
}

}  // namespace mibrox
