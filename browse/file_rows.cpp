// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/file_rows.h"

#include "browse/session_row_text.h"
#include "common/log_code_page.h"

namespace mibrox {
namespace {

// A column inserted here needs the same place in FileColumnId. The log pointer must stay last,
// because kFileWindowColumnCount is its id and takes in just the columns before it.
constexpr FileColumn kFileColumns[] = {
    {FileDateColumn, "date", "Дата", DateColumn},
    {FileTimeColumn, "time", "Время", TimeColumn},
    {FileLineColumn, "line", "Линия", LineColumn},
    {FileAddressColumn, "address", "Адрес", AddressColumn},
    {FileSysopColumn, "sysop", "Сисоп", SysopColumn},
    {FileDirectionColumn, "direction", "Направление", -1},
    {FileNameColumn, "name", "Файл", -1},
    {FileSizeColumn, "size", "Размер", -1},
    {FilePartColumn, "part", "Часть", -1},
    {FileLogPointerColumn, "logpointer", "", LogPointerColumn},
};

}  // namespace

std::span<const FileColumn> FileColumns() { return kFileColumns; }

std::vector<FileRow> FileRowsOf(const SessionList& sessions, const LoadedFiles& files) {
    std::vector<FileRow> rows;
    std::size_t sessionRow = 0;
    for (const SessionRecord& session : sessions.entries()) {
        // Counted before the files are visited, so a session without files still uses up its
        // number: if only sessions 1 and 3 have files, their rows hold 1 and 3.
        ++sessionRow;
        files.forEachFileOf(session, [&](const SessionFiles& store, const SessionFile& file) {
            // The row points into both lists, so a change that moves or removes their entries
            // leaves it dangling.
            rows.push_back({&session, &store, &file, sessionRow});
        });
    }
    return rows;
}

void AppendFileFieldText(std::string& out, const FileRow& row, const FileColumn& column) {
    // The session's fields are done here, so the switch below needs cases only for the columns
    // marked -1.
    if (column.sessionColumn >= 0) {
        AppendFieldText(out, *row.session, ColumnOf(column.sessionColumn));
        return;
    }
    switch (column.id) {
        case FileDirectionColumn: out += row.file->direction == FileDirection::Sent ? "sent" : "received"; return;
        case FileNameColumn: AppendLogTextUtf8(out, row.name()); return;
        case FileSizeColumn: out += std::to_string(row.file->size); return;
        case FilePartColumn: out += row.file->part ? "1" : "0"; return;
        default: return;
    }
}

void FileRowWriter::header() {
    for (const FileColumn& column : FileColumns()) writer_.field(column.textName);
    writer_.endRow();
}

void FileRowWriter::row(const FileRow& row) {
    for (const FileColumn& column : FileColumns()) {
        // AppendFileFieldText only appends; without this the reused buffer would carry each field
        // into the next one.
        field_.clear();
        AppendFileFieldText(field_, row, column);
        writer_.field(field_);
    }
    writer_.endRow();
}

}  // namespace mibrox
