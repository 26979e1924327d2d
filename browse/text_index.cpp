// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/text_index.h"

#include <algorithm>
#include <functional>

#include "browse/text_find.h"

namespace mibrox {

// Keeps the folded texts of all items end to end in one string, with the end offset of each, so
// that one search runs over many items. Items are numbered in the order of add, and mark sets the
// flags of those that contain a needle folded the same way, leaving other flags as they were.
void TextIndex::clear() {
    folded_ = {};
    ends_ = {};
}

void TextIndex::shrinkToFit() {
    folded_.shrink_to_fit();
    ends_.shrink_to_fit();
}

void TextIndex::add(std::string_view utf8) {
    AppendFoldedUtf8(folded_, utf8);
    ends_.push_back(folded_.size());
}

void TextIndex::mark(std::string_view foldedNeedle, std::size_t from, std::size_t to, std::vector<char>& found) const {
    to = std::min(to, size());
    // A needle without the cell end cannot match across two shown cells, as each is followed by
    // one.
    if (foldedNeedle.empty() || from >= to || foldedNeedle.find(kShownCellEnd) != std::string_view::npos) return;
    const std::size_t begin = from == 0 ? 0 : ends_[from - 1];
    const std::string_view texts(folded_.data() + begin, ends_[to - 1] - begin);
    const std::boyer_moore_horspool_searcher searcher(foldedNeedle.begin(), foldedNeedle.end());
    std::size_t item = from;
    auto at = texts.begin();
    while (true) {
        at = std::search(at, texts.end(), searcher);
        if (at == texts.end()) return;
        const std::uint64_t offset = begin + static_cast<std::size_t>(at - texts.begin());
        // With ends 5, 9, 12, a match at offset 9 belongs to item 2, the first whose end lies
        // beyond it.
        item = static_cast<std::size_t>(std::upper_bound(ends_.begin() + static_cast<std::ptrdiff_t>(item),
                                                         ends_.begin() + static_cast<std::ptrdiff_t>(to), offset) -
                                        ends_.begin());
        found[item] = 1;
        // The rest of this item's text need not be looked at.
        at = texts.begin() + static_cast<std::ptrdiff_t>(ends_[item] - begin);
    }
}

}  // namespace mibrox
