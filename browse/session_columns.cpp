// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/session_columns.h"

#include <array>
#include <vector>

#include "common/code_pages.h"

namespace mibrox {
namespace {

using Session = const SessionRecord&;
using enum FieldKind;
constexpr ColumnAlignment kLeft = ColumnAlignment::Left;
constexpr ColumnAlignment kRight = ColumnAlignment::Right;
constexpr ColumnAlignment kCentre = ColumnAlignment::Center;
// The reader a column does not have is null, so the column's kind must be looked at before text or
// number is called.
constexpr auto kNoText = nullptr;
constexpr auto kNoNumber = nullptr;
constexpr bool kFreeText = true;
constexpr bool kFixedText = false;

// clang-format off
constexpr std::array<SessionColumn, kSessionColumnCount> kColumns{{
    {LineColumn, "line", SettingsText, [](Session s) { return s.line.padded(); }, kNoNumber,
     "Линия", "s20", kFreeText, kLeft, {54, 1}, {54, 1}, true, ""},
    {DateColumn, "date", Date, kNoText, [](Session s) -> std::int64_t { return s.date; },
     "Дата", "d7-", kFixedText, kRight, {40, 2}, {40, 2}, true, ""},
    {TimeColumn, "time", Time, kNoText, [](Session s) -> std::int64_t { return s.time; },
     "Время", "t4", kFixedText, kRight, {37, 2}, {37, 2}, true, ""},
    {DurationColumn, "duration", Duration, kNoText, [](Session s) -> std::int64_t { return s.sessionTime; },
     "Дл-ть", "t4", kFixedText, kRight, {37, 2}, {37, 2}, true, ""},
    {TypeColumn, "type", LogText, [](Session s) { return s.type.padded(); }, kNoNumber,
     "Тип", "s3", kFixedText, kCentre, {20, {}}, {20, {}}, false, ""},
    {ProtocolColumn, "protocol", LogText, [](Session s) { return s.protocol.padded(); }, kNoNumber,
     "Протокол", "s30", kFreeText, kLeft, {54, 1}, {58, 2}, true, ""},
    {AddressColumn, "address", LogText, [](Session s) { return s.address.padded(); }, kNoNumber,
     "Адрес", "s20", kFreeText, kLeft, {58, 2}, {58, 2}, true, ""},
    {SysopColumn, "sysop", LogText, [](Session s) { return s.sysop.padded(); }, kNoNumber,
     "Сисоп", "s20", kFreeText, kLeft, {76, 2}, {76, 2}, true, ""},
    {SentColumn, "sent", Number, kNoText, [](Session s) -> std::int64_t { return s.send; },
     "Отпр-но", "n10b", kFixedText, kRight, {43, 2}, {43, 2}, true, ""},
    {ReceivedColumn, "received", Number, kNoText, [](Session s) -> std::int64_t { return s.reseved; },
     "Принято", "n10b", kFixedText, kRight, {43, 2}, {43, 2}, true, ""},
    {CpsColumn, "cps", Number, kNoText, [](Session s) -> std::int64_t { return s.cps; },
     "CPS", "n8b", kFixedText, kRight, {37, 2}, {37, 2}, true, "080H"},
    {StatusColumn, "status", LogText, [](Session s) { return s.status.padded(); }, kNoNumber,
     "Статус", "s5", kFixedText, kCentre, {12, {}}, {12, {}}, false, ""},
    {LogCountColumn, "logcount", Number, kNoText, [](Session s) -> std::int64_t { return s.logCount; },
     "", "", kFixedText, kLeft, {}, {}, false, ""},
    {LogPointerColumn, "logpointer", Number, kNoText, [](Session s) -> std::int64_t { return s.logPointer; },
     "", "", kFixedText, kLeft, {}, {}, false, ""},
}};
// clang-format on

constexpr bool IdsAreTablePlaces() {
    // ColumnOf indexes the table by id, so a row put in out of enum order would hand back another
    // column. Checked at compile time, such a row stops the build.
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        if (kColumns[i].id != static_cast<int>(i)) return false;
    return true;
}
static_assert(IdsAreTablePlaces(), "each column's id is its place in the table");

constexpr bool EachColumnReadsItsField() {
    for (const SessionColumn& column : kColumns) {
        const bool isText = column.kind == SettingsText || column.kind == LogText;
        // Exactly one of the two readers is set: text kinds have text and no number, the others
        // number and no text. IsText is therefore enough to tell which one to call.
        if ((column.text != nullptr) != isText || (column.number != nullptr) == isText) return false;
    }
    return true;
}
static_assert(EachColumnReadsItsField(), "text columns read a text, the others a number");

constexpr bool ListColumnsHaveHeaders() {
    // Fails where the two conditions differ: columns 0 to 11 must have a header, 12 and 13 must
    // not. The layouts take the first kListColumnCount rows without looking at the header, and
    // rely on this.
    for (int i = 0; i < kSessionColumnCount; ++i)
        if (kColumns[static_cast<std::size_t>(i)].header.empty() != (i >= kListColumnCount)) return false;
    return true;
}
static_assert(ListColumnsHaveHeaders(), "the lists' columns, and only they, have headers");

constexpr bool FreeTextsAreListTexts() {
    for (const SessionColumn& column : kColumns)
        if (column.freeText && (column.header.empty() || column.text == nullptr)) return false;
    return true;
}
static_assert(FreeTextsAreListTexts(), "a column of free text is a text column of the lists");

}  // namespace

std::span<const SessionColumn> SessionColumns() { return kColumns; }

// There is no range check: the id must be from 0 to kSessionColumnCount - 1.
const SessionColumn& ColumnOf(int id) { return kColumns[static_cast<std::size_t>(id)]; }

std::size_t PictureCount(std::string_view picture) {
    std::size_t count = 0;
    // Starts after the kind letter and stops at the first character that is not a digit: "n10b"
    // gives 1, then 1 * 10 + 0 = 10, and "d7-" gives 7. The empty picture of the text-row columns
    // never enters the loop and gives 0.
    for (std::size_t i = 1; i < picture.size() && picture[i] >= '0' && picture[i] <= '9'; ++i)
        count = count * 10 + static_cast<std::size_t>(picture[i] - '0');
    return count;
}

ColumnFormat BuiltInListLayout(SessionListKind list) {
    ColumnFormat format;
    format.closed = true;
    for (const SessionColumn& column : SessionColumns().first(kListColumnCount)) {
        // The two lists differ only in the protocol column: width 54 and indent 1 in the main
        // list, 58 and 2 in the filtered one.
        const ColumnPlace& place = list == SessionListKind::Main ? column.inMainList : column.inFilteredList;
        ColumnLayout layout;
        layout.width = place.width;
        layout.alignment = column.alignment;
        // Stays unset for the type and status columns, which are centred and have no edge to be
        // indented from.
        layout.indent = place.indent;
        layout.rightBorder = true;
        layout.resizable = true;
        layout.hasHeader = true;
        // ListLayoutFromStored compares headers with the stored ones byte for byte, so they must
        // be in the stored format's code page and not in the table's UTF-8.
        layout.header = FromUtf8(column.header, CodePage::Windows1251);
        if (column.centredHeader) {
            layout.headerAlignment = ColumnAlignment::Center;
            layout.headerIndent = 0;
        }
        layout.picture = std::string(column.picture);
        // Only the first of the four colours is given, and the others stay empty. A column with no
        // foreground gets no colours at all; at present CPS is the only one that has it.
        if (!column.foreground.empty()) layout.colours = ColumnColours{std::string(column.foreground), "", "", ""};
        format.columns.push_back(std::move(layout));
    }
    return format;
}

std::string BuiltInListFormat(SessionListKind list) { return WriteColumnFormat(BuiltInListLayout(list)); }

ColumnFormat ListLayoutFromStored(std::string_view storedFormat, SessionListKind list) {
    std::optional<ColumnFormat> stored = ParseColumnFormat(storedFormat);
    // The number of columns alone decides here: a stored layout of twelve columns is returned
    // whole, without its headers being compared with the table's. Changing the number of list
    // columns sends every layout stored before down the path below.
    if (stored && stored->columns.size() == kListColumnCount) return *stored;
    ColumnFormat layout = BuiltInListLayout(list);
    if (!stored) return layout;
    // Each stored column gives its width to the first column of its header not yet given one.
    std::vector<bool> given(layout.columns.size(), false);
    for (const ColumnLayout& storedColumn : stored->columns) {
        for (std::size_t i = 0; i < layout.columns.size(); ++i) {
            // A stored column whose header matches nothing is dropped. The built-in headers all
            // differ, so a second stored column with the same header finds its place taken and
            // changes nothing: the first width stays.
            if (given[i] || layout.columns[i].header != storedColumn.header) continue;
            // Only the width is carried over; indent, alignment, picture and colours stay
            // built-in. A built-in column with no stored match keeps its own width, such as 37 for
            // CPS.
            layout.columns[i].width = storedColumn.width;
            given[i] = true;
            break;
        }
    }
    return layout;
}

}  // namespace mibrox
