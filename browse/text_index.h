// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shown texts of a list's items, folded (browse/text_find.h) into one buffer, so that a
// search for a text is one pass of a byte search over the buffer instead of a formatting of
// every cell: a million sessions are searched in some tens of milliseconds. The index is
// filled item by item in the items' own order (for a session list: the list's order, whatever
// order the rows are shown in) and looked through in ranges of items, so that a window can do
// both in slices between its events.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mibrox {

// Ends each cell's text in an item's shown text; no shown text holds it (control characters
// are shown as visible symbols), so a text is never found across two cells.
inline constexpr char kShownCellEnd = '\n';

// The items of a list as an index and a find take them.
struct ListTexts {
    std::function<std::size_t()> count;
    // Appends the item's shown text: its cells' UTF-8 texts, each ended by kShownCellEnd.
    std::function<void(std::size_t item, std::string& out)> append;
    // The item that shown row `row` (0-based) holds.
    std::function<std::size_t(std::size_t row)> itemOfRow;
};

class TextIndex {
public:
    void clear();
    // Adds the next item: its shown text, UTF-8, its cells each ended by kShownCellEnd.
    void add(std::string_view utf8);
    std::size_t size() const { return ends_.size(); }
    // Gives back the room the index grew into beyond its texts, once all items are added.
    void shrinkToFit();
    // The bytes the index holds, for the memory it costs.
    std::size_t bytes() const { return folded_.capacity() + ends_.capacity() * sizeof(std::uint64_t); }

    // Sets found[i] for every item i in [from, to) whose text holds `foldedNeedle` (a
    // TextFinder's folded()) within one cell; `found` has size() entries. An empty needle is
    // found nowhere.
    void mark(std::string_view foldedNeedle, std::size_t from, std::size_t to, std::vector<char>& found) const;

private:
    std::string folded_;               // the items' folded texts one after another
    std::vector<std::uint64_t> ends_;  // where each item's text ends in folded_
};

}  // namespace mibrox
