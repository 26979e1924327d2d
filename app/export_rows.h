#pragma once
// The rows of the headless export: one session as UTF-8 fields, written as tab-separated
// values or as RFC 4180 CSV.

#include <string>
#include <vector>

#include "records.h"

namespace mibrox {

enum class ExportFormat { Tsv, Csv };

// line, date, time, duration, type, protocol, address, sysop, sent, received, cps, status,
// logcount, logpointer.
std::vector<std::string> ExportHeader();

// Date as YYYY-MM-DD and time as hh:mm:ss (both empty when 0), duration in whole seconds,
// texts without trailing blanks and in UTF-8, numbers in decimal.
std::vector<std::string> ExportFields(const SessionRecord& session);

// One row with its line end: LF for TSV (tabs and line breaks inside a field become blanks),
// CR LF for CSV (a field with a comma, a double quote or a line break is quoted).
std::string FormatExportRow(const std::vector<std::string>& fields, ExportFormat format);

}  // namespace mibrox
