/*
 * Turns session records into lines of tab-separated UTF-8 text. ExportHeader() and ExportFields()
 * give the names and the values in the same order, and FormatTsvRow() joins either of them into
 * one line.
 */
#include "browse/ui/session_row_text.h"

#include "common/ui/ansi_text.h"
#include "common/ui/log_text.h"
#include "core/pictures.h"

namespace mibrox {
namespace {

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

// A tab or line break inside a field would start a new column or row, so each such character
// becomes one blank; "a\r\nb" gets two.
std::string TsvField(const std::string& field) {
    std::string out = field;
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return out;
}

}  // namespace

std::vector<std::string> ExportHeader() {
    return {"line", "date",    "time", "duration", "type",   "protocol", "address",
            "sysop", "sent",  "received", "cps", "status", "logcount", "logpointer"};
}

// The values must stay in the order of ExportHeader(), since only the position links them. The
// duration drops its remainder: 12345 becomes 123.
std::vector<std::string> ExportFields(const SessionRecord& s) {
    return {
        Utf8(FromAnsi(s.line.clipped())),
        FormatIsoDate(s.date),
        FormatTimeT4(s.time),
        std::to_string(s.sessionTime / 100),
        Utf8(DecodeLogText(s.type.clipped())),
        Utf8(DecodeLogText(s.protocol.clipped())),
        Utf8(DecodeLogText(s.address.clipped())),
        Utf8(DecodeLogText(s.sysop.clipped())),
        std::to_string(s.send),
        std::to_string(s.reseved),
        std::to_string(s.cps),
        Utf8(DecodeLogText(s.status.clipped())),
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

}  // namespace mibrox
