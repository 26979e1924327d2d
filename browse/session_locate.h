// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding a session again in a list that was filled anew (a reload, new sessions of a followed
// log): the same session by its line and log position, else the nearest by date and time.

#include <cstddef>

#include "core/records.h"

namespace mibrox {

struct SessionKey {
    FixedText<80> line;
    BytePosition logPointer = 0;
    DayNumber date = 0;
    ClockValue time = 0;
};

SessionKey KeyOf(const SessionRecord& session);

// The 1-based row of the session in `sessions` (sorted by date and time); when it is gone, the
// row nearest to its date and time (the earlier of two as near); 0 for an empty list.
std::size_t LocateSession(const SessionList& sessions, const SessionKey& key);

}  // namespace mibrox
