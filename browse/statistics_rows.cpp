// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/statistics_rows.h"

#include "common/code_pages.h"
#include "common/log_code_page.h"
#include "core/pictures.h"

namespace mibrox {
namespace {

// Turns collected statistics into rows of text fields. ForEachStatisticsRow takes the row source
// from the table's entry in kStatisticsTables and passes each finished row to the callback; the
// party tables go through PartyFields. Every figure is read as a number by FigureValue and then
// written as text. StatisticsHeader walks the same name columns and the same leading part of
// kFigureColumns as the rows do, which keeps each header above its own fields.
std::string Number(std::uint64_t value) { return std::to_string(value); }

std::string LogText(std::string_view bytes) {
    std::string text;
    AppendLogTextUtf8(text, bytes);
    return text;
}

std::string FigureText(const FigureColumn& column, const RowFigures& row) {
    const std::uint64_t value = FigureValue(column.figure, row);
    // A date travels through FigureValue as an unsigned number, so it is cast back to a day number
    // before it is formatted.
    return column.kind == FigureKind::Date ? FormatIsoDate(static_cast<DayNumber>(value)) : Number(value);
}

// A row's fields: `names` (one for each name column), then the table's figures.
std::vector<std::string> Fields(const StatisticsTableKind& kind, std::vector<std::string> names,
                                const RowFigures& row) {
    // A table's figures are a prefix of kFigureColumns: daily, with 5, ends at Received, while
    // nodes, with 10, takes them all.
    for (std::size_t i = 0; i < kind.figures; ++i) names.push_back(FigureText(kFigureColumns[i], row));
    return names;
}

std::string PartyName(const PartyFigures& party, NameField field) {
    switch (field) {
        case NameField::Address: return LogText(party.key);
        case NameField::Sysop: return LogText(party.sysop);
        case NameField::LineName: return ToUtf8(party.key, CodePage::Windows1251);
        case NameField::Date:
        // Days and hours are not parties: ForEachStatisticsRow names those rows itself, and the
        // party tables have no such columns.
        case NameField::Hour: break;
    }
    return {};
}

}  // namespace

// The result refers to the party's tally rather than copying it, so the party must outlive it.
RowFigures FiguresOf(const PartyFigures& party) {
    return {party.tally, party.first, party.last, party.filesReceived, party.filesSent};
}

std::uint64_t FigureValue(Figure figure, const RowFigures& row) {
    const SessionTally& t = row.tally;
    switch (figure) {
        case Figure::Sessions: return t.sessions;
        case Figure::Completed: return t.completed;
        case Figure::Aborted: return t.aborted;
        case Figure::Sent: return t.sent;
        case Figure::Received: return t.received;
        // Divided out per row from the sums: a speedSum of 1000 over 3 sessions gives 333.
        case Figure::Cps: return t.averageCps();
        case Figure::First: return static_cast<std::uint64_t>(row.first);
        case Figure::Last: return static_cast<std::uint64_t>(row.last);
        case Figure::FilesReceived: return row.filesReceived;
        case Figure::FilesSent: return row.filesSent;
    }
    return 0;
}

std::vector<std::string> StatisticsHeader(StatisticsTable table) {
    const StatisticsTableKind& kind = StatisticsTableOf(table);
    std::vector<std::string> header;
    for (const NameColumn& name : kind.names) header.emplace_back(name.field);
    for (std::size_t i = 0; i < kind.figures; ++i) header.emplace_back(kFigureColumns[i].field);
    return header;
}

std::vector<std::string> PartyFields(const PartyFigures& party, StatisticsTable table) {
    const StatisticsTableKind& kind = StatisticsTableOf(table);
    std::vector<std::string> names;
    for (const NameColumn& name : kind.names) names.push_back(PartyName(party, name.shows));
    return Fields(kind, std::move(names), FiguresOf(party));
}

void ForEachStatisticsRow(const SessionStatistics& statistics, StatisticsTable table,
                          const std::function<void(const std::vector<std::string>&)>& row) {
    const StatisticsTableKind& kind = StatisticsTableOf(table);
    switch (kind.rows) {
        case StatisticsRows::Days:
            // The braces around the tally leave the dates and file counts at 0. That suffices
            // while the daily and hourly tables, with 5 and 3 figures, stop before First.
            ForEachCalendarDay(
                statistics, [&](const DayFigures& day) { row(Fields(kind, {FormatIsoDate(day.day)}, {day.tally})); });
            // One empty name, not an empty list: without it every figure would move one column to
            // the left.
            if (statistics.undated.sessions > 0) row(Fields(kind, {std::string()}, {statistics.undated}));
            return;
        case StatisticsRows::Hours:
            // All 24 hours get a row, also those without sessions.
            for (int hour = 0; hour < kHoursPerDay; ++hour)
                row(Fields(kind, {Number(static_cast<std::uint64_t>(hour))},
                           {statistics.hours[static_cast<std::size_t>(hour)]}));
            if (statistics.untimed.sessions > 0) row(Fields(kind, {std::string()}, {statistics.untimed}));
            return;
        case StatisticsRows::Nodes:
            for (const PartyFigures& node : statistics.nodes) row(PartyFields(node, table));
            return;
        case StatisticsRows::Lines:
            for (const PartyFigures& line : statistics.lines) row(PartyFields(line, table));
            return;
    }
}

void StatisticsRowWriter::row(const std::vector<std::string>& fields) {
    for (const std::string& field : fields) writer_.field(field);
    writer_.endRow();
}

}  // namespace mibrox
