#pragma once
// In-memory list of fixed-layout records with one entry buffer. Records are built in the buffer
// and appended; entry i (1-based) is fetched into the buffer. Entries live in small blocks
// (a deque), so a list of a million sessions never holds spare capacity or moves on growth.

#include <algorithm>
#include <cstddef>
#include <deque>

namespace mibrox {

template <class Record>
class Queue {
public:
    Record buffer;  // the current-entry buffer

    // Copies the buffer into a new last entry.
    void append() { entries_.push_back(buffer); }
    // Copies entry i (1-based) into the buffer; false (buffer unchanged) when there is none.
    bool fetch(std::size_t i) {
        if (i < 1 || i > entries_.size()) return false;
        buffer = entries_[i - 1];
        return true;
    }
    std::size_t count() const { return entries_.size(); }
    // Discards the entries, not the buffer.
    void removeAll() { entries_.clear(); }
    void clearBuffer() { buffer = Record{}; }

    // Entry i (1-based) read in place, for views that must not copy.
    const Record& entry(std::size_t i) const { return entries_[i - 1]; }
    const std::deque<Record>& entries() const { return entries_; }

    // Stable sort: entries that compare equal keep their order.
    template <class Less>
    void sort(Less less) {
        std::stable_sort(entries_.begin(), entries_.end(), less);
    }

private:
    std::deque<Record> entries_;
};

}  // namespace mibrox
