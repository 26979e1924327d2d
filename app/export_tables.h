#pragma once
// The tables of the headless export besides the sessions (--table=daily|hourly|nodes|lines and
// files): the figures of a session list, or its files, as rows under their header, in TSV or CSV.

#include <cstdio>

#include "browse/statistics_rows.h"
#include "core/records.h"
#include "core/session_files.h"

namespace mibrox {

// Writes the header and the rows of `table` over `sessions`, their files counted in `files`.
// False when the output cannot be written.
bool WriteStatisticsTable(std::FILE* out, const SessionList& sessions, const LoadedFiles& files, StatisticsTable table,
                          TextFormat format);
// Writes the header and a row for each file of `sessions`, found in `files`, in session order.
bool WriteFileTable(std::FILE* out, const SessionList& sessions, const LoadedFiles& files, TextFormat format);

}  // namespace mibrox
