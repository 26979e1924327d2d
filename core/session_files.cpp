// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session_files.h"

#include <algorithm>

#include "core/short_copy.h"

namespace mibrox {
namespace {

FoundFile Found(const SessionFile& file) { return {file.session(), file.line(), file.size, file.direction, file.part}; }

}  // namespace

// The name is copied into the last part's name blocks before its entry is appended, so giving up
// for lack of room leaves neither behind. A file that finds the part full is dropped without a
// signal to the caller.
void SessionFiles::add(const FoundFile& file, std::string_view name) {
    // An entry keeps the name's length in one byte, so 255 is the longest that fits.
    name = name.substr(0, 255);
    Part& part = parts_.back();
    // Positions only grow: once one is past what an entry holds, so are the later ones.
    if (std::max(file.session, file.line) > FilePosition::kLast) part.full = true;
    if (part.full) return;
    const bool fits =
        part.nameEnd / kNameBlock < part.nameBlocks.size() && part.nameEnd % kNameBlock + name.size() <= kNameBlock;
    const std::size_t at = fits ? part.nameEnd : part.nameInNewBlock(name.size());
    if (part.full) return;
    CopyShort(part.nameBlocks[at / kNameBlock].get() + at % kNameBlock, name.data(), name.size());
    part.nameEnd = at + name.size();
    // Field by field: a copy of the whole would read the caller's fields, just written, back in
    // wider pieces than they were written in, which the processor cannot forward from its stores.
    SessionFile& entry = part.entries.appendEntry();
    entry.size = file.size;
    entry.nameAt = static_cast<std::uint32_t>(at);
    entry.nameLength = static_cast<std::uint8_t>(name.size());
    entry.direction = file.direction;
    entry.part = file.part;
    entry.sessionAt.set(file.session);
    entry.lineAt.set(file.line);
}

// Gives the position for a name that does not fit at nameEnd, or sets full when the blocks are
// used up. A name never straddles two blocks, since name() returns it as one view: with 10 bytes
// left, a name of 12 starts the next block and the 10 stay unused.
std::size_t SessionFiles::Part::nameInNewBlock(std::size_t length) {
    std::size_t block = nameEnd / kNameBlock;
    if (block < nameBlocks.size() && nameEnd % kNameBlock + length > kNameBlock) ++block;
    if (block >= kMostNameBlocks) {
        full = true;
        return nameEnd;
    }
    // After dropFrom() the following block may still be there, and it is then written again
    // instead of allocated.
    if (block >= nameBlocks.size()) nameBlocks.push_back(std::make_unique_for_overwrite<char[]>(kNameBlock));
    return block * kNameBlock + (block == nameEnd / kNameBlock ? nameEnd % kNameBlock : 0);
}

std::string_view SessionFiles::Part::name(const SessionFile& file) const {
    return {nameBlocks[file.nameAt / kNameBlock].get() + file.nameAt % kNameBlock, file.nameLength};
}

// Binary search over entries ascending by session; count() when all are earlier. With sessions 5,
// 5, 9, asking for 5 gives 0, for 6 gives 2 and for 10 gives 3.
std::size_t SessionFiles::Part::firstFrom(BytePosition session) const {
    std::size_t low = 0;
    std::size_t high = count();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (entry(middle).session() < session) low = middle + 1;
        else high = middle;
    }
    return low;
}

void SessionFiles::Part::dropFrom(std::size_t first) {
    // Names lie in the order of their entries, so the first dropped entry's name marks where the
    // next name may go. It must be read before the entries are cut.
    nameEnd = entry(first).nameAt;
    entries.keepFirst(skipped + first);
    full = false;
}

const SessionFiles::Part& SessionFiles::partOf(std::size_t i) const {
    if (parts_.size() == 1) return parts_.front();
    // Finds the last part starting at or before i: with starts 0, 100 and 250, file 100 is in the
    // second part.
    const auto after = std::upper_bound(parts_.begin() + 1, parts_.end(), i,
                                        [](std::size_t index, const Part& part) { return index < part.start; });
    return *std::prev(after);
}

std::size_t SessionFiles::partAt(BytePosition session) const {
    // An empty last part holds no session.
    const std::size_t holding = parts_.size() - (parts_.back().count() == 0 ? 1 : 0);
    if (holding <= 1) return 0;
    const auto begin = parts_.begin();
    const auto after =
        std::upper_bound(begin + 1, begin + static_cast<std::ptrdiff_t>(holding), session,
                         [](BytePosition position, const Part& part) { return position < part.entry(0).session(); });
    return static_cast<std::size_t>(after - begin) - 1;
}

const SessionFile& SessionFiles::entry(std::size_t i) const {
    const Part& part = partOf(i);
    return part.entry(i - part.start);
}

std::string_view SessionFiles::name(const SessionFile& file) const { return parts_[partAt(file.session())].name(file); }

// When the chosen part's files are all earlier, the sum is the start of the next part, or count()
// after the last, so the answer holds across parts.
std::size_t SessionFiles::firstFrom(BytePosition session) const {
    const Part& part = parts_[partAt(session)];
    return part.start + part.firstFrom(session);
}

// Half-open range of indexes; both are equal when the session has no files.
std::pair<std::size_t, std::size_t> SessionFiles::ofSession(BytePosition session) const {
    return {firstFrom(session), firstFrom(session + 1)};
}

// `first` must be below count(), which both callers check beforehand.
void SessionFiles::dropFrom(std::size_t first) {
    const auto k = static_cast<std::size_t>(&partOf(first) - parts_.data());
    parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(k) + 1, parts_.end());
    Part& part = parts_.back();
    // A part emptied, other than the first, goes: the one before it takes the next files.
    if (first == part.start && k > 0) parts_.pop_back();
    else part.dropFrom(first - part.start);
}

void SessionFiles::dropNotKept() {
    if (kept_ < count()) dropFrom(kept_);
}

void SessionFiles::appendFrom(const SessionFiles& other, std::size_t first) {
    for (const Part& part : other.parts_) {
        // With parts starting at 0 and 100 and `first` 120, the first part's loop ends at once and
        // the second begins at its entry 20.
        for (std::size_t i = first > part.start ? first - part.start : 0; i < part.count(); ++i)
            add(Found(part.entry(i)), part.name(part.entry(i)));
    }
    keepAdded();
}

// Moves whole parts, names included, instead of copying file by file as appendFrom() does; `other`
// is left cleared.
void SessionFiles::takeFrom(SessionFiles&& other, std::size_t first) {
    // A full store keeps no later file, taken over or added.
    if (first < other.count() && !full()) {
        // Only the last part may be empty, because partAt() reads entry 0 of the others.
        if (parts_.back().count() == 0) parts_.pop_back();
        // The part that holds file `first` leaves the files before it behind, unseen.
        const auto k = static_cast<std::size_t>(&other.partOf(first) - other.parts_.data());
        Part& firstTaken = other.parts_[k];
        firstTaken.skipped += first - firstTaken.start;
        for (std::size_t p = k; p < other.parts_.size(); ++p) {
            Part& part = other.parts_[p];
            // Indexes run on from the files already here; the part's old start counted within
            // `other`.
            part.start = parts_.empty() ? 0 : parts_.back().start + parts_.back().count();
            parts_.push_back(std::move(part));
        }
    }
    other.clear();
    keepAdded();
}

void SessionFiles::removeFrom(BytePosition session) {
    const std::size_t first = firstFrom(session);
    if (first == count()) return;
    dropFrom(first);
    // Without this, files added later at the freed indexes would pass for kept ones in
    // dropNotKept().
    kept_ = std::min(kept_, first);
}

void SessionFiles::clear() { *this = SessionFiles{}; }

// Counts reserved room, not use: spare entries, entries skipped by takeFrom() and whole name
// blocks are included.
std::size_t SessionFiles::memoryBytes() const {
    std::size_t bytes = 0;
    for (const Part& part : parts_)
        bytes += part.entries.capacity() * sizeof(SessionFile) + part.nameBlocks.size() * kNameBlock;
    return bytes;
}

SessionFiles& LoadedFiles::addLine(const FixedText<80>& line) {
    // Each line's files are allocated on their own, so the returned reference stays valid when
    // further lines are added.
    lines_.push_back(std::make_unique<LineFiles>());
    lines_.back()->line = line;
    return lines_.back()->files;
}

std::size_t LoadedFiles::fileCount() const {
    std::size_t count = 0;
    for (const std::unique_ptr<LineFiles>& entry : lines_) count += entry->files.count();
    return count;
}

std::size_t LoadedFiles::memoryBytes() const {
    std::size_t bytes = 0;
    for (const std::unique_ptr<LineFiles>& entry : lines_) bytes += entry->files.memoryBytes();
    return bytes;
}

}  // namespace mibrox
