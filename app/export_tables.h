// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tables of the headless export besides the sessions (--table=daily|hourly|nodes|lines and
// files): the figures of a session list, or its files, as rows under their header, in TSV or CSV.

#include <cstdio>
#include <string>
#include <string_view>

#include "browse/statistics_rows.h"
#include "core/records.h"
#include "core/session_files.h"

namespace mibrox {

// What --table names besides the statistics tables: the sessions' own rows (the default) and
// their files.
inline constexpr std::string_view kSessionsTableName = "sessions";
inline constexpr std::string_view kFilesTableName = "files";

// True for a name --table takes: kSessionsTableName, kFilesTableName or a statistics table's
// export name.
bool IsExportTableName(std::string_view name);
// The names --table takes, as the complaint about another lists them: "sessions, daily, …,
// lines or files".
std::string ExportTableNames();

// Writes the header and the rows of `table` over `sessions`, their files counted in `files`.
// False when the output cannot be written.
bool WriteStatisticsTable(std::FILE* out, const SessionList& sessions, const LoadedFiles& files, StatisticsTable table,
                          TextFormat format);
// Writes the header and a row for each file of `sessions`, found in `files`, in session order.
bool WriteFileTable(std::FILE* out, const SessionList& sessions, const LoadedFiles& files, TextFormat format);

}  // namespace mibrox
