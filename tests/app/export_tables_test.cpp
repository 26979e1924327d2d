// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics tables of the headless export on the demo: exactly their headers, one row per
// calendar day of the demo, the 24 hours, and figures that add up to the sessions export.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/pictures.h"
#include "tests/app/export_run.h"

using namespace mibrox;

namespace {

const std::string kDemoIni = std::string(MIBROX_TEST_DATA) + "/../../demo/MIBROX.INI";

using Row = std::vector<std::string>;
using mibrox::testing::Rows;

// The demo's export with `table` (empty: none given), as its text.
std::string DemoExport(const std::string& format, const std::string& table) {
    // The day is fixed so that the result does not change with the date on which the tests run.
    std::vector<std::string> arguments{"--export=" + format, "--ini=" + kDemoIni, "--today=2026-12-22"};
    if (!table.empty()) arguments.push_back("--table=" + table);
    const mibrox::testing::ExportResult r = mibrox::testing::RunExportOn(arguments);
    // These do not stop the test, as the function returns a value. A failed export still hands its
    // text to the caller, whose own checks then run on it.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    return r.out;
}

// Adds up one column below the header row. A row too short for the column throws from at(), but
// text that is not a number counts as 0, so a wrong column shows up as a wrong sum and not as an
// error.
std::uint64_t Sum(const std::vector<Row>& rows, std::size_t column) {
    std::uint64_t sum = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) sum += std::strtoull(rows[i].at(column).c_str(), nullptr, 10);
    return sum;
}

// The session rows' count and byte sums, for the tables to add up to.
struct Totals {
    std::uint64_t sessions = 0;
    std::uint64_t sent = 0;
    std::uint64_t received = 0;
};
Totals SessionTotals() {
    const std::vector<Row> sessions = Rows(DemoExport("tsv", ""));
    EXPECT_EQ(Rows(DemoExport("tsv", "sessions")), sessions);  // the default
    // The header is not a session, hence the minus one. Columns 8 and 9 hold the sent and received
    // bytes.
    return {sessions.size() - 1, Sum(sessions, 8), Sum(sessions, 9)};
}

}  // namespace

TEST(ExportTables, DailyHasEveryDayOfTheDemoAndAddsUpToTheSessions) {
    const std::vector<Row> rows = Rows(DemoExport("tsv", "daily"));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (Row{"date", "sessions", "completed", "aborted", "sent", "received"}));
    std::vector<std::string> dates;
    for (std::size_t i = 1; i < rows.size(); ++i) dates.push_back(rows[i][0]);
    std::vector<std::string> expected;
    // Both ends are included, so 7 to 22 December gives 16 dates. A day left out, repeated or out
    // of order fails the comparison.
    for (DayNumber day = DayFromCivil(2026, 12, 7); day <= DayFromCivil(2026, 12, 22); ++day)
        expected.push_back(FormatIsoDate(day));
    EXPECT_EQ(dates, expected);
    const Totals totals = SessionTotals();
    EXPECT_EQ(Sum(rows, 1), totals.sessions);
    EXPECT_EQ(Sum(rows, 4), totals.sent);
    EXPECT_EQ(Sum(rows, 5), totals.received);
    // Only an upper bound: a session may be counted as neither completed nor aborted, but not as
    // both.
    EXPECT_LE(Sum(rows, 2) + Sum(rows, 3), totals.sessions);
}

TEST(ExportTables, HourlyHasTheTwentyFourHours) {
    const std::vector<Row> rows = Rows(DemoExport("tsv", "hourly"));
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], (Row{"hour", "sessions", "completed", "aborted"}));
    // Row 0 is the header, so hour 0 is in row 1 and hour 23 in row 24. The hours are written
    // without a leading zero.
    for (int hour = 0; hour < 24; ++hour) EXPECT_EQ(rows[static_cast<std::size_t>(hour) + 1][0], std::to_string(hour));
    EXPECT_EQ(Sum(rows, 1), SessionTotals().sessions);
}

TEST(ExportTables, NodesAndLinesByReceivedBytes) {
    const Totals totals = SessionTotals();
    struct Case {
        const char* table;
        Row header;
        // Index of the received column. In both headers the sessions column stands four places
        // before it: 6 - 4 = 2 for nodes and 5 - 4 = 1 for lines. A column added between the two
        // would break that step.
        std::size_t received;
    };
    const Case cases[] = {
        {"nodes",
         {"address", "sysop", "sessions", "completed", "aborted", "sent", "received", "cps", "first", "last",
          "filesreceived", "filessent"},
         6},
        {"lines", {"line", "sessions", "completed", "aborted", "sent", "received", "cps", "first", "last"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const std::vector<Row> rows = Rows(DemoExport("tsv", c.table));
        // Needs the header and at least two data rows, or the order check below would have no pair
        // to compare.
        ASSERT_GT(rows.size(), 2u);
        EXPECT_EQ(rows[0], c.header);
        EXPECT_EQ(Sum(rows, c.received - 4), totals.sessions);
        EXPECT_EQ(Sum(rows, c.received), totals.received);
        // The first pair is rows 1 and 2, which leaves the header out. Equal byte counts may stand
        // in either order.
        for (std::size_t i = 2; i < rows.size(); ++i)
            EXPECT_GE(std::stoull(rows[i - 1][c.received]), std::stoull(rows[i][c.received])) << i;
    }
    // The demo's line names are windows-1251 in the settings: UTF-8 here.
    const std::vector<Row> lines = Rows(DemoExport("tsv", "lines"));
    std::vector<std::string> names;
    for (std::size_t i = 1; i < lines.size(); ++i) names.push_back(lines[i][0]);
    // The table is ordered by received bytes, so the names are sorted to make the check
    // independent of the demo's traffic.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"IP линия", "Модем 1", "Модем 2"}));
}

// The CSV begins with the UTF-8 byte order mark; the TSV with its header.
TEST(ExportTables, CsvHasTheSameRowsWithCommasAndCrLf) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string csv = DemoExport("csv", "daily");
    const std::string tsv = DemoExport("tsv", "daily");
    ASSERT_EQ(csv.substr(0, bom.size()), bom);
    // find counts from the start of the file, mark included, so the mark's size is taken off to
    // get the header's length. The + 1 keeps the LF in the compared text.
    EXPECT_EQ(csv.substr(bom.size(), csv.find('\n') + 1 - bom.size()),
              "date,sessions,completed,aborted,sent,received\r\n");
    EXPECT_EQ(tsv.substr(0, tsv.find('\n') + 1), "date\tsessions\tcompleted\taborted\tsent\treceived\n");
    EXPECT_EQ(Rows(csv.substr(bom.size()), ','), Rows(tsv));
}

// The nodes' file counts are the files table's rows of their addresses, each way.
TEST(ExportTables, NodesCountTheFilesOfTheFilesTable) {
    std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> perAddress;
    const std::vector<Row> files = Rows(DemoExport("tsv", "files"));
    ASSERT_GT(files.size(), 100u);
    for (std::size_t i = 1; i < files.size(); ++i) {
        // Bound by reference, so the increment lands in the map. A new address starts with both
        // counts at 0.
        auto& [received, sent] = perAddress[files[i][3]];
        ++(files[i][5] == "sent" ? sent : received);
    }
    const std::vector<Row> nodes = Rows(DemoExport("tsv", "nodes"));
    std::uint64_t counted = 0;
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        // An address without files gets 0 and 0 here, which is what its node row must then show.
        const auto [received, sent] = perAddress[nodes[i][0]];
        EXPECT_EQ(nodes[i][10], std::to_string(received)) << nodes[i][0];
        EXPECT_EQ(nodes[i][11], std::to_string(sent)) << nodes[i][0];
        counted += received + sent;
    }
    // Closes the check from the other side: a file whose address has no node row would pass the
    // loop unseen, but would leave this sum short.
    EXPECT_EQ(counted, files.size() - 1);
}
