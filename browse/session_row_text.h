#pragma once
// A session as a row of text fields, the same wherever sessions leave the program as text: the
// headless export and the copy of selected rows to the clipboard. One field per column of the
// column table (browse/session_columns.h), in its order, under a header of their text names.

#include <string>

#include "browse/session_columns.h"
#include "browse/text_rows.h"
#include "core/records.h"

namespace mibrox {

// Appends the UTF-8 text of one field: texts without trailing blanks (line names read as
// windows-1251, log texts in the code page of log text), dates as YYYY-MM-DD and times as
// hh:mm:ss (both empty when 0), the duration in whole seconds, numbers in decimal.
void AppendFieldText(std::string& out, const SessionRecord& session, const SessionColumn& column);

// The header and the rows of sessions, through one text-row writer; nothing is allocated per
// row once the output and the writer's field have grown to their size.
class SessionRowWriter {
public:
    SessionRowWriter(std::string& out, TextFormat format) : rows_(out, format) {}

    void header();
    void row(const SessionRecord& session);

private:
    TextRowWriter rows_;
    std::string field_;
};

}  // namespace mibrox
