// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list of a million sessions made in memory for the sort benchmarks: a year of three lines
// with a few thousand nodes, Latin and Cyrillic sysop names among them, in date-and-time order.

#include "core/records.h"

namespace mibrox::bench {

inline constexpr std::size_t kMillionSessions = 1'000'000;

const SessionList& MillionSessions();

}  // namespace mibrox::bench
