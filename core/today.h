// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Today's date and the time of day, through one seam that tests and --today can set.

#include <optional>

#include "core/calendar.h"

namespace mibrox {

DayNumber Today();
ClockValue ClockNow();

// Pretend that today is `day` (nullopt: the system clock again).
void SetTodayOverride(std::optional<DayNumber> day);
// Pretend that the time of day is `clock` (nullopt: the system clock again).
void SetClockOverride(std::optional<ClockValue> clock);

}  // namespace mibrox
