// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics as text tables: exact headers, one row per calendar day with the undated
// sessions last, the 24 hours with the untimed last, nodes and lines with their texts in UTF-8
// and their dates as YYYY-MM-DD.

#include "browse/statistics_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/browse/statistics_sessions.h"

using namespace mibrox;

using mibrox::testing::AddSession;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Turns collected statistics into rows of text and compares them cell by cell, then passes rows
// through the writer and compares whole lines of output. One sample serves most tests: two
// sessions of one node on both sides of a year's end, and one session with neither date nor time.
// Sessions go through the collector first, so these tests also depend on its sums and its order of
// rows. Unknown dates and hours appear as empty cells, while counts of nothing appear as 0.
const DayNumber kDay = DayFromCivil(2026, 12, 30);

// "Линия 1" and "Иван Петров" in windows-1251.
const char* const kLineName = "\xCB\xE8\xED\xE8\xFF 1";
const char* const kSysop = "\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2";

// The callback gets each row by reference, and a copy is kept so that the whole table can be
// compared after the walk.
Rows RowsOf(const SessionStatistics& statistics, StatisticsTable table) {
    Rows rows;
    ForEachStatisticsRow(statistics, table, [&](const std::vector<std::string>& row) { rows.push_back(row); });
    return rows;
}

// The first node comes to 10 + 30 = 40 sent and 20 + 40 = 60 received. Its speed stays 100, as the
// second session is aborted, while that later session still gives the sysop name.
SessionStatistics Sample() {
    SessionList list;
    AddSession(list, {kLineName, kDay, ClockFromTime(23, 10, 0), "2:5020/52", "Ivan", 10, 20, 100, "+"});
    AddSession(list, {kLineName, kDay + 3, ClockFromTime(0, 5, 0), "2:5020/52", kSysop, 30, 40, 300, "-"});
    AddSession(list, {"IP", 0, 0, "1:1/1", "", 5, 50, 0, "+"});
    return CollectStatistics(list);
}

// The tables differ in their columns: the hourly one has no bytes, and only the nodes have the two
// file counts, at the end. The cells of a row must follow the same order.
TEST(StatisticsRows, Headers) {
    using H = std::vector<std::string>;
    EXPECT_EQ(StatisticsHeader(StatisticsTable::Daily),
              (H{"date", "sessions", "completed", "aborted", "sent", "received"}));
    EXPECT_EQ(StatisticsHeader(StatisticsTable::Hourly), (H{"hour", "sessions", "completed", "aborted"}));
    EXPECT_EQ(StatisticsHeader(StatisticsTable::Nodes),
              (H{"address", "sysop", "sessions", "completed", "aborted", "sent", "received", "cps", "first", "last",
                 "filesreceived", "filessent"}));
    EXPECT_EQ(StatisticsHeader(StatisticsTable::Lines),
              (H{"line", "sessions", "completed", "aborted", "sent", "received", "cps", "first", "last"}));
}

// The sessions are three days apart, so two rows of zeros stand between them and the year changes
// in the middle. The session without a date comes after the last day with an empty first cell.
TEST(StatisticsRows, DailyRowsAcrossTheYearEndWithEmptyDaysAndUndatedLast) {
    const Rows expected{
        {"2026-12-30", "1", "1", "0", "10", "20"},
        {"2026-12-31", "0", "0", "0", "0", "0"},
        {"2027-01-01", "0", "0", "0", "0", "0"},
        {"2027-01-02", "1", "0", "1", "30", "40"},
        {"", "1", "1", "0", "5", "50"},
    };
    EXPECT_EQ(RowsOf(Sample(), StatisticsTable::Daily), expected);
}

TEST(StatisticsRows, HourlyRowsAreTheTwentyFourHoursThenTheUntimed) {
    const Rows rows = RowsOf(Sample(), StatisticsTable::Hourly);
    // 24 hours and one more row for the session without a time. The one at 0:05 falls in row 0 and
    // the one at 23:10 in row 23.
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"0", "1", "0", "1"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "0", "0", "0"}));
    EXPECT_EQ(rows[23], (std::vector<std::string>{"23", "1", "1", "0"}));
    EXPECT_EQ(rows[24], (std::vector<std::string>{"", "1", "1", "0"}));
}

// The last row for unknown dates or times appears only when such sessions exist. The 24 hours are
// listed even if just one has a session, while the days run only from the first to the last.
TEST(StatisticsRows, WithEveryDateAndTimeThereIsNoUnknownRow) {
    SessionList list;
    AddSession(list, {"Line 1", kDay, ClockFromTime(5, 0, 0), "1:1/1", "", 0, 0, 0, "+"});
    const SessionStatistics statistics = CollectStatistics(list);
    EXPECT_EQ(RowsOf(statistics, StatisticsTable::Daily).size(), 1u);
    EXPECT_EQ(RowsOf(statistics, StatisticsTable::Hourly).size(), 24u);
}

// The texts held as windows-1251 bytes come out in UTF-8. The second node and line have only an
// undated session, so both date cells are empty. The file counts are 0 because the sample is
// collected without loaded files.
TEST(StatisticsRows, NodesAndLinesWithUtf8TextsAndIsoDates) {
    const SessionStatistics statistics = Sample();
    const Rows nodes{
        {"2:5020/52", "Иван Петров", "2", "1", "1", "40", "60", "100", "2026-12-30", "2027-01-02", "0", "0"},
        {"1:1/1", "", "1", "1", "0", "5", "50", "0", "", "", "0", "0"},
    };
    EXPECT_EQ(RowsOf(statistics, StatisticsTable::Nodes), nodes);
    const Rows lines{
        {"Линия 1", "2", "1", "1", "40", "60", "100", "2026-12-30", "2027-01-02"},
        {"IP", "1", "1", "0", "5", "50", "0", "", ""},
    };
    EXPECT_EQ(RowsOf(statistics, StatisticsTable::Lines), lines);
}

// A spreadsheet may take a field that begins with =, @ or - as a formula, so in CSV an apostrophe
// goes before it; TSV passes the text unchanged. The rule looks at the start of a field only: the
// dates have a minus inside and stay as they are. The two formats also differ in their line ends,
// CR LF against LF.
TEST(StatisticsRows, FieldsThatLookLikeFormulasAreGuardedInCsvOnly) {
    SessionList list;
    AddSession(list, {"-Line", kDay, ClockFromTime(5, 0, 0), "@1:1/1", "=cmd|' /C calc'!A0", 1, 2, 3, "+"});
    const SessionStatistics statistics = CollectStatistics(list);
    struct Case {
        StatisticsTable table;
        TextFormat format;
        const char* expected;
    };
    const Case cases[] = {
        {StatisticsTable::Nodes, TextFormat::Csv,
         "'@1:1/1,'=cmd|' /C calc'!A0,1,1,0,1,2,3,2026-12-30,2026-12-30,0,0\r\n"},
        {StatisticsTable::Nodes, TextFormat::Tsv,
         "@1:1/1\t=cmd|' /C calc'!A0\t1\t1\t0\t1\t2\t3\t2026-12-30\t2026-12-30\t0\t0\n"},
        {StatisticsTable::Lines, TextFormat::Csv, "'-Line,1,1,0,1,2,3,2026-12-30,2026-12-30\r\n"},
        {StatisticsTable::Daily, TextFormat::Csv, "2026-12-30,1,1,0,1,2\r\n"},
    };
    for (const Case& c : cases) {
        // The writer adds to this text, so each case needs an empty one. Only rows are passed to
        // it, which is why the expected texts have no header line.
        std::string text;
        StatisticsRowWriter writer(text, c.format);
        ForEachStatisticsRow(statistics, c.table, [&](const std::vector<std::string>& row) { writer.row(row); });
        EXPECT_EQ(text, c.expected);
    }
}

}  // namespace
