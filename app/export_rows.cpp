/*
 * Picks the row writer by format; any value but Tsv gives CSV.
 */
#include "app/export_rows.h"

namespace mibrox {

std::string FormatExportRow(const std::vector<std::string>& fields, ExportFormat format) {
    return format == ExportFormat::Tsv ? FormatTsvRow(fields) : FormatCsvRow(fields);
}

}  // namespace mibrox
