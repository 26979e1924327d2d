// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/session_row_text.h"

#include <algorithm>

#include "common/code_pages.h"
#include "common/log_code_page.h"
#include "core/pictures.h"

namespace mibrox {
namespace {

// A byte of a control character in UTF-8: C0, DEL, or the lead byte C2 that C1 characters
// share with U+00A0 .. U+00BF (those are looked at again).
bool IsControlByte(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test below 0x20, so
    // the comparison is made unsigned.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || byte == 0xC2;
}

// The UTF-8 text with every control character as its visible symbol.
void AppendWithVisibleControls(std::string& out, std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x20 || byte == 0x7F) {
            // The control pictures follow the codes from U+2400 on, with DEL apart at U+2421. A
            // tab, 0x09, becomes U+2409, written as the three bytes E2 90 89.
            const char32_t symbol = byte == 0x7F ? 0x2421 : 0x2400 + byte;
            out.push_back(static_cast<char>(0xE0 | (symbol >> 12)));
            out.push_back(static_cast<char>(0x80 | ((symbol >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (symbol & 0x3F)));
        } else if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            out.append("\xEF\xBF\xBD");  // U+0080 .. U+009F
            // Steps over the second byte, so that the pair gives one replacement character. A pair
            // such as C2 A0, the no-break space, goes through the last branch unchanged.
            ++i;
        } else {
            out.push_back(static_cast<char>(byte));
        }
    }
}

}  // namespace

void AppendShownFieldText(std::string& out, const SessionRecord& session, const SessionColumn& column) {
    const std::size_t count = PictureCount(column.picture);
    switch (column.kind) {
        case FieldKind::SettingsText:
        case FieldKind::LogText: {
            const std::string_view shown = Clip(FormatText(column.text(session), count));
            const std::size_t old = out.size();
            // Makes room for the longest UTF-8 the text can give, so the writer can work through a
            // bare pointer; the string is cut back to the written end afterwards.
            out.resize(old + kUtf8PerByte * shown.size());
            char* const end = column.kind == FieldKind::SettingsText
                                  ? WriteUtf8(out.data() + old, shown, CodePage::Windows1251)
                                  : WriteLogTextUtf8(out.data() + old, shown);
            out.resize(static_cast<std::size_t>(end - out.data()));
            const std::string_view written = std::string_view(out).substr(old);
            if (std::none_of(written.begin(), written.end(), IsControlByte)) return;
            // The copy is needed because written looks into out, which is about to be cut back and
            // appended to. Texts without a suspect byte have returned before this.
            const std::string text(written);
            out.resize(old);
            AppendWithVisibleControls(out, text);
            return;
        }
        case FieldKind::Date: out += FormatDateD7(static_cast<DayNumber>(column.number(session))); return;
        case FieldKind::Time: out += FormatTimeT4(static_cast<ClockValue>(column.number(session))); return;
        case FieldKind::Duration: out += FormatDuration(static_cast<Hundredths>(column.number(session))); return;
        case FieldKind::Number: {
            const std::string number = FormatNumberBlank(static_cast<std::uint64_t>(column.number(session)), count);
            // Drops the padding in front of the number. A zero comes as blanks only, where the
            // search finds nothing and min turns npos into the size, so nothing is appended.
            out += number.substr(std::min(number.find_first_not_of(' '), number.size()));
            return;
        }
    }
}

void AppendShownRowText(std::string& out, const SessionRecord& session) {
    for (const SessionColumn& column : SessionColumns().first(kListColumnCount)) {
        AppendShownFieldText(out, session, column);
        // The mark follows the last cell too, so it ends cells and does not merely separate them.
        out.push_back(kShownCellEnd);
    }
}

std::size_t FieldTextRoom(const SessionColumn& column) {
    // An empty record serves to measure the field, which works as long as the text reader returns
    // the whole blank-padded field, of the same length for every session. Only the size is used,
    // since the temporary record is gone after this line.
    return IsText(column) ? kUtf8PerByte * column.text(SessionRecord{}).size() : kPictureTextRoom;
}

char* WriteFieldText(char* out, const SessionRecord& session, const SessionColumn& column) {
    switch (column.kind) {
        // Unlike the shown text, the field is not cut to its picture's count: only Clip is
        // applied.
        case FieldKind::SettingsText: return WriteUtf8(out, Clip(column.text(session)), CodePage::Windows1251);
        case FieldKind::LogText: return WriteLogTextUtf8(out, Clip(column.text(session)));
        case FieldKind::Date: return WriteIsoDate(out, static_cast<DayNumber>(column.number(session)));
        case FieldKind::Time: return WriteTimeT4(out, static_cast<ClockValue>(column.number(session)));
        // Hundredths are cut down to whole seconds: 12345 gives 123.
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
    // row() writes through bare pointers without checking for space, so both buffers are sized
    // here for the longest field and row the table allows. A change to what row() writes must be
    // matched in these sums; the 1 added per column is its separator.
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
    // Walks the same table as row(), so the names stand over their values, including the two
    // columns the lists do not show.
    for (const SessionColumn& column : SessionColumns()) rows.field(column.textName);
    rows.endRow();
}

void SessionRowWriter::row(const SessionRecord& session) {
    char* p = row_.data();
    for (const SessionColumn& column : SessionColumns()) {
        // Ids are table places, so 0 is the first column and the only one without a separator
        // before it.
        if (column.id != 0) *p++ = FieldSeparator(format_);
        if (!IsText(column)) {
            p = WriteFieldText(p, session, column);  // digits, "-" and ":" only: nothing to clean
            continue;
        }
        // Text takes two steps: it is written as it is into field_, then WriteField puts it into
        // row_ as the format requires. The two buffers must stay separate, since one is read while
        // the other is written.
        const char* const text = field_.data();
        const char* const end = WriteFieldText(field_.data(), session, column);
        p = WriteField(p, std::string_view(text, static_cast<std::size_t>(end - text)), format_);
    }
    const std::string_view rowEnd = RowEnd(format_);
    p = std::copy(rowEnd.begin(), rowEnd.end(), p);
    // The length comes from p, because row_ keeps its full size and still holds bytes of earlier
    // rows past that point.
    out_.append(row_.data(), static_cast<std::size_t>(p - row_.data()));
}

}  // namespace mibrox
