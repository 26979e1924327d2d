// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The columns of a session: one table, read by the list model (what a cell shows), the
// built-in layouts of the two session lists, and the text rows of the export and of the copy.
// The first kListColumnCount columns are the lists' columns, in list order; the rest are in
// the text rows only. Adding a column is adding its row here (and its record field).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "browse/column_format.h"
#include "core/records.h"

namespace mibrox {

// The columns by their place in the table (and in the lists and the text rows). The lists'
// columns come first; those of the text rows alone follow from LogCountColumn on.
enum SessionColumnId : int {
    LineColumn,
    DateColumn,
    TimeColumn,
    DurationColumn,
    TypeColumn,
    ProtocolColumn,
    AddressColumn,
    SysopColumn,
    SentColumn,
    ReceivedColumn,
    CpsColumn,
    StatusColumn,
    LogCountColumn,
    LogPointerColumn,
};

inline constexpr int kListColumnCount = LogCountColumn;
inline constexpr int kSessionColumnCount = LogPointerColumn + 1;

// What a column's record field holds, which tells how it is shown and written as text.
enum class FieldKind : std::uint8_t {
    SettingsText,  // windows-1251 text from the settings file (the line name)
    LogText,       // bytes copied from the log, read in the code page of log text
    Date,          // day number: "@d7-" in the lists, YYYY-MM-DD as text, empty when 0
    Time,          // clock value: hh:mm:ss, empty when 0
    Duration,      // hundredths: hh:mm:ss in the lists, whole seconds as text
    Number,        // whole number: blank when 0 in the lists, decimal as text
};

enum class SessionListKind { Main, Filtered };

// A column's width and indent in one list, in dialog units.
struct ColumnPlace {
    int width = 0;
    std::optional<int> indent;  // from the aligned edge; none: the format writes no indent
};

struct SessionColumn {
    SessionColumnId id;
    std::string_view textName;  // its field in the header of the text rows
    FieldKind kind;
    // The record field: the blank-padded text of the text kinds, the value of the others.
    std::string_view (*text)(const SessionRecord&);
    std::int64_t (*number)(const SessionRecord&);

    // The lists' columns only: the built-in layout.
    std::string_view header;   // UTF-8
    std::string_view picture;  // "s20": the first 20 bytes; "n10b": a number in 10 places
    // Its texts vary in width (names, protocols, addresses): a list gives it spare width up to
    // its widest text. The other columns' texts have a widest form whatever the session.
    bool freeText;
    ColumnAlignment alignment;
    ColumnPlace inMainList;
    ColumnPlace inFilteredList;
    bool centredHeader;           // else the header is aligned as the cells
    std::string_view foreground;  // a colour as the format writes it ("080H"); empty: default
};

// Whether a column holds text (a line name, log text), which rows clean and CSV guards; the
// others are numbers, dates and times.
inline bool IsText(const SessionColumn& column) {
    return column.kind == FieldKind::SettingsText || column.kind == FieldKind::LogText;
}

// All columns, in table order (the index is the id).
std::span<const SessionColumn> SessionColumns();
const SessionColumn& ColumnOf(int id);

// The count in a column's picture: 20 for "s20", 10 for "n10b"; 0 when it has none.
std::size_t PictureCount(std::string_view picture);

// The built-in layout of a list, with its headers in windows-1251 as the settings file holds
// them.
ColumnFormat BuiltInListLayout(SessionListKind list);
// The same as a column-format string: the default of the list's stored format.
std::string BuiltInListFormat(SessionListKind list);

// The layout a list shows for its stored format (windows-1251 bytes): the stored layout when it
// has a column for each list column; a layout of another number of columns gives the built-in
// layout with the stored widths of the columns it has, found by their headers; an unreadable
// one gives the built-in layout.
ColumnFormat ListLayoutFromStored(std::string_view storedFormat, SessionListKind list);

}  // namespace mibrox
