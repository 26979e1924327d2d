#include "app/session_rows_file.h"

#include "browse/session_row_text.h"

namespace mibrox {
namespace {

// The rows go out in pieces of about this size: few writes, and the text is never held whole.
constexpr std::size_t kOutputPiece = std::size_t{1} << 20;

bool WriteAll(std::FILE* out, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

}  // namespace

bool WriteSessionRows(std::FILE* out, const SessionList& sessions, TextFormat format) {
    std::string text;
    text.reserve(kOutputPiece + (kOutputPiece >> 4));
    SessionRowWriter rows(text, format);
    rows.header();
    for (const SessionRecord& session : sessions.entries()) {
        rows.row(session);
        if (text.size() >= kOutputPiece) {
            if (!WriteAll(out, text)) return false;
            text.clear();
        }
    }
    return WriteAll(out, text) && std::fflush(out) == 0;
}

bool SaveSessionRows(const std::string& path, const SessionList& sessions, TextFormat format) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool written = WriteSessionRows(out, sessions, format);
    return std::fclose(out) == 0 && written;
}

bool SaveSessionRowsAs(const std::string& path, const SessionList& sessions, std::string_view format) {
    return SaveSessionRows(path, sessions, format == "csv" ? TextFormat::Csv : TextFormat::Tsv);
}

}  // namespace mibrox
