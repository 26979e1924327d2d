// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/date_jump.h"

#include "common/ascii_text.h"
#include "core/pictures.h"

namespace mibrox {

DayNumber ReadJumpDate(std::string_view text) {
    text = Trim(text);
    if (const DayNumber iso = ReadIsoDate(text); iso != 0) return iso;
    return ReadDate(text);
}

std::size_t FirstSessionFrom(const SessionList& sessions, DayNumber day) {
    // High starts one past the last entry, so low ending there means none was found. For dates 3,
    // 5, 5, 9 and day 5, middle runs through 3, 2, 1 and low ends at 2.
    std::size_t low = 1;
    std::size_t high = sessions.count() + 1;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (sessions.entry(middle).date < day) low = middle + 1;
        else high = middle;
    }
    return low <= sessions.count() ? low : 0;
}

}  // namespace mibrox
