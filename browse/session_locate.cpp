// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/session_locate.h"

#include <cstdint>

namespace mibrox {
namespace {

// Finds a session's row again by its moment, the date and time folded into one number.
// LocateSession bisects to the first row at or after the key's moment, searches the rows of that
// same moment for the line and log position, and failing that picks the nearer neighbour. This
// holds only for a list sorted by date and time.
std::int64_t Moment(DayNumber date, ClockValue time) { return std::int64_t{date} * kDayHundredths + time; }

}  // namespace

SessionKey KeyOf(const SessionRecord& session) {
    return {session.line, session.logPointer, session.date, session.time};
}

std::size_t LocateSession(const SessionList& sessions, const SessionKey& key) {
    const std::size_t count = sessions.count();
    if (count == 0) return 0;
    const std::int64_t moment = Moment(key.date, key.time);
    // The first row at or after the session's date and time.
    std::size_t low = 1;
    std::size_t high = count + 1;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const SessionRecord& s = sessions.entry(middle);
        if (Moment(s.date, s.time) < moment) low = middle + 1;
        else high = middle;
    }
    for (std::size_t row = low; row <= count; ++row) {
        const SessionRecord& s = sessions.entry(row);
        if (Moment(s.date, s.time) != moment) break;
        if (s.logPointer == key.logPointer && s.line == key.line) return row;
    }
    if (low > count) return count;
    if (low == 1) return 1;
    const SessionRecord& after = sessions.entry(low);
    const SessionRecord& before = sessions.entry(low - 1);
    // The strict comparison gives a tie to the earlier row: 100 between 90 and 110 compares 10 <
    // 10 and takes low - 1.
    return Moment(after.date, after.time) - moment < moment - Moment(before.date, before.time) ? low : low - 1;
}

}  // namespace mibrox
