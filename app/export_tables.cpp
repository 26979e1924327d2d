#include "app/export_tables.h"

#include <string>

#include "app/console_text.h"

namespace mibrox {

bool IsExportTableName(std::string_view name) {
    return name == kSessionsTableName || StatisticsTableNamed(name).has_value();
}

std::string ExportTableNames() {
    std::string names(kSessionsTableName);
    for (std::size_t i = 0; i < std::size(kStatisticsTables); ++i)
        names.append(i + 1 < std::size(kStatisticsTables) ? ", " : " or ").append(kStatisticsTables[i].exportName);
    return names;
}

bool WriteStatisticsTable(std::FILE* out, const SessionList& sessions, StatisticsTable table, TextFormat format) {
    std::string text(TextStart(format));
    StatisticsRowWriter rows(text, format);
    rows.row(StatisticsHeader(table));
    bool written = true;
    ForEachStatisticsRow(CollectStatistics(sessions), table, [&](const std::vector<std::string>& row) {
        rows.row(row);
        if (text.size() < (std::size_t{1} << 16)) return;
        written = written && WriteStreamText(out, text);
        text.clear();
    });
    written = written && WriteStreamText(out, text);
    return written && std::fflush(out) == 0;
}

}  // namespace mibrox
