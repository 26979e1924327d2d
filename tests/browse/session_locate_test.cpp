// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a session again in a list filled anew: the same session by its line and log
// position, else the nearest row by date and time.

#include "browse/session_locate.h"

#include <gtest/gtest.h>

#include <vector>

using namespace mibrox;

namespace {

// Builds bare session records for the cases below; one list of four is searched for a key taken
// from a record, and the result is a row number counted from 1, with 0 for an empty list. The list
// is filled in date and time order, and rows 1 and 2 share one moment, so only line and log
// position tell them apart.
SessionRecord At(const char* line, BytePosition pointer, DayNumber date, ClockValue time) {
    SessionRecord s;
    s.line = line;
    s.logPointer = pointer;
    s.date = date;
    s.time = time;
    return s;
}

}  // namespace

TEST(SessionLocate, TheSameSessionElseTheNearestByDateAndTime) {
    const DayNumber day = DayFromCivil(2001, 3, 12);
    const ClockValue ten = ClockFromTime(10, 0, 0);
    SessionList sessions;
    for (const SessionRecord& s : {At("Line 1", 100, day, ten), At("Line 2", 50, day, ten),
                                   At("Line 1", 300, day, ten + 6000), At("Line 1", 500, day + 1, ten)}) {
        sessions.buffer = s;
        sessions.append();
    }
    struct Case {
        const char* what;
        SessionRecord session;
        std::size_t row;
    };
    // The third and fourth cases lie between ten and ten + 6000: 4000 is 2000 from row 3 but 4000
    // from row 2, so row 3 wins; 2000 turns it round.
    const std::vector<Case> cases = {
        {"the same session", At("Line 2", 50, day, ten), 2},
        {"same moment, other line", At("Line 1", 100, day, ten), 1},
        {"gone, nearer the later one", At("Line 1", 200, day, ten + 4000), 3},
        {"gone, nearer the earlier one", At("Line 1", 200, day, ten + 2000), 2},
        {"before the first", At("Line 1", 1, day - 5, ten), 1},
        {"after the last", At("Line 1", 900, day + 9, ten), 4},
    };
    for (const Case& c : cases) EXPECT_EQ(LocateSession(sessions, KeyOf(c.session)), c.row) << c.what;
    EXPECT_EQ(LocateSession(SessionList{}, KeyOf(cases[0].session)), 0u);
}
