// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar.h"

#include <gtest/gtest.h>

using namespace mibrox;

// Checks the conversions between calendar dates and day numbers, and between times and clock
// values, in both directions. In both number ranges 0 means that there is no valid value, so real
// days and times start above it. Known dates fix the numbering, and a run of consecutive days
// checks that the two date conversions undo each other.
TEST(Calendar, DayNumbersOfKnownDates) {
    struct Case {
        int y, m, d;
        DayNumber day;
        // Thursday is 4 and Tuesday 2, which here equals the day number modulo 7: 72214 = 7 *
        // 10316 + 2.
        int weekday;
    };
    const Case cases[] = {
        {1801, 1, 1, 4, 4},        // Thursday
        {1800, 12, 31, 0, 0},      // before the first year: no day number
        {1998, 9, 15, 72214, 2},   // Tuesday
        {2000, 2, 29, 72746, 2},   // leap day of a 400-year
        {2026, 12, 22, 82539, 2},  // Tuesday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(DayFromCivil(c.y, c.m, c.d), c.day);
        // Day 0 has no date to convert back to, so its weekday entry is not compared.
        if (c.day != 0) {
            EXPECT_EQ(Weekday(c.day), c.weekday);
            const CivilDate back = CivilFromDay(c.day);
            EXPECT_EQ(back.year, c.y);
            EXPECT_EQ(back.month, c.m);
            EXPECT_EQ(back.day, c.d);
        }
    }
}

TEST(Calendar, ConsecutiveDaysAcrossMonthAndYearEnds) {
    EXPECT_EQ(DayFromCivil(2001, 3, 1) - DayFromCivil(2001, 2, 28), 1);
    EXPECT_EQ(DayFromCivil(2004, 3, 1) - DayFromCivil(2004, 2, 29), 1);
    EXPECT_EQ(DayFromCivil(2027, 1, 1) - DayFromCivil(2026, 12, 31), 1);
    EXPECT_EQ(DayFromCivil(1900, 3, 1) - DayFromCivil(1900, 2, 28), 1);  // 1900 is no leap year
    // Covers the leap day of 2000 and two year ends; the last day tried is 30 January 2001.
    for (DayNumber d = DayFromCivil(1999, 12, 1); d < DayFromCivil(2001, 1, 31); ++d) {
        const CivilDate c = CivilFromDay(d);
        ASSERT_EQ(DayFromCivil(c.year, c.month, c.day), d);
    }
}

TEST(Calendar, InvalidDatesHaveNoDayNumber) {
    EXPECT_EQ(DayFromCivil(2001, 2, 29), 0);
    EXPECT_EQ(DayFromCivil(1900, 2, 29), 0);
    EXPECT_EQ(DayFromCivil(2001, 4, 31), 0);
    EXPECT_EQ(DayFromCivil(2001, 13, 1), 0);
    EXPECT_EQ(DayFromCivil(2001, 1, 0), 0);
    EXPECT_EQ(CivilFromDay(0).year, 0);
}

TEST(Calendar, ClockValuesAndDurations) {
    EXPECT_EQ(ClockFromTime(0, 0, 0), 1);
    // Clock values count hundredths of a second from 1 at midnight: 86399 * 100 + 1 = 8639901.
    EXPECT_EQ(ClockFromTime(23, 59, 59), 8640000 - 100 + 1);
    EXPECT_EQ(ClockFromTime(24, 0, 0), 0);
    EXPECT_EQ(ClockFromTime(12, 60, 0), 0);
    const TimeOfDay t = TimeFromClock(ClockFromTime(7, 3, 9));
    EXPECT_EQ(t.hours, 7);
    EXPECT_EQ(t.minutes, 3);
    EXPECT_EQ(t.seconds, 9);

    EXPECT_EQ(Duration(ClockFromTime(10, 0, 0), ClockFromTime(10, 1, 0)), 6000);
    EXPECT_EQ(Duration(ClockFromTime(10, 0, 0), ClockFromTime(10, 0, 0)), 0);
    // An end earlier than the start counts as the next day: 30 seconds before midnight and 10
    // after make 4000 hundredths.
    EXPECT_EQ(Duration(ClockFromTime(23, 59, 30), ClockFromTime(0, 0, 10)), 4000);
}
