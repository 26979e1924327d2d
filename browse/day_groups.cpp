// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/day_groups.h"

namespace mibrox {
namespace {

// The first day of the group that holds `day`.
DayNumber GroupStart(DayNumber day, DayGrouping grouping) {
    switch (grouping) {
        case DayGrouping::Day: return day;
        // With Monday counted as 1, a Wednesday goes (3 + 6) % 7 = 2 days back and a Sunday 6, so
        // Sunday closes its week instead of opening one.
        case DayGrouping::Week: return day - (Weekday(day) + 6) % 7;  // back to Monday
        case DayGrouping::Month: {
            const CivilDate date = CivilFromDay(day);
            return DayFromCivil(date.year, date.month, 1);
        }
    }
    return day;
}

}  // namespace

DayGrouping GroupingFor(std::size_t dayCount) {
    if (dayCount <= kMostDayBars) return DayGrouping::Day;
    if (dayCount <= kMostWeekDays) return DayGrouping::Week;
    return DayGrouping::Month;
}

std::vector<DayGroup> GroupDays(std::span<const DayFigures> days, DayGrouping grouping) {
    std::vector<DayGroup> groups;
    DayNumber start = 0;
    for (const DayFigures& day : days) {
        const DayNumber dayStart = GroupStart(day.day, grouping);
        // The test for an empty list opens the first group whatever start holds. A group begins at
        // day.day, not at dayStart, so a period from Wednesday to the next Tuesday gives Wednesday
        // to Sunday and Monday to Tuesday.
        if (groups.empty() || dayStart != start) {
            groups.push_back({day.day, day.day, {}});
            start = dayStart;
        }
        groups.back().last = day.day;
        groups.back().tally += day.tally;
    }
    return groups;
}

}  // namespace mibrox
