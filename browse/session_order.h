// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The order a session list is shown in. The list itself stays in date-and-time order; a list
// sorted by a column is shown through a row order, the list's entries (0-based) in the order
// shown. A column sorts by what its field holds (browse/session_columns.h): numbers, dates,
// times and durations by value, texts as shown in the order of browse/reader_text_order.h.
// Sessions of equal value keep their date-and-time order, whichever the direction.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/records.h"

namespace mibrox {

enum class SortDirection : std::uint8_t { Ascending, Descending };

struct ColumnSort {
    int column = 0;  // a list column (SessionColumnId)
    SortDirection direction = SortDirection::Ascending;
    friend bool operator==(const ColumnSort&, const ColumnSort&) = default;
};

// The list's entries (0-based) in the order shown; empty for date-and-time order.
using RowOrder = std::vector<std::uint32_t>;

RowOrder SortedRows(const SessionList& sessions, const ColumnSort& sort);

// The sort a click on the header of `column` gives after `now` (none: date-and-time order): a
// new column ascending, the same column descending, then date-and-time order again.
std::optional<ColumnSort> NextSortOnClick(const std::optional<ColumnSort>& now, int column);

}  // namespace mibrox
