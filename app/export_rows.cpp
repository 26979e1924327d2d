#include "app/export_rows.h"

namespace mibrox {
namespace {

std::string CsvField(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace

std::string FormatExportRow(const std::vector<std::string>& fields, ExportFormat format) {
    if (format == ExportFormat::Tsv) return FormatTsvRow(fields);
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) row += ',';
        row += CsvField(fields[i]);
    }
    row += "\r\n";
    return row;
}

}  // namespace mibrox
