// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/today.h"

#include <ctime>

namespace mibrox {
namespace {

// Each call returns the override while one is set, and otherwise reads the system clock afresh as
// local time. The two overrides are independent plain globals without a lock.
std::optional<DayNumber> todayOverride;
std::optional<ClockValue> clockOverride;

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

}  // namespace

DayNumber Today() {
    if (todayOverride) return *todayOverride;
    const std::tm t = LocalNow();
    return DayFromCivil(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

ClockValue ClockNow() {
    if (clockOverride) return *clockOverride;
    const std::tm t = LocalNow();
    // tm_sec can be 60 in a leap second, which is held at 59: 23:59:60 reads as 23:59:59.
    return ClockFromTime(t.tm_hour, t.tm_min, t.tm_sec > 59 ? 59 : t.tm_sec);
}

void SetTodayOverride(std::optional<DayNumber> day) { todayOverride = day; }
void SetClockOverride(std::optional<ClockValue> clock) { clockOverride = clock; }

}  // namespace mibrox
