#pragma once
// The statistics tables of the headless export (--table=daily|hourly|nodes|lines): the figures
// of a session list as rows under their header, in TSV or CSV.

#include <cstdio>
#include <string>
#include <string_view>

#include "browse/statistics_rows.h"
#include "core/records.h"

namespace mibrox {

// What --table names besides the statistics tables: the sessions' own rows (the default).
inline constexpr std::string_view kSessionsTableName = "sessions";

// True for a name --table takes: kSessionsTableName or a statistics table's export name.
bool IsExportTableName(std::string_view name);
// The names --table takes, as the complaint about another lists them: "sessions, daily, …
// or lines".
std::string ExportTableNames();

// Writes the header and the rows of `table` over `sessions`. False when the output cannot be
// written.
bool WriteStatisticsTable(std::FILE* out, const SessionList& sessions, StatisticsTable table, TextFormat format);

}  // namespace mibrox
