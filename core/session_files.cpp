// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session_files.h"

#include <algorithm>

#include "core/short_copy.h"

namespace mibrox {

void SessionFiles::add(const SessionFile& file, std::string_view name) {
    name = name.substr(0, 255);
    const bool fits =
        !full_ && nameEnd_ / kNameBlock < nameBlocks_.size() && nameEnd_ % kNameBlock + name.size() <= kNameBlock;
    const std::size_t at = fits ? nameEnd_ : nameInNewBlock(name.size());
    if (full_) return;
    CopyShort(nameBlocks_[at / kNameBlock].get() + at % kNameBlock, name.data(), name.size());
    // Field by field: a copy of the whole would read the caller's fields, just written, back in
    // wider pieces than they were written in, which the processor cannot forward from its stores.
    SessionFile& entry = entries_.appendEntry();
    entry.session = file.session;
    entry.line = file.line;
    entry.size = file.size;
    entry.direction = file.direction;
    entry.part = file.part;
    entry.nameAt = static_cast<std::uint32_t>(at);
    entry.nameLength = static_cast<std::uint8_t>(name.size());
    nameEnd_ = at + name.size();
}

std::size_t SessionFiles::nameInNewBlock(std::size_t length) {
    if (full_) return nameEnd_;
    std::size_t block = nameEnd_ / kNameBlock;
    if (block < nameBlocks_.size() && nameEnd_ % kNameBlock + length > kNameBlock) ++block;
    if (block >= kMostNameBlocks) {
        full_ = true;
        return nameEnd_;
    }
    if (block >= nameBlocks_.size()) nameBlocks_.push_back(std::make_unique_for_overwrite<char[]>(kNameBlock));
    return block * kNameBlock + (block == nameEnd_ / kNameBlock ? nameEnd_ % kNameBlock : 0);
}

void SessionFiles::dropFrom(std::size_t first) {
    nameEnd_ = entry(first).nameAt;
    entries_.keepFirst(first);
    full_ = false;
}

void SessionFiles::dropNotKept() {
    if (kept_ < count()) dropFrom(kept_);
}

std::string_view SessionFiles::name(const SessionFile& file) const {
    return {nameBlocks_[file.nameAt / kNameBlock].get() + file.nameAt % kNameBlock, file.nameLength};
}

std::size_t SessionFiles::firstFrom(BytePosition session) const {
    std::size_t low = 0;
    std::size_t high = count();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (entry(middle).session < session) low = middle + 1;
        else high = middle;
    }
    return low;
}

std::pair<std::size_t, std::size_t> SessionFiles::ofSession(BytePosition session) const {
    return {firstFrom(session), firstFrom(session + 1)};
}

void SessionFiles::appendFrom(const SessionFiles& other, std::size_t first) {
    for (std::size_t i = first; i < other.count(); ++i) add(other.entry(i), other.name(other.entry(i)));
    keepAdded();
}

void SessionFiles::takeFrom(SessionFiles&& other, std::size_t first) {
    const std::size_t base = nameBlocks_.size();
    if (full_ || base + other.nameBlocks_.size() > kMostNameBlocks) {
        appendFrom(other, first);
        other.clear();
        return;
    }
    // The other's names keep their places in its blocks, which follow this store's.
    const auto shift = static_cast<std::uint32_t>(base * kNameBlock);
    if (first < other.count()) {
        for (std::unique_ptr<char[]>& block : other.nameBlocks_) nameBlocks_.push_back(std::move(block));
        nameEnd_ = base * kNameBlock + other.nameEnd_;
        full_ = other.full_;
    }
    entries_.appendFrom(std::move(other.entries_), first + 1, [shift](SessionFile& file) { file.nameAt += shift; });
    other.clear();
    keepAdded();
}

void SessionFiles::removeFrom(BytePosition session) {
    const std::size_t first = firstFrom(session);
    if (first == count()) return;
    dropFrom(first);
    kept_ = std::min(kept_, first);
}

void SessionFiles::clear() { *this = SessionFiles{}; }

std::size_t SessionFiles::memoryBytes() const {
    return entries_.capacity() * sizeof(SessionFile) + nameBlocks_.size() * kNameBlock;
}

SessionFiles& LoadedFiles::addLine(const FixedText<80>& line) {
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
