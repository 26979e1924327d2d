// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of a session list as rows: one row per file, in the list's session order and then
// each session's file order, with fields taken from its session (date, time, line, address,
// sysop, log position) and its own (direction, name, size, part). The same fields leave the
// program as text in the export's files table, the files window's copy and its saved files.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "browse/session_columns.h"
#include "browse/text_rows.h"
#include "core/records.h"
#include "core/session_files.h"

namespace mibrox {

// One file with its session; both lie in lists that must outlive the row.
struct FileRow {
    const SessionRecord* session;
    const SessionFiles* store;
    const SessionFile* file;
    std::size_t sessionRow = 0;  // the session's entry in its list, 1-based

    std::string_view name() const { return store->name(*file); }
};

// The rows of the files of `sessions`, found in `files`.
std::vector<FileRow> FileRowsOf(const SessionList& sessions, const LoadedFiles& files);

enum FileColumnId : int {
    FileDateColumn,
    FileTimeColumn,
    FileLineColumn,
    FileAddressColumn,
    FileSysopColumn,
    FileDirectionColumn,
    FileNameColumn,
    FileSizeColumn,
    FilePartColumn,
    FileLogPointerColumn,
};

struct FileColumn {
    FileColumnId id;
    std::string_view textName;  // its field in the header of the text rows
    std::string_view header;    // the files window's header (UTF-8); empty: not in the window
    // The session column it shows, or -1 for a field of the file itself.
    int sessionColumn;
};

// All columns, in table order (the index is the id).
std::span<const FileColumn> FileColumns();
// The columns the files window shows, the first ones of the table.
inline constexpr int kFileWindowColumnCount = FileLogPointerColumn;

// The UTF-8 text of a field as the text rows write it: the session's fields as the sessions
// table writes them, "received" or "sent", the name in the code page of log text, the size in
// decimal, the part as 1 or 0.
void AppendFileFieldText(std::string& out, const FileRow& row, const FileColumn& column);

// The header and the rows of files as text rows.
class FileRowWriter {
public:
    // Rows are appended to `out`, which must outlive the writer.
    FileRowWriter(std::string& out, TextFormat format) : writer_(out, format) {}
    void header();
    void row(const FileRow& row);

private:
    TextRowWriter writer_;
    std::string field_;
};

}  // namespace mibrox
