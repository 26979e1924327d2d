#include "browse/session_row_text.h"

#include <algorithm>

#include "common/code_pages.h"
#include "common/log_code_page.h"
#include "core/pictures.h"

namespace mibrox {

std::size_t FieldTextRoom(const SessionColumn& column) {
    return IsText(column) ? kUtf8PerByte * column.text(SessionRecord{}).size() : kPictureTextRoom;
}

char* WriteFieldText(char* out, const SessionRecord& session, const SessionColumn& column) {
    switch (column.kind) {
        case FieldKind::SettingsText: return WriteUtf8(out, Clip(column.text(session)), CodePage::Windows1251);
        case FieldKind::LogText: return WriteLogTextUtf8(out, Clip(column.text(session)));
        case FieldKind::Date: return WriteIsoDate(out, static_cast<DayNumber>(column.number(session)));
        case FieldKind::Time: return WriteTimeT4(out, static_cast<ClockValue>(column.number(session)));
        case FieldKind::Duration: return WriteDecimal(out, column.number(session) / 100);
        case FieldKind::Number: return WriteDecimal(out, column.number(session));
    }
    return out;
}

void AppendFieldText(std::string& out, const SessionRecord& session, const SessionColumn& column) {
    const std::size_t old = out.size();
    out.resize(old + FieldTextRoom(column));
    out.resize(static_cast<std::size_t>(WriteFieldText(out.data() + old, session, column) - out.data()));
}

SessionRowWriter::SessionRowWriter(std::string& out, TextFormat format) : out_(out), format_(format) {
    std::size_t longestField = 0;
    std::size_t longestRow = RowEnd(format).size();
    for (const SessionColumn& column : SessionColumns()) {
        longestField = std::max(longestField, FieldTextRoom(column));
        longestRow += 1 + FieldRoom(FieldTextRoom(column));
    }
    field_.resize(longestField);
    row_.resize(longestRow);
}

void SessionRowWriter::header() {
    TextRowWriter rows(out_, format_);
    for (const SessionColumn& column : SessionColumns()) rows.field(column.textName);
    rows.endRow();
}

void SessionRowWriter::row(const SessionRecord& session) {
    char* p = row_.data();
    for (const SessionColumn& column : SessionColumns()) {
        if (column.id != 0) *p++ = FieldSeparator(format_);
        if (!IsText(column)) {
            p = WriteFieldText(p, session, column);  // digits, "-" and ":" only: nothing to clean
            continue;
        }
        const char* const text = field_.data();
        const char* const end = WriteFieldText(field_.data(), session, column);
        p = WriteField(p, std::string_view(text, static_cast<std::size_t>(end - text)), format_);
    }
    const std::string_view rowEnd = RowEnd(format_);
    p = std::copy(rowEnd.begin(), rowEnd.end(), p);
    out_.append(row_.data(), static_cast<std::size_t>(p - row_.data()));
}

}  // namespace mibrox
