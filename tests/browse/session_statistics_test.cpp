// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of a session list: totals with 64-bit sums and the average speed of completed
// sessions with bytes, every calendar day between the first and the last with the undated
// sessions apart, the hours with the untimed apart, and the nodes and lines with their last
// sysop, first and last date, in the order of received bytes.

#include "browse/session_statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/browse/statistics_sessions.h"

using namespace mibrox;

namespace {

using Row = mibrox::testing::StatisticsSession;
using mibrox::testing::SessionsOf;

// Feeds small hand-made session lists to the collector and compares the resulting tallies, days,
// hours, nodes and lines with figures worked out by hand or summed apart. Rows give line, date,
// time, address, sysop, bytes sent, bytes received, speed and status, in that order. Dates are
// offsets from one fixed day, and 0 as a date or a time means unknown. One collection yields all
// the tables, so a session counts in the totals and also in its day, hour, node and line.
const DayNumber kMonday = DayFromCivil(2026, 12, 7);
ClockValue At(int hours, int minutes) { return ClockFromTime(hours, minutes, 0); }

// Gathers the days as the walk hands them out. Unlike datedDays, which holds only days with
// sessions, the result also has the empty days in between.
std::vector<DayFigures> CalendarDays(const SessionStatistics& statistics) {
    std::vector<DayFigures> days;
    ForEachCalendarDay(statistics, [&](const DayFigures& day) { days.push_back(day); });
    return days;
}

// Only the first character of the status decides, so +M is completed and N+ is neither completed
// nor aborted. Bytes add up whatever the status: 1000 + 700 + 10 = 1710 sent. Speed comes only
// from completed sessions that moved bytes: (2000 + 1000) / 2 = 1500. The third session still
// counts as completed though it has no speed.
TEST(SessionStatistics, TotalsCountStatusMarksAndAverageOnlyCompletedSessionsWithBytes) {
    const SessionStatistics s = CollectStatistics(SessionsOf({
        {"L1", kMonday, At(1, 0), "2:5020/52", "Ivan", 1000, 3000, 2000, "+M"},
        {"L1", kMonday, At(2, 0), "2:5020/52", "Ivan", 0, 500, 1000, "+"},
        {"L1", kMonday, At(3, 0), "2:5020/52", "Ivan", 0, 0, 0, "+"},       // no bytes: no speed
        {"L1", kMonday, At(4, 0), "2:5020/52", "Ivan", 700, 0, 9000, "-"},  // aborted: no speed
        {"L1", kMonday, At(5, 0), "2:5020/52", "Ivan", 0, 0, 0, ""},        // neither mark
        {"L1", kMonday, At(6, 0), "2:5020/52", "Ivan", 10, 0, 50, "N+"},    // "+" not first
    }));
    SessionTally expected;
    expected.sessions = 6;
    expected.completed = 3;
    expected.aborted = 1;
    expected.sent = 1710;
    expected.received = 3500;
    expected.speedSum = 3000;
    expected.speedSessions = 2;
    EXPECT_EQ(s.totals, expected);
    EXPECT_EQ(s.totals.averageCps(), 1500u);
    // With no speed to average the answer is 0, so the division must not be reached.
    EXPECT_EQ(SessionTally{}.averageCps(), 0u);
}

// Each amount fits in 32 bits, but three of them make 12000000000, past the limit of 4294967296. A
// narrow sum in the totals, a node or a day would wrap. The speeds add up to 196605, too much for
// 16 bits, and must still average to 65535.
TEST(SessionStatistics, ByteSumsPassFourGibibytes) {
    const SessionStatistics s = CollectStatistics(SessionsOf({
        {"L1", kMonday, At(1, 0), "1:1/1", "", 4000000000u, 4000000000u, 65535, "+"},
        {"L1", kMonday, At(2, 0), "1:1/1", "", 4000000000u, 4000000000u, 65535, "+"},
        {"L1", kMonday, At(3, 0), "1:1/1", "", 4000000000u, 4000000000u, 65535, "+"},
    }));
    EXPECT_EQ(s.totals.sent, 12000000000u);
    EXPECT_EQ(s.totals.received, 12000000000u);
    EXPECT_EQ(s.nodes.at(0).tally.received, 12000000000u);
    EXPECT_EQ(s.datedDays.at(0).tally.sent, 12000000000u);
    EXPECT_EQ(s.totals.averageCps(), 65535u);
}

// Here single sessions are past 32 bits. 8589934592 and 4294967296 are whole multiples of 2 to the
// power 32, so a cut to 32 bits anywhere on the way would turn them into 0 and show at once.
TEST(SessionStatistics, SessionsPastFourGibibytesAddInFull) {
    const std::vector<Row> sessions = {
        {"L1", kMonday, At(1, 0), "1:1/1", "", 9000000000, 8589934592, 65535, "+"},
        {"L1", kMonday, At(2, 0), "1:1/1", "", 4294967296, 1, 65535, "+"},
    };
    // The expected sums are made in 64 bits straight from the rows, without the list or the
    // collector.
    std::uint64_t sent = 0;
    std::uint64_t received = 0;
    for (const Row& row : sessions) {
        sent += static_cast<std::uint64_t>(row.sent);
        received += static_cast<std::uint64_t>(row.received);
    }
    const SessionStatistics s = CollectStatistics(SessionsOf(sessions));
    EXPECT_EQ(s.totals.sent, sent);
    EXPECT_EQ(s.totals.received, received);
    EXPECT_EQ(s.nodes.at(0).tally.sent, sent);
    EXPECT_EQ(s.lines.at(0).tally.received, received);
}

// The latest session comes first in the list, so the range has to come from comparing dates and
// not from list order. The session with date 0 must not pull the first day back to 0; it counts in
// undated and in the totals only.
TEST(SessionStatistics, EveryDayFromFirstToLastWithUndatedSessionsApart) {
    const SessionStatistics s = CollectStatistics(SessionsOf({
        {"L1", kMonday + 3, At(9, 0), "1:1/1", "", 10, 20, 0, "-"},
        {"L1", kMonday, At(9, 0), "1:1/1", "", 1, 2, 0, "+"},
        {"L1", 0, At(9, 0), "1:1/1", "", 100, 200, 0, "+"},
        {"L1", kMonday, At(10, 0), "1:1/1", "", 1, 2, 0, "+"},
    }));
    EXPECT_EQ(s.firstDay, kMonday);
    EXPECT_EQ(s.lastDay, kMonday + 3);
    EXPECT_EQ(s.undated.sessions, 1u);
    EXPECT_EQ(s.undated.received, 200u);
    EXPECT_EQ(s.totals.sessions, 4u);
    // Two days have sessions, while the walk below gives four, from Monday to Monday + 3, with
    // zero tallies for the two between. Monday's two sessions received 2 + 2 = 4 bytes.
    ASSERT_EQ(s.datedDays.size(), 2u);

    const std::vector<DayFigures> days = CalendarDays(s);
    ASSERT_EQ(days.size(), 4u);
    const std::uint64_t sessions[] = {2, 0, 0, 1};
    const std::uint64_t received[] = {4, 0, 0, 20};
    for (std::size_t i = 0; i < days.size(); ++i) {
        EXPECT_EQ(days[i].day, kMonday + static_cast<DayNumber>(i)) << i;
        EXPECT_EQ(days[i].tally.sessions, sessions[i]) << i;
        EXPECT_EQ(days[i].tally.received, received[i]) << i;
    }
    EXPECT_EQ(days[3].tally.aborted, 1u);
}

// The first day is 0 here, the value for no date, and the walk must then give nothing, not a
// single row for day 0.
TEST(SessionStatistics, EmptyListHasNoDaysAndNoParties) {
    const SessionStatistics s = CollectStatistics(SessionList{});
    EXPECT_EQ(s.totals, SessionTally{});
    EXPECT_EQ(s.firstDay, 0);
    EXPECT_TRUE(CalendarDays(s).empty());
    EXPECT_TRUE(s.nodes.empty());
    EXPECT_TRUE(s.lines.empty());
}

// Midnight is a real time and belongs to hour 0, so its clock value must differ from the 0 of an
// untimed session. The cases also take the last second of an hour, 0:59:59 and 23:59:59, which
// must not slip into the next one.
TEST(SessionStatistics, HoursOfTheDayWithUntimedSessionsApart) {
    struct Case {
        ClockValue time;
        const char* status;
        int hour;  // -1: untimed
    };
    const Case cases[] = {
        {ClockFromTime(0, 0, 0), "+", 0},
        {ClockFromTime(0, 59, 59), "-", 0},
        {ClockFromTime(13, 30, 0), "+", 13},
        {ClockFromTime(23, 59, 59), "-", 23},
        {0, "+", -1},
    };
    std::vector<Row> rows;
    for (const Case& c : cases) rows.push_back({"L1", kMonday, c.time, "1:1/1", "", 0, 0, 0, c.status});
    const SessionStatistics s = CollectStatistics(SessionsOf(rows));

    std::array<SessionTally, kHoursPerDay> hours{};
    SessionTally untimed;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The expected tallies are made by adding each session, from a list of its own, to the
        // slot its case names; list entries count from 1. The same add may serve on both sides, so
        // the literal figures at the end check it apart.
        SessionList one = SessionsOf({rows[i]});
        (cases[i].hour < 0 ? untimed : hours[static_cast<std::size_t>(cases[i].hour)]).add(one.entry(1));
    }
    EXPECT_EQ(s.hours, hours);
    EXPECT_EQ(s.untimed, untimed);
    EXPECT_EQ(s.hours[0].completed, 1u);
    EXPECT_EQ(s.hours[0].aborted, 1u);
    EXPECT_EQ(s.untimed.sessions, 1u);
}

// All three nodes with an address received 1000 bytes, 900 + 100 for the third, so their places
// come from the address alone.
TEST(SessionStatistics, NodesByReceivedBytesThenAddressWithLastSysopAndDates) {
    const SessionStatistics s = CollectStatistics(SessionsOf({
        // The later session (by date and time, not by list order) gives the sysop name; a
        // blank name never replaces one.
        {"L1", kMonday + 5, At(8, 0), "2:5020/52", "Petr Ivanov", 100, 900, 300, "+"},
        {"L2", kMonday + 1, At(8, 0), "2:5020/52", "Ivan Petrov", 100, 100, 100, "+"},
        {"L1", kMonday + 5, At(7, 0), "2:5020/52", "Old Name", 0, 0, 0, "-"},
        {"L1", kMonday + 6, At(1, 0), "2:5020/52", "", 0, 0, 0, "-"},
        {"L1", 0, 0, "2:5020/52", "Undated", 0, 0, 0, "-"},
        {"L2", kMonday + 2, At(9, 0), "1:1/1", "Alice", 0, 1000, 50, "+"},
        {"L2", kMonday + 2, At(9, 0), "1:1/2", "Bob", 0, 1000, 70, "+"},
        {"L2", kMonday + 3, At(9, 0), "", "", 5, 0, 0, ""},
        {"L2", kMonday + 4, At(9, 0), "", "\xD4\xC0\xC9\xCB", 0, 0, 0, "-"},  // a BBS caller's name
    }));
    ASSERT_EQ(s.nodes.size(), 4u);
    EXPECT_EQ(s.nodes[0].key, "1:1/1");  // 1000 received, address breaks the tie
    EXPECT_EQ(s.nodes[1].key, "1:1/2");
    EXPECT_EQ(s.nodes[2].key, "2:5020/52");
    EXPECT_EQ(s.nodes[3].key, "");  // sessions without an address keep a row of their own

    const PartyFigures& node = s.nodes[2];
    // The session at 8:00 on Monday + 5 wins over the one at 7:00 that follows it in the list. The
    // later one on Monday + 6 has a blank name, so it moves the last date but leaves the sysop.
    EXPECT_EQ(node.sysop, "Petr Ivanov");
    // The undated session is among the five, though it touches neither date. The average is (300 +
    // 100) / 2 = 200, from the two completed sessions only.
    EXPECT_EQ(node.tally.sessions, 5u);
    EXPECT_EQ(node.tally.completed, 2u);
    EXPECT_EQ(node.tally.aborted, 3u);
    EXPECT_EQ(node.tally.sent, 200u);
    EXPECT_EQ(node.tally.received, 1000u);
    EXPECT_EQ(node.tally.averageCps(), 200u);
    EXPECT_EQ(node.first, kMonday + 1);
    EXPECT_EQ(node.last, kMonday + 6);
    EXPECT_EQ(s.nodes[3].tally.sent, 5u);
    EXPECT_EQ(s.nodes[3].tally.sessions, 2u);
    // The second session without an address does carry a name, and the row must stay nameless all
    // the same, since unrelated callers share it.
    EXPECT_EQ(s.nodes[3].sysop, "");  // the callers without an address are nobody's namesakes
    EXPECT_EQ(s.nodes[0].sysop, "Alice");
}

// Checks that figures do not mix when the nodes are many and the sessions of one node are far
// apart in the list.
TEST(SessionStatistics, ThousandsOfNodesKeepTheirOwnFigures) {
    // Node i calls i % 7 + 1 times and receives i bytes a call; the lists come interleaved.
    constexpr int kNodes = 3000;
    SessionList list;
    // Each pass adds at most one session for a node, and node i drops out after pass i % 7. Node 9
    // is in passes 0, 1 and 2, so it has three sessions and 27 received bytes.
    for (int call = 0; call < 7; ++call)
        for (int i = 0; i < kNodes; ++i) {
            if (call > i % 7) continue;
            const std::string address = "2:" + std::to_string(5000 + i / 100) + "/" + std::to_string(i % 100);
            // Empties the fields that this loop does not set before the next record is built.
            list.clearBuffer();
            list.buffer.address = address;
            list.buffer.line = i % 2 ? "Line 1" : "Line 2";
            list.buffer.date = kMonday;
            // The received bytes go into the field spelled reseved; tally.received is the sum of
            // it.
            list.buffer.reseved = static_cast<std::uint32_t>(i);
            list.buffer.status = "+";
            list.append();
        }
    const SessionStatistics s = CollectStatistics(list);
    ASSERT_EQ(s.nodes.size(), static_cast<std::size_t>(kNodes));
    ASSERT_EQ(s.lines.size(), 2u);
    std::uint64_t sessions = 0;
    for (const PartyFigures& node : s.nodes) {
        const std::size_t slash = node.key.find('/');
        // Works the node number back out of its address, so the order of the rows does not matter:
        // 2:5012/34 gives (5012 - 5000) * 100 + 34 = 1234.
        const int i = (std::stoi(node.key.substr(2, slash - 2)) - 5000) * 100 + std::stoi(node.key.substr(slash + 1));
        EXPECT_EQ(node.tally.sessions, static_cast<std::uint64_t>(i % 7 + 1)) << node.key;
        EXPECT_EQ(node.tally.received, static_cast<std::uint64_t>(i) * (i % 7 + 1)) << node.key;
        sessions += node.tally.sessions;
    }
    // No session may be lost or counted twice: the nodes together, and the two lines together,
    // must give the whole list, 11994 sessions.
    EXPECT_EQ(sessions, list.count());
    EXPECT_EQ(s.lines[0].tally.sessions + s.lines[1].tally.sessions, list.count());
    for (std::size_t i = 1; i < s.nodes.size(); ++i)
        EXPECT_GE(s.nodes[i - 1].tally.received, s.nodes[i].tally.received);
}

// With no dated session to take a name from, the undated one supplies it, while both dates stay 0.
TEST(SessionStatistics, NodeWithOnlyUndatedSessionsHasNoDates) {
    const SessionStatistics s = CollectStatistics(SessionsOf({{"L1", 0, 0, "1:1/1", "Ann", 1, 1, 1, "+"}}));
    ASSERT_EQ(s.nodes.size(), 1u);
    EXPECT_EQ(s.nodes[0].first, 0);
    EXPECT_EQ(s.nodes[0].last, 0);
    EXPECT_EQ(s.nodes[0].sysop, "Ann");
}

TEST(SessionStatistics, LinesByReceivedBytesWithTheirFigures) {
    const SessionStatistics s = CollectStatistics(SessionsOf({
        {"Line 1", kMonday, At(1, 0), "1:1/1", "A", 10, 100, 10, "+"},
        {"IP line", kMonday + 1, At(1, 0), "1:1/2", "B", 20, 500, 30, "+"},
        {"Line 1", kMonday + 2, At(1, 0), "1:1/3", "C", 30, 300, 50, "-"},
    }));
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[0].key, "IP line");
    EXPECT_EQ(s.lines[1].key, "Line 1");
    EXPECT_EQ(s.lines[1].tally.sessions, 2u);
    EXPECT_EQ(s.lines[1].tally.received, 400u);
    EXPECT_EQ(s.lines[1].tally.averageCps(), 10u);
    EXPECT_EQ(s.lines[1].sysop, "C");
    EXPECT_EQ(s.lines[1].first, kMonday);
    EXPECT_EQ(s.lines[1].last, kMonday + 2);
}

}  // namespace

// A node counts the files of its sessions on every line, each way; a session of another line
// at the same log position is another session.
TEST(SessionStatistics, NodesCountTheFilesOfTheirSessions) {
    SessionList sessions = SessionsOf({{"L1", kMonday, At(1, 0), "2:5020/52", "Ann", 1, 1, 1, "+"},
                                       {"L2", kMonday, At(2, 0), "2:5020/52", "Ann", 1, 1, 1, "+"},
                                       {"L1", kMonday, At(3, 0), "1:1/1", "Bob", 1, 1, 1, "+"}});
    // The first two sessions share position 100 on different lines, so position alone cannot tell
    // whose files are whose.
    const BytePosition positions[] = {100, 100, 900};
    for (std::size_t i = 1; i <= sessions.count(); ++i) {
        // Fetch brings the row into the buffer and store writes the buffer back, so the position
        // has to be changed between the two.
        sessions.fetch(i);
        sessions.buffer.logPointer = positions[i - 1];
        sessions.store(i);
    }
    LoadedFiles files;
    SessionFiles& l1 = files.addLine(FixedText<80>("L1"));
    // The first number of a file is the log position of its session; together with the line it is
    // added to, it ties the file to that session.
    l1.add({100, 110, 5, FileDirection::Received, false}, "A.PKT");
    l1.add({100, 120, 5, FileDirection::Sent, false}, "B.PKT");
    l1.add({900, 910, 5, FileDirection::Sent, true}, "C.PKT");
    files.addLine(FixedText<80>("L2")).add({100, 130, 5, FileDirection::Received, false}, "D.PKT");
    const SessionStatistics s = CollectStatistics(sessions, &files);
    ASSERT_EQ(s.nodes.size(), 2u);
    for (const PartyFigures& node : s.nodes) {
        // This node has A.PKT from L1 and D.PKT from L2 as received and B.PKT as sent. Matching by
        // position without the line would count files of both lines for both sessions and give 4
        // received.
        const bool fidonet = node.key == "2:5020/52";
        EXPECT_EQ(node.filesReceived, fidonet ? 2u : 0u) << node.key;
        EXPECT_EQ(node.filesSent, 1u) << node.key;
    }
    // Without loaded files the counts stay 0. The first node here is 2:5020/52, with 2 received
    // bytes against 1, the same one that had two received files above.
    EXPECT_EQ(CollectStatistics(sessions).nodes[0].filesReceived, 0u);
}
