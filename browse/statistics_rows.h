// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics as tables of text fields, the same wherever they leave the program: the
// headless export's --table option, the statistics window's copy and its saved tables.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "browse/session_statistics.h"
#include "browse/statistics_tables.h"
#include "browse/text_rows.h"

namespace mibrox {

// What a row's figures are read from: the tally of its sessions, a party's dates and files.
struct RowFigures {
    const SessionTally& tally;
    DayNumber first = 0;
    DayNumber last = 0;
    std::uint64_t filesReceived = 0;
    std::uint64_t filesSent = 0;
};
RowFigures FiguresOf(const PartyFigures& party);

// A figure of a row as a number; a date as its day number (0 when none).
std::uint64_t FigureValue(Figure figure, const RowFigures& row);

// The field names of the table's name columns, then of its figures (see kStatisticsTables).
std::vector<std::string> StatisticsHeader(StatisticsTable table);

// One party's fields in a table whose rows are nodes or lines: its name columns (the node's
// address and sysop, or the line's name), then its figures. Texts in UTF-8: line names from
// windows-1251, addresses and sysop names as log text.
std::vector<std::string> PartyFields(const PartyFigures& party, StatisticsTable table);

// The rows of a table in order: every calendar day from the first to the last (ISO dates),
// then one with an empty date for the undated sessions when there are any; the hours 0 to 23,
// then one with an empty hour for the untimed sessions when there are any; the nodes and lines
// by received bytes, then by address or name. Numbers in decimal, dates as YYYY-MM-DD.
void ForEachStatisticsRow(const SessionStatistics& statistics, StatisticsTable table,
                          const std::function<void(const std::vector<std::string>&)>& row);

// Writes rows of a table as text.
class StatisticsRowWriter {
public:
    // Rows are appended to `out`, which must outlive the writer.
    StatisticsRowWriter(std::string& out, TextFormat format) : writer_(out, format) {}
    void row(const std::vector<std::string>& fields);

private:
    TextRowWriter writer_;
};

}  // namespace mibrox
