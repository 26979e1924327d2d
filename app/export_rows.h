#pragma once
// The rows of the headless export: one session as UTF-8 fields (session_row_text.h), written
// as tab-separated values or as RFC 4180 CSV.

#include <string>
#include <vector>

#include "browse/session_row_text.h"

namespace mibrox {

enum class ExportFormat { Tsv, Csv };

// One row with its line end: LF for TSV (tabs and line breaks inside a field become blanks),
// CR LF for CSV (a field with a comma, a double quote or a line break is quoted).
std::string FormatExportRow(const std::vector<std::string>& fields, ExportFormat format);

}  // namespace mibrox
