// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which row a find goes to, among the rows that hold the text: from the row after (or before)
// the current one round to the current row itself, and which of how many matches that is.

#include <cstddef>
#include <optional>
#include <span>

namespace mibrox {

struct FoundRow {
    std::size_t row = 0;     // 0-based, in the order shown
    std::size_t number = 0;  // 1-based among the matching rows: "number из count"
    std::size_t count = 0;
    bool wrapped = false;  // the search went round past the end (or the start, backwards)
};

// `matching`: the shown rows holding the text, ascending. From `current` (none: the search
// begins before the first row, or after the last one backwards); with `fromCurrent` the
// current row itself comes first (a search as the text is typed), else last. Nothing when no
// row holds the text.
std::optional<FoundRow> FindRow(std::span<const std::size_t> matching, std::optional<std::size_t> current, bool forward,
                                bool fromCurrent);

}  // namespace mibrox
