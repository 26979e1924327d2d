// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Going to a date in a session list: the date as the operator types it, and the first session
// of that day, else of the next day that has one.

#include <cstddef>
#include <string_view>

#include "core/calendar.h"
#include "core/records.h"

namespace mibrox {

// A date in the lists' "@d7-" form (" 5-SEP-98", also with a four-digit year) or as ISO
// YYYY-MM-DD, with blanks around it allowed; 0 when it is neither or no real date.
DayNumber ReadJumpDate(std::string_view text);

// The 1-based number of the first session on `day` or after it in `sessions` (sorted by date
// and time); 0 when every session is older.
std::size_t FirstSessionFrom(const SessionList& sessions, DayNumber day);

}  // namespace mibrox
