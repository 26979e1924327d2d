// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sessions for the statistics tests, one row a session: the fields the figures are made of.

#include <cstdint>
#include <vector>

#include "core/records.h"

namespace mibrox::testing {

// Rows are filled by position in a braced list, so the field order is part of the contract: sent
// and received share a type, and swapping them would compile.
struct StatisticsSession {
    const char* line;
    DayNumber date;
    ClockValue time;
    const char* address;
    const char* sysop;
    ByteCount sent;
    ByteCount received;
    std::uint32_t cps;
    const char* status;
};

// The buffer is cleared first because fields the row does not name are not set here.
inline void AddSession(SessionList& list, const StatisticsSession& session) {
    list.clearBuffer();
    list.buffer.line = session.line;
    list.buffer.date = session.date;
    list.buffer.time = session.time;
    list.buffer.address = session.address;
    list.buffer.sysop = session.sysop;
    list.buffer.send = session.sent;
    list.buffer.reseved = session.received;
    list.buffer.cps = session.cps;
    list.buffer.status = session.status;
    list.append();
}

// Keeps the order of the rows; no rows give an empty list.
inline SessionList SessionsOf(const std::vector<StatisticsSession>& sessions) {
    SessionList list;
    for (const StatisticsSession& session : sessions) AddSession(list, session);
    return list;
}

}  // namespace mibrox::testing
