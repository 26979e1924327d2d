#include "browse/session_row_text.h"

#include "common/code_pages.h"
#include "common/log_code_page.h"
#include "core/pictures.h"

namespace mibrox {
namespace {

std::string LogText(std::string_view bytes) {
    std::string text;
    AppendLogTextUtf8(text, bytes);
    return text;
}

std::string TsvField(const std::string& field) {
    std::string out = field;
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return out;
}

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

std::vector<std::string> ExportHeader() {
    return {"line", "date",    "time", "duration", "type",   "protocol", "address",
            "sysop", "sent",  "received", "cps", "status", "logcount", "logpointer"};
}

std::vector<std::string> ExportFields(const SessionRecord& s) {
    return {
        ToUtf8(s.line.clipped(), CodePage::Windows1251),
        FormatIsoDate(s.date),
        FormatTimeT4(s.time),
        std::to_string(s.sessionTime / 100),
        LogText(s.type.clipped()),
        LogText(s.protocol.clipped()),
        LogText(s.address.clipped()),
        LogText(s.sysop.clipped()),
        std::to_string(s.send),
        std::to_string(s.reseved),
        std::to_string(s.cps),
        LogText(s.status.clipped()),
        std::to_string(s.logCount),
        std::to_string(s.logPointer),
    };
}

std::string FormatTsvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) row += '\t';
        row += TsvField(fields[i]);
    }
    row += '\n';
    return row;
}

std::string FormatCsvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) row += ',';
        row += CsvField(fields[i]);
    }
    row += "\r\n";
    return row;
}

}  // namespace mibrox
