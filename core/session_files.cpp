#include "core/session_files.h"

#include <algorithm>
#include <cstring>

namespace mibrox {

void SessionFiles::add(const SessionFile& file, std::string_view name) {
    if (full_) return;
    name = name.substr(0, 255);
    // A name never spans two blocks: one that does not fit in what is left begins the next.
    std::size_t offset = nameEnd_ % kNameBlock;
    std::size_t block = nameEnd_ / kNameBlock;
    if (offset + name.size() > kNameBlock) {
        ++block;
        offset = 0;
    }
    if (block >= kMostNameBlocks) {
        full_ = true;
        return;
    }
    if (block >= nameBlocks_.size()) nameBlocks_.push_back(std::make_unique<char[]>(kNameBlock));
    std::memcpy(nameBlocks_[block].get() + offset, name.data(), name.size());
    entries_.buffer = file;
    entries_.buffer.nameAt = static_cast<std::uint32_t>(block * kNameBlock + offset);
    entries_.buffer.nameLength = static_cast<std::uint8_t>(name.size());
    entries_.append();
    nameEnd_ = block * kNameBlock + offset + name.size();
}

void SessionFiles::addSession(BytePosition session, const ReceivedFileList& received, const SentFileList& sent) {
    std::size_t r = 1;
    std::size_t s = 1;
    while (r <= received.count() || s <= sent.count()) {
        const bool takeReceived =
            s > sent.count() || (r <= received.count() && received.entry(r).line <= sent.entry(s).line);
        if (takeReceived) {
            const ReceivedFile& file = received.entry(r++);
            add({session, file.line, file.size, 0, 0, FileDirection::Received, file.part != 0}, file.written.clipped());
        } else {
            const SentFile& file = sent.entry(s++);
            add({session, file.line, file.size, 0, 0, FileDirection::Sent, file.part != 0}, file.written.clipped());
        }
    }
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
}

void SessionFiles::removeFrom(BytePosition session) {
    const std::size_t first = firstFrom(session);
    if (first == count()) return;
    // Names follow in the order of their files: the first one dropped is where names go on.
    nameEnd_ = entry(first).nameAt;
    entries_.keepFirst(first);
    full_ = false;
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
