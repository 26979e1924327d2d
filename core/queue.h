// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// In-memory list of fixed-layout records with one entry buffer. Records are built in the buffer
// and appended; entry i (1-based) is fetched into the buffer.
//
// Entries live in blocks that double in size up to a fixed maximum, so a small list stays small,
// a list of a million sessions holds almost no spare capacity, and entries never move on growth.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace mibrox {

template <class Record>
class Queue {
    static constexpr std::size_t kFirstBlock = 8;
    static constexpr std::size_t kDoublings = 8;                          // blocks 0..7 double
    static constexpr std::size_t kLastBlock = kFirstBlock << kDoublings;  // then fixed blocks
    static constexpr std::size_t kInDoublings = kFirstBlock * ((std::size_t{1} << kDoublings) - 1);
    static constexpr std::size_t kMostRunsMerged = 64;

public:
    Record buffer;  // the current-entry buffer

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Record;
        using difference_type = std::ptrdiff_t;
        using pointer = const Record*;
        using reference = const Record&;

        Iterator() = default;
        Iterator(const Queue* queue, std::size_t index) : queue_(queue), index_(index) {}
        const Record& operator*() const { return queue_->slot(index_); }
        const Record* operator->() const { return &queue_->slot(index_); }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        const Queue* queue_ = nullptr;
        std::size_t index_ = 0;
    };

    struct Entries {
        const Queue* queue;
        Iterator begin() const { return {queue, 0}; }
        Iterator end() const { return {queue, queue->count_}; }
        std::size_t size() const { return queue->count_; }
    };

    Queue() = default;
    Queue(const Queue& other) : buffer(other.buffer) {
        for (const Record& r : other.entries()) push(r);
    }
    Queue& operator=(const Queue& other) {
        if (this != &other) {
            Queue copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Queue(Queue&& other) noexcept
        : buffer(std::move(other.buffer)), blocks_(std::move(other.blocks_)), count_(other.count_) {
        other.blocks_.clear();
        other.count_ = 0;
    }
    Queue& operator=(Queue&& other) noexcept {
        if (this != &other) {
            buffer = std::move(other.buffer);
            blocks_ = std::move(other.blocks_);
            count_ = other.count_;
            other.blocks_.clear();
            other.count_ = 0;
        }
        return *this;
    }

    // Copies the buffer into a new last entry.
    void append() { push(buffer); }
    // A new last entry to be written in place, every field of it: it holds what an entry
    // discarded before left there, or a value-initialised record.
    Record& appendEntry() {
        const auto [block, offset] = Locate(count_);
        if (block == blocks_.size()) blocks_.push_back(std::make_unique<Record[]>(BlockCapacity(block)));
        ++count_;
        return blocks_[block][offset];
    }
    // Moves the entries of `other` from the 1-based `first` on to the end, a run of a block at a
    // time, and leaves `other` empty. A block of `other` whose entries have moved holds this
    // list's next entries, so the moved entries need no fresh memory.
    void appendFrom(Queue&& other, std::size_t first) {
        std::vector<std::unique_ptr<Record[]>> emptied;
        for (std::size_t from = std::max<std::size_t>(first, 1) - 1; from < other.count_;) {
            const auto [toBlock, toOffset] = Locate(count_);
            if (toBlock == blocks_.size()) {
                if (BlockCapacity(toBlock) == kLastBlock && !emptied.empty()) {
                    blocks_.push_back(std::move(emptied.back()));
                    emptied.pop_back();
                } else {
                    blocks_.push_back(std::make_unique<Record[]>(BlockCapacity(toBlock)));
                }
            }
            const auto [fromBlock, fromOffset] = Locate(from);
            const std::size_t run = std::min(
                {BlockCapacity(toBlock) - toOffset, BlockCapacity(fromBlock) - fromOffset, other.count_ - from});
            std::copy_n(&other.blocks_[fromBlock][fromOffset], run, &blocks_[toBlock][toOffset]);
            count_ += run;
            from += run;
            if (fromOffset + run == BlockCapacity(fromBlock) && BlockCapacity(fromBlock) == kLastBlock)
                emptied.push_back(std::move(other.blocks_[fromBlock]));
        }
        other.blocks_.clear();
        other.count_ = 0;
    }

    // Copies entry i (1-based) into the buffer; false (buffer unchanged) when there is none.
    bool fetch(std::size_t i) {
        if (i < 1 || i > count_) return false;
        buffer = slot(i - 1);
        return true;
    }
    // Copies the buffer into entry i (1-based); false when there is none.
    bool store(std::size_t i) {
        if (i < 1 || i > count_) return false;
        slot(i - 1) = buffer;
        return true;
    }
    std::size_t count() const { return count_; }
    // Entries the blocks held now have room for.
    std::size_t capacity() const {
        std::size_t room = 0;
        for (std::size_t block = 0; block < blocks_.size(); ++block) room += BlockCapacity(block);
        return room;
    }
    // Discards the entries, not the buffer. The blocks stay for the next entries, so a list that
    // is emptied and refilled over and over (a session's file lists) allocates nothing.
    void removeAll() { count_ = 0; }
    // Keeps the first `n` entries and discards the rest, their blocks kept as removeAll does.
    void keepFirst(std::size_t n) { count_ = std::min(count_, n); }
    void clearBuffer() { buffer = Record{}; }

    // Entry i (1-based) read in place, for views that must not copy, or changed in place.
    const Record& entry(std::size_t i) const { return slot(i - 1); }
    Record& entry(std::size_t i) { return slot(i - 1); }
    Entries entries() const { return {this}; }

    // Stable sort: entries that compare equal keep their order. Sorts an index, then moves the
    // entries into place along the permutation's cycles, so only 4 bytes per entry are borrowed.
    // The list mostly comes in a few runs already in order (each log's sessions in log order):
    // up to kMostRunsMerged runs are merged, and a list in order is left as it is.
    template <class Less>
    void sort(Less less) {
        std::vector<std::size_t> runs = {0};  // where each run in order begins, then the end
        bool manyRuns = false;
        for (std::size_t i = 1; i < count_ && !manyRuns; ++i) {
            if (!less(slot(i), slot(i - 1))) continue;
            manyRuns = runs.size() == kMostRunsMerged;
            runs.push_back(i);
        }
        if (runs.size() == 1) return;
        runs.push_back(count_);
        std::vector<std::uint32_t> order(count_);
        for (std::size_t i = 0; i < count_; ++i) order[i] = static_cast<std::uint32_t>(i);
        const auto earlier = [&](std::uint32_t a, std::uint32_t b) { return less(slot(a), slot(b)); };
        // Entries in many short runs (a clock that went back and forth) are sorted at once.
        if (manyRuns) {
            std::stable_sort(order.begin(), order.end(), earlier);
            runs = {0, count_};
        }
        // Neighbouring runs merged pairwise, earlier entries first among equal ones, until one is left.
        while (runs.size() > 2) {
            std::size_t kept = 0;
            for (std::size_t r = 0; r + 2 < runs.size(); r += 2) {
                std::inplace_merge(order.begin() + static_cast<std::ptrdiff_t>(runs[r]),
                                   order.begin() + static_cast<std::ptrdiff_t>(runs[r + 1]),
                                   order.begin() + static_cast<std::ptrdiff_t>(runs[r + 2]), earlier);
                runs[kept++] = runs[r];
            }
            if (runs.size() % 2 == 0) runs[kept++] = runs[runs.size() - 2];  // an odd run out waits
            runs[kept++] = count_;
            runs.resize(kept);
        }
        for (std::size_t start = 0; start < count_; ++start) {
            if (order[start] == start) continue;
            Record held = slot(start);
            std::size_t to = start;
            for (;;) {
                const std::size_t from = order[to];
                order[to] = static_cast<std::uint32_t>(to);
                if (from == start) {
                    slot(to) = held;
                    break;
                }
                slot(to) = slot(from);
                to = from;
            }
        }
    }

private:
    static std::size_t BlockCapacity(std::size_t block) {
        return block < kDoublings ? kFirstBlock << block : kLastBlock;
    }

    // Block and offset of the 0-based index.
    static std::pair<std::size_t, std::size_t> Locate(std::size_t index) {
        if (index < kInDoublings) {
            const std::size_t block = static_cast<std::size_t>(std::bit_width(index / kFirstBlock + 1)) - 1;
            return {block, index - kFirstBlock * ((std::size_t{1} << block) - 1)};
        }
        const std::size_t rest = index - kInDoublings;
        return {kDoublings + rest / kLastBlock, rest % kLastBlock};
    }

    Record& slot(std::size_t index) {
        const auto [block, offset] = Locate(index);
        return blocks_[block][offset];
    }
    const Record& slot(std::size_t index) const {
        const auto [block, offset] = Locate(index);
        return blocks_[block][offset];
    }

    void push(const Record& record) { appendEntry() = record; }

    std::vector<std::unique_ptr<Record[]>> blocks_;
    std::size_t count_ = 0;
};

}  // namespace mibrox
