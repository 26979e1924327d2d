#include "app/session_rows_file.h"

namespace mibrox {

bool WriteSessionRows(std::FILE* out, const SessionList& sessions, ExportFormat format) {
    std::string text = FormatExportRow(ExportHeader(), format);
    for (const SessionRecord& session : sessions.entries()) {
        text += FormatExportRow(ExportFields(session), format);
        if (text.size() >= (1u << 16)) {
            if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) return false;
            text.clear();
        }
    }
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) return false;
    return std::fflush(out) == 0;
}

bool SaveSessionRows(const std::string& path, const SessionList& sessions, ExportFormat format) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool written = WriteSessionRows(out, sessions, format);
    return std::fclose(out) == 0 && written;
}

bool SaveSessionRowsAs(const std::string& path, const SessionList& sessions, std::string_view format) {
    return SaveSessionRows(path, sessions, format == "csv" ? ExportFormat::Csv : ExportFormat::Tsv);
}

}  // namespace mibrox
