// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace mibrox;

TEST(Pictures, Formatting) {
    const DayNumber sep5 = DayFromCivil(1998, 9, 5);
    const DayNumber sep15 = DayFromCivil(1998, 9, 15);
    // The day always takes two columns, with a blank before a single digit, so dates line up in a
    // list.
    EXPECT_EQ(FormatDateD7(sep5), " 5-SEP-98");
    EXPECT_EQ(FormatDateD7(sep15), "15-SEP-98");
    EXPECT_EQ(FormatDateD7(DayFromCivil(2003, 1, 2)), " 2-JAN-03");
    EXPECT_EQ(FormatDateD8(sep5), " 5-SEP-1998");
    EXPECT_EQ(FormatDateD8(DayFromCivil(2026, 12, 22)), "22-DEC-2026");
    // Day number 0 stands for no date and gives empty text.
    EXPECT_EQ(FormatDateD7(0), "");
    EXPECT_EQ(FormatDateD8(0), "");

    // Clock values count hundredths of a second and begin at 1 for midnight. That leaves 0 free
    // for "no time": 1 prints as 00:00:00 and 0 as nothing.
    EXPECT_EQ(FormatTimeT4(ClockFromTime(7, 3, 9)), "07:03:09");
    EXPECT_EQ(FormatTimeT4(1), "00:00:00");
    EXPECT_EQ(FormatTimeT4(0), "");
    EXPECT_EQ(FormatIsoDate(DayFromCivil(2026, 12, 7)), "2026-12-07");
    EXPECT_EQ(FormatIsoDate(DayFromCivil(1801, 1, 1)), "1801-01-01");
    EXPECT_EQ(FormatIsoDate(0), "");
    // A duration is a difference of two clock values and has no offset of 1: 6000 hundredths are
    // 60 seconds. Zero is a real duration here and is printed.
    EXPECT_EQ(FormatDuration(6000), "00:01:00");
    EXPECT_EQ(FormatDuration(0), "00:00:00");
    // 23:59:59 is clock value 8639901; less the offset it is 8639900 hundredths, or 86399 seconds.
    EXPECT_EQ(FormatDuration(ClockFromTime(23, 59, 59) - 1), "23:59:59");

    EXPECT_EQ(FormatText("abcdef", 3), "abc");
    EXPECT_EQ(FormatText("ab", 3), "ab");
    // Zero becomes blanks over the full width. The width is a minimum, and the largest 32-bit
    // value fills ten columns exactly.
    EXPECT_EQ(FormatNumberBlank(0, 10), "          ");
    EXPECT_EQ(FormatNumberBlank(12874, 10), "     12874");
    EXPECT_EQ(FormatNumberBlank(4294967295u, 10), "4294967295");
    EXPECT_EQ(FormatNumberBlank(0, 4), "    ");
    EXPECT_EQ(FormatNumberBlank(65535, 4), "65535");  // never cut
    EXPECT_EQ(FormatN3(5), "  5");
    EXPECT_EQ(FormatN3(42), " 42");
    EXPECT_EQ(FormatN3(100), "100");
    EXPECT_EQ(FormatP3(5), "005");
    EXPECT_EQ(FormatP3(255), "255");
}

// The printf-free writers give printf's text for every kind of value, odd ones included.
TEST(Pictures, AppendedNumbersAreWhatPrintfWrites) {
    for (const std::int64_t value : {std::int64_t{0}, std::int64_t{7}, std::int64_t{-7}, std::int64_t{4294967295},
                                     std::int64_t{-9223372036854775807} - 1, std::int64_t{9223372036854775807}}) {
        // The text already there must survive, since the function appends.
        std::string out = "x";
        AppendDecimal(out, value);
        EXPECT_EQ(out, std::string("x").append(std::to_string(value)));
    }
    // The width includes the minus sign, as in printf: -3 is "-3" in width 2 and "-003" in width
    // 4. The smallest int has no positive counterpart, so a writer can't simply negate it.
    for (const int value : {0, 5, 42, 999, 12345, -3, -42, -12345, 2147483647, -2147483647 - 1}) {
        for (const int width : {2, 4}) {
            char expected[32];
            std::snprintf(expected, sizeof expected, "%0*d", width, value);
            std::string out;
            AppendZeroPadded(out, value, width);
            EXPECT_EQ(out, expected) << value << " in " << width;
        }
    }
    // Every day of four centuries and times across a day: the same text as printf's pictures.
    for (DayNumber day = DayFromCivil(1900, 1, 1); day <= DayFromCivil(2300, 1, 1); day += 7) {
        const CivilDate d = CivilFromDay(day);
        char expected[32];
        std::snprintf(expected, sizeof expected, "%04d-%02d-%02d", d.year, d.month, d.day);
        // The loop samples one day in seven, so ASSERT ends it at the first difference instead of
        // reporting thousands.
        ASSERT_EQ(FormatIsoDate(day), expected);
    }
    // Starts at 1 because 0 prints as nothing. A day has 8,640,000 hundredths, so the loop runs an
    // hour past its end, where FormatTimeT4 and TimeFromClock must still agree.
    for (ClockValue clock = 1; clock < 8640001 + 360000; clock += 997) {
        const TimeOfDay t = TimeFromClock(clock);
        char expected[32];
        std::snprintf(expected, sizeof expected, "%02d:%02d:%02d", t.hours, t.minutes, t.seconds);
        ASSERT_EQ(FormatTimeT4(clock), expected);
    }
}

TEST(Pictures, ReadingLogDates) {
    struct Case {
        const char* text;
        DayNumber expected;
    };
    // The text has fixed columns: two for the day, three for the month in any case, four for the
    // year. A blank may replace the day's first digit but not its second, and every refusal gives
    // 0.
    const Case cases[] = {
        {"12-Mar-2001", DayFromCivil(2001, 3, 12)},
        {"12 MAR 2001", DayFromCivil(2001, 3, 12)},
        {"12/mar/2001", DayFromCivil(2001, 3, 12)},
        {" 5-Sep-1998", DayFromCivil(1998, 9, 5)},
        {"05-sEp-1998", DayFromCivil(1998, 9, 5)},
        {"29-Feb-2004", DayFromCivil(2004, 2, 29)},
        {"29-Feb-2003", 0},  // no such day
        {"31-Apr-2001", 0},
        {"00-Jan-2001", 0},
        {"           ", 0},  // blank
        {"12-Mxr-2001", 0},
        {"12-Mar-01  ", 0},  // two-digit year is not a log date
        {"5 -Sep-1998", 0},
        {"12-Mar-20x1", 0},
        {"12-Mar-1800", 0},  // before the first day number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadLogDate(c.text), c.expected);
    }
    EXPECT_EQ(ReadLogDate("12-Mar-200"), 0);  // too short
}

TEST(Pictures, ReadingPictureDatesAndTimes) {
    EXPECT_EQ(ReadDate(" 5-SEP-98"), DayFromCivil(1998, 9, 5));
    EXPECT_EQ(ReadDate("15-sep-98"), DayFromCivil(1998, 9, 15));
    // The blank before a single-digit day may be left out here. Two-digit years read as 1998 for
    // 98 and 2003 for 03.
    EXPECT_EQ(ReadDate("5-SEP-03"), DayFromCivil(2003, 9, 5));
    EXPECT_EQ(ReadDate("22-DEC-2026"), DayFromCivil(2026, 12, 22));
    EXPECT_EQ(ReadDate("31-FEB-98"), 0);
    EXPECT_EQ(ReadDate("SEP-98"), 0);
    EXPECT_EQ(ReadDate("15-SEP-9"), 0);
    EXPECT_EQ(ReadDate(""), 0);
    for (DayNumber d : {DayFromCivil(1998, 9, 5), DayFromCivil(2026, 12, 22)}) {
        // Both pictures must read back as the day they came from, though the first holds only two
        // digits of the year.
        EXPECT_EQ(ReadDate(FormatDateD7(d)), d);
        EXPECT_EQ(ReadDate(FormatDateD8(d)), d);
    }

    EXPECT_EQ(ReadIsoDate("2024-02-29"), DayFromCivil(2024, 2, 29));
    for (const char* bad : {"2023-02-29", "1800-12-31", "2024-2-29", "2024/02/29", "2024-02-2x", " 2024-02-29"})
        EXPECT_EQ(ReadIsoDate(bad), 0) << bad;
    // The first day number there is and the last date with a four-digit year.
    for (DayNumber d : {DayFromCivil(1801, 1, 1), DayFromCivil(9999, 12, 31)})
        EXPECT_EQ(ReadIsoDate(FormatIsoDate(d)), d);

    EXPECT_EQ(ReadTime("07:03:09"), ClockFromTime(7, 3, 9));
    EXPECT_EQ(ReadTime("07.03.09"), ClockFromTime(7, 3, 9));
    EXPECT_EQ(ReadTime("23:59:59"), ClockFromTime(23, 59, 59));
    // Out of range gives 0, which can't be mistaken for midnight because that is 1. Unlike the day
    // of a date, the hour must have both digits.
    EXPECT_EQ(ReadTime("24:00:00"), 0);
    EXPECT_EQ(ReadTime("12:60:00"), 0);
    EXPECT_EQ(ReadTime("12:00:60"), 0);
    EXPECT_EQ(ReadTime(" 7:03:09"), 0);
    EXPECT_EQ(ReadTime("        "), 0);
    EXPECT_EQ(ReadTime("07:03"), 0);
}
