#include "browse/statistics_rows.h"

#include "common/code_pages.h"
#include "common/log_code_page.h"
#include "core/pictures.h"

namespace mibrox {
namespace {

std::string Number(std::uint64_t value) { return std::to_string(value); }

std::string LogText(std::string_view bytes) {
    std::string text;
    AppendLogTextUtf8(text, bytes);
    return text;
}

std::vector<std::string> DayFields(const std::string& date, const SessionTally& t) {
    return {date, Number(t.sessions), Number(t.completed), Number(t.aborted), Number(t.sent), Number(t.received)};
}

std::vector<std::string> HourFields(const std::string& hour, const SessionTally& t) {
    return {hour, Number(t.sessions), Number(t.completed), Number(t.aborted)};
}

}  // namespace

std::vector<std::string> StatisticsHeader(StatisticsTable table) {
    switch (table) {
        case StatisticsTable::Daily: return {"date", "sessions", "completed", "aborted", "sent", "received"};
        case StatisticsTable::Hourly: return {"hour", "sessions", "completed", "aborted"};
        case StatisticsTable::Nodes:
            return {"address",  "sysop", "sessions", "completed", "aborted",       "sent",
                    "received", "cps",   "first",    "last",      "filesreceived", "filessent"};
        case StatisticsTable::Lines: break;
    }
    return {"line", "sessions", "completed", "aborted", "sent", "received", "cps", "first", "last"};
}

std::vector<std::string> PartyFields(const PartyFigures& party, StatisticsTable table) {
    std::vector<std::string> fields;
    if (table == StatisticsTable::Lines) {
        fields.push_back(ToUtf8(party.key, CodePage::Windows1251));
    } else {
        fields.push_back(LogText(party.key));
        fields.push_back(LogText(party.sysop));
    }
    const SessionTally& t = party.tally;
    for (const std::uint64_t value : {t.sessions, t.completed, t.aborted, t.sent, t.received, t.averageCps()})
        fields.push_back(Number(value));
    fields.push_back(FormatIsoDate(party.first));
    fields.push_back(FormatIsoDate(party.last));
    if (table == StatisticsTable::Nodes) {
        fields.push_back(Number(party.filesReceived));
        fields.push_back(Number(party.filesSent));
    }
    return fields;
}

void ForEachStatisticsRow(const SessionStatistics& statistics, StatisticsTable table,
                          const std::function<void(const std::vector<std::string>&)>& row) {
    switch (table) {
        case StatisticsTable::Daily:
            ForEachCalendarDay(statistics,
                               [&](const DayFigures& day) { row(DayFields(FormatIsoDate(day.day), day.tally)); });
            if (statistics.undated.sessions > 0) row(DayFields({}, statistics.undated));
            return;
        case StatisticsTable::Hourly:
            for (int hour = 0; hour < kHoursPerDay; ++hour)
                row(HourFields(Number(static_cast<std::uint64_t>(hour)),
                               statistics.hours[static_cast<std::size_t>(hour)]));
            if (statistics.untimed.sessions > 0) row(HourFields({}, statistics.untimed));
            return;
        case StatisticsTable::Nodes:
            for (const PartyFigures& node : statistics.nodes) row(PartyFields(node, table));
            return;
        case StatisticsTable::Lines:
            for (const PartyFigures& line : statistics.lines) row(PartyFields(line, table));
            return;
    }
}

void StatisticsRowWriter::row(const std::vector<std::string>& fields) {
    for (const std::string& field : fields) writer_.field(field);
    writer_.endRow();
}

}  // namespace mibrox
