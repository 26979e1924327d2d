// SPDX-License-Identifier: GPL-3.0-or-later
// The days of a period in groups: days, weeks from Monday to Sunday or calendar months, by the
// period's length; the groups at the ends cut to the period, and every day's sums in its group.

#include "browse/day_groups.h"

#include <gtest/gtest.h>

#include <vector>

namespace mibrox {
namespace {

// Every day from `first` to `last`, each with as many sessions as its day of the month.
std::vector<DayFigures> Days(DayNumber first, DayNumber last) {
    std::vector<DayFigures> days;
    // Both ends belong to the period, so equal ends give one day.
    for (DayNumber day = first; day <= last; ++day) {
        DayFigures figures{day, {}};
        // Unequal session counts make a day put into the wrong group change its sum, while the
        // constant received figure counts the days: 1 to 4 January give 10 sessions and 4000
        // received.
        figures.tally.sessions = static_cast<std::uint64_t>(CivilFromDay(day).day);
        figures.tally.received = 1000;
        days.push_back(figures);
    }
    return days;
}

TEST(DayGroups, ThePeriodsLengthChoosesTheGrouping) {
    struct Case {
        std::size_t days;
        DayGrouping grouping;
    };
    // Each limit is tried at its last length and one day beyond, since a limit still belongs to
    // the finer grouping.
    const Case cases[] = {
        {1, DayGrouping::Day},        {kMostDayBars, DayGrouping::Day},   {kMostDayBars + 1, DayGrouping::Week},
        {365, DayGrouping::Week},     {kMostWeekDays, DayGrouping::Week}, {kMostWeekDays + 1, DayGrouping::Month},
        {3 * 366, DayGrouping::Month}};
    for (const Case& c : cases) EXPECT_EQ(GroupingFor(c.days), c.grouping) << c.days;
}

TEST(DayGroups, GroupsAreWeeksFromMondayOrMonthsCutToThePeriod) {
    struct Group {
        DayNumber first;
        DayNumber last;
    };
    struct Case {
        const char* name;
        DayNumber first;
        DayNumber last;
        DayGrouping grouping;
        std::vector<Group> groups;
    };
    // 1 January 2026 is a Thursday, so the first week is cut to four days, ending on Sunday the
    // 4th, and the next begins on Monday the 5th.
    const DayNumber thu1Jan26 = DayFromCivil(2026, 1, 1);
    const Case cases[] = {
        {"one day", thu1Jan26, thu1Jan26, DayGrouping::Day, {{thu1Jan26, thu1Jan26}}},
        {"weeks from a Thursday",
         thu1Jan26,
         DayFromCivil(2026, 1, 13),
         DayGrouping::Week,
         {{thu1Jan26, DayFromCivil(2026, 1, 4)},
          {DayFromCivil(2026, 1, 5), DayFromCivil(2026, 1, 11)},
          {DayFromCivil(2026, 1, 12), DayFromCivil(2026, 1, 13)}}},
        {"months over a leap February",
         DayFromCivil(2028, 1, 30),
         DayFromCivil(2028, 3, 2),
         DayGrouping::Month,
         {{DayFromCivil(2028, 1, 30), DayFromCivil(2028, 1, 31)},
          {DayFromCivil(2028, 2, 1), DayFromCivil(2028, 2, 29)},
          {DayFromCivil(2028, 3, 1), DayFromCivil(2028, 3, 2)}}},
        {"months over a year's end",
         DayFromCivil(2026, 12, 31),
         DayFromCivil(2027, 1, 1),
         DayGrouping::Month,
         {{DayFromCivil(2026, 12, 31), DayFromCivil(2026, 12, 31)},
          {DayFromCivil(2027, 1, 1), DayFromCivil(2027, 1, 1)}}},
    };
    for (const Case& c : cases) {
        const std::vector<DayFigures> days = Days(c.first, c.last);
        const std::vector<DayGroup> groups = GroupDays(days, c.grouping);
        // This stops the test on a different number of groups, because the loop below indexes both
        // lists with the same number.
        ASSERT_EQ(groups.size(), c.groups.size()) << c.name;
        SessionTally all;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(groups[i].first, c.groups[i].first) << c.name << " group " << i;
            EXPECT_EQ(groups[i].last, c.groups[i].last) << c.name << " group " << i;
            SessionTally own;
            // The group's sum is worked out again from the single days within its own bounds,
            // independently of how GroupDays adds them up.
            for (const DayFigures& day : days)
                if (day.day >= groups[i].first && day.day <= groups[i].last) own += day.tally;
            EXPECT_EQ(groups[i].tally, own) << c.name << " group " << i;
            all += groups[i].tally;
        }
        // The groups together must hold the sum of the whole period, which fails when a day is
        // left out or counted in two groups.
        SessionTally expected;
        for (const DayFigures& day : days) expected += day.tally;
        EXPECT_EQ(all, expected) << c.name;
    }
}

TEST(DayGroups, AYearIsFiftyThreeWeeksAndThreeYearsAreThirtySixMonths) {
    // The year begins on a Thursday: 4 days up to the first Sunday, 51 full weeks (357 days) and 4
    // days at the end make 365 days in 53 groups.
    const std::vector<DayFigures> year = Days(DayFromCivil(2026, 1, 1), DayFromCivil(2026, 12, 31));
    EXPECT_EQ(GroupDays(year, GroupingFor(year.size())).size(), 53u);
    // These are 1096 days with the leap year 2024, long enough for months: 3 times 12 groups.
    const std::vector<DayFigures> years = Days(DayFromCivil(2024, 1, 1), DayFromCivil(2026, 12, 31));
    EXPECT_EQ(GroupDays(years, GroupingFor(years.size())).size(), 36u);
}

}  // namespace
}  // namespace mibrox
