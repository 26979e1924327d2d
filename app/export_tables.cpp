// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export_tables.h"

#include <string>

#include "app/console_text.h"
#include "browse/file_rows.h"

namespace mibrox {
namespace {

// Writes out the rows gathered in `text` and empties it, once they fill a piece or when `all`;
// after a failed write nothing more is written.
void WriteOut(std::FILE* out, std::string& text, bool& written, bool all) {
    // Rows gather until the text holds 65536 bytes, so one write covers many of them; the callers'
    // last call passes `all` to send the remainder.
    if (!all && text.size() < (std::size_t{1} << 16)) return;
    // Once `written` is false the write is skipped, yet the text is still emptied, so it does not
    // grow while the remaining rows are made.
    written = written && WriteStreamText(out, text);
    text.clear();
}

}  // namespace

bool IsExportTableName(std::string_view name) {
    return name == kSessionsTableName || name == kFilesTableName || StatisticsTableNamed(name).has_value();
}

std::string ExportTableNames() {
    std::string names(kSessionsTableName);
    for (const auto& table : kStatisticsTables) names.append(", ").append(table.exportName);
    return names.append(" or ").append(kFilesTableName);
}

bool WriteStatisticsTable(std::FILE* out, const SessionList& sessions, const LoadedFiles& files, StatisticsTable table,
                          TextFormat format) {
    std::string text(TextStart(format));
    StatisticsRowWriter rows(text, format);
    rows.row(StatisticsHeader(table));
    bool written = true;
    // `rows` appends to `text` itself, so WriteOut can empty it between rows while the same writer
    // goes on.
    ForEachStatisticsRow(CollectStatistics(sessions, &files), table, [&](const std::vector<std::string>& row) {
        rows.row(row);
        WriteOut(out, text, written, false);
    });
    WriteOut(out, text, written, true);
    // Bytes that fwrite accepted may still sit in the stream's buffer, so a full disk can show
    // only at this flush; after a failed write it is skipped.
    return written && std::fflush(out) == 0;
}

bool WriteFileTable(std::FILE* out, const SessionList& sessions, const LoadedFiles& files, TextFormat format) {
    std::string text(TextStart(format));
    FileRowWriter rows(text, format);
    rows.header();
    bool written = true;
    // The header is already in `text`, so a list without sessions still gives a table of one row.
    for (const SessionRecord& session : sessions.entries())
        files.forEachFileOf(session, [&](const SessionFiles& store, const SessionFile& file) {
            rows.row({&session, &store, &file, 0});
            WriteOut(out, text, written, false);
        });
    WriteOut(out, text, written, true);
    return written && std::fflush(out) == 0;
}

}  // namespace mibrox
