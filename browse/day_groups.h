// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The days of a long period in groups, so that a chart of a year draws a bar per week and one of
// several years a bar per month instead of hundreds of hairline bars.

#include <cstddef>
#include <span>
#include <vector>

#include "browse/session_statistics.h"

namespace mibrox {

enum class DayGrouping { Day, Week, Month };

// Bars per day up to kMostDayBars days, per week (Monday to Sunday) up to kMostWeekDays days,
// per calendar month beyond.
inline constexpr std::size_t kMostDayBars = 62;
inline constexpr std::size_t kMostWeekDays = 2 * 366;
DayGrouping GroupingFor(std::size_t dayCount);

// A group of consecutive days and their sums; a group at either end of the period holds only
// the days of the period.
struct DayGroup {
    DayNumber first = 0;
    DayNumber last = 0;
    SessionTally tally;
};

// `days` (consecutive calendar days, ascending) in groups, in order.
std::vector<DayGroup> GroupDays(std::span<const DayFigures> days, DayGrouping grouping);

}  // namespace mibrox
