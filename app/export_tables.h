#pragma once
// The statistics tables of the headless export (--table=daily|hourly|nodes|lines): the figures
// of a session list as rows under their header, in TSV or CSV.

#include <cstdio>

#include "browse/statistics_rows.h"
#include "core/records.h"

namespace mibrox {

// Writes the header and the rows of `table` over `sessions`. False when the output cannot be
// written.
bool WriteStatisticsTable(std::FILE* out, const SessionList& sessions, StatisticsTable table, TextFormat format);

}  // namespace mibrox
