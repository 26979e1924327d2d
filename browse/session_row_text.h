#pragma once
// A session as a row of text fields, the same wherever sessions leave the program as text: the
// headless export and the copy of selected rows to the clipboard; and the TSV and CSV rows
// that carry them and the statistics tables.

#include <string>
#include <vector>

#include "core/records.h"

namespace mibrox {

// line, date, time, duration, type, protocol, address, sysop, sent, received, cps, status,
// logcount, logpointer.
std::vector<std::string> ExportHeader();

// Date as YYYY-MM-DD and time as hh:mm:ss (both empty when 0), duration in whole seconds,
// texts without trailing blanks and in UTF-8, numbers in decimal.
std::vector<std::string> ExportFields(const SessionRecord& session);

// The fields joined by tabs and ended by LF; tabs and line breaks inside a field become blanks.
std::string FormatTsvRow(const std::vector<std::string>& fields);
// RFC 4180 CSV: the fields joined by commas and ended by CR LF; a field with a comma, a double
// quote or a line break is quoted, its double quotes doubled.
std::string FormatCsvRow(const std::vector<std::string>& fields);

}  // namespace mibrox
