// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/date_jump.h"

#include <gtest/gtest.h>

#include <vector>

using namespace mibrox;

// Text that is no date in an accepted form gives day 0. The year 98 is read as 1998, and blanks
// around the text are allowed. The ISO form needs two-digit months and days, so "2001-3-12" gives
// 0.
TEST(DateJump, ReadsTheListsFormAndIsoDates) {
    struct Case {
        const char* text;
        DayNumber day;
    };
    const std::vector<Case> cases = {
        {" 5-SEP-98", DayFromCivil(1998, 9, 5)},
        {"5-sep-98", DayFromCivil(1998, 9, 5)},
        {"15-SEP-1998", DayFromCivil(1998, 9, 15)},
        {"2026-12-22", DayFromCivil(2026, 12, 22)},
        {"  2001-03-12 ", DayFromCivil(2001, 3, 12)},
        {"2001-02-29", 0},  // no such day
        {"2001-3-12", 0},
        {"2001/03/12x", 0},
        {"yesterday", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadJumpDate(c.text), c.day) << c.text;
}

TEST(DateJump, FirstSessionOfTheDayElseOfTheNextDayWithOne) {
    const DayNumber first = DayFromCivil(2001, 3, 10);
    SessionList sessions;
    // Two sessions on the 10th, none on the 11th, one on the 12th.
    for (const DayNumber day : {first, first, first + 2}) {
        // append() takes its values from the shared buffer, so the date is set first.
        sessions.buffer.date = day;
        sessions.append();
    }
    struct Case {
        const char* what;
        DayNumber day;
        std::size_t row;
    };
    // Rows count from 1 and 0 means that no session follows. The 11th has no session, so row 3 on
    // the 12th is expected.
    const std::vector<Case> cases = {
        {"before the first", first - 30, 1}, {"the first day", first, 1},      {"a day without sessions", first + 1, 3},
        {"the last day", first + 2, 3},      {"after the last", first + 3, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FirstSessionFrom(sessions, c.day), c.row) << c.what;
    // An empty list must also answer 0, not row 1.
    EXPECT_EQ(FirstSessionFrom(SessionList{}, first), 0u);
}
