// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A session as a row of text fields, the same wherever sessions leave the program as text: the
// headless export and the copy of selected rows to the clipboard. One field per column of the
// column table (browse/session_columns.h), in its order, under a header of their text names.

#include <string>

#include "browse/session_columns.h"
#include "browse/text_index.h"
#include "browse/text_rows.h"
#include "core/records.h"

namespace mibrox {

// Appends the UTF-8 text of one field: texts without trailing blanks (line names read as
// windows-1251, log texts in the code page of log text), dates as YYYY-MM-DD and times as
// hh:mm:ss (both empty when 0), the duration in whole seconds, numbers in decimal.
void AppendFieldText(std::string& out, const SessionRecord& session, const SessionColumn& column);
// The same written at `out`, which has FieldTextRoom(column) bytes of room; returns the end.
char* WriteFieldText(char* out, const SessionRecord& session, const SessionColumn& column);
std::size_t FieldTextRoom(const SessionColumn& column);

// Appends the UTF-8 text a list's cell of the column shows (one of the first kListColumnCount
// columns): texts cut to the column's picture without trailing blanks, every control
// character as its visible symbol (C0 and DEL as U+2400 .. U+2421, C1 as U+FFFD), dates as
// "@d7-", times and durations as hh:mm:ss, numbers blank when 0.
void AppendShownFieldText(std::string& out, const SessionRecord& session, const SessionColumn& column);
// The shown texts of a session's list row, each cell's followed by kShownCellEnd
// (browse/text_index.h).
void AppendShownRowText(std::string& out, const SessionRecord& session);

// The header and the rows of sessions as text rows (browse/text_rows.h). Each row is built in
// the writer's own buffer and appended whole; nothing is allocated per row once the output has
// grown to its size.
class SessionRowWriter {
public:
    SessionRowWriter(std::string& out, TextFormat format);

    void header();
    void row(const SessionRecord& session);

private:
    std::string& out_;
    TextFormat format_;
    std::string field_;  // the text of one field before it is cleaned
    std::string row_;    // room for the longest row
};

}  // namespace mibrox
