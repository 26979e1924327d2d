// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files every session of a load received and sent, kept when the session ends. One log's
// files are in `SessionFiles`, in log order (the sessions', then each session's own); their
// names, as the log lines write them, are held once each in name blocks. A file costs its
// 24-byte entry and its name's bytes; the session record stays as it is: a file names its
// session by the session's log position.
//
// The store is a row of parts, each with its own entries and name blocks: a stretch of the log
// read on a thread of its own keeps its files in a store of its own, and the hand-over takes
// that store's parts over as they are, without copying a file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/queue.h"
#include "core/records.h"

namespace mibrox {

enum class FileDirection : std::uint8_t { Received, Sent };

// A file as its session's lines record it.
struct FoundFile {
    BytePosition session = 0;  // the log position of its session's first line
    BytePosition line = 0;     // the log position of the line that recorded it
    ByteCount size = 0;        // bytes moved in the session
    FileDirection direction = FileDirection::Received;
    bool part = false;  // a part received, or a send resumed from an offset
};

// A log position in five bytes: files are kept from the first 1 TiB of a log.
class FilePosition {
public:
    static constexpr BytePosition kLast = (BytePosition{1} << 40) - 1;

    void set(BytePosition position) {
        for (std::size_t i = 0; i < sizeof bytes_; ++i)
            bytes_[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(position) >> (8 * i));
    }
    BytePosition get() const {
        std::uint64_t position = 0;
        for (std::size_t i = 0; i < sizeof bytes_; ++i) position |= std::uint64_t{bytes_[i]} << (8 * i);
        return static_cast<BytePosition>(position);
    }

private:
    std::uint8_t bytes_[5] = {};
};

// A kept file, as FoundFile tells it, with where its name is.
struct SessionFile {
    ByteCount size = 0;        // bytes moved in the session
    std::uint32_t nameAt = 0;  // where its name begins in its part's name blocks
    std::uint8_t nameLength = 0;
    FileDirection direction : 1 = FileDirection::Received;
    bool part : 1 = false;  // a part received, or a send resumed from an offset
    FilePosition sessionAt;
    FilePosition lineAt;

    // The log position of its session's first line, and of the line that recorded it.
    BytePosition session() const { return sessionAt.get(); }
    BytePosition line() const { return lineAt.get(); }
};
static_assert(sizeof(SessionFile) == 24);

class SessionFiles {
public:
    // Adds a file of the session at `file.session`, after the files added before it. A name
    // longer than a log line's 255 columns cannot come; it would be cut there.
    void add(const FoundFile& file, std::string_view name);
    // The files of the session being read are added as its lines record them, and kept once it
    // is appended; those of a session the log ends in are dropped.
    void keepAdded() { kept_ = count(); }
    void dropNotKept();

    std::size_t count() const { return parts_.back().start + parts_.back().count(); }
    // File i, 0-based.
    const SessionFile& entry(std::size_t i) const;
    // The name of a file of this store (or of a copy of its entry).
    std::string_view name(const SessionFile& file) const;
    // The first file of a session at or after `session`: the files from there on are those of
    // the sessions from that position on.
    std::size_t firstFrom(BytePosition session) const;
    // The files of the session at `session`: [first, last).
    std::pair<std::size_t, std::size_t> ofSession(BytePosition session) const;

    // Appends copies of the files of `other` from its 0-based `first` on, kept.
    void appendFrom(const SessionFiles& other, std::size_t first);
    // The same, taking over the parts of `other`, which is left empty (nothing is taken when
    // this store is full). The files of `other` are of sessions after all of this store's.
    void takeFrom(SessionFiles&& other, std::size_t first);
    // Drops the files of the sessions at or after `session`.
    void removeFrom(BytePosition session);
    void clear();
    // True when a file no longer fitted (4 GiB of names in a part, or its line beyond the
    // log's first 1 TiB): it and later ones were not kept.
    bool full() const { return parts_.back().full; }
    // Bytes held: the entries' blocks and the name blocks.
    std::size_t memoryBytes() const;

private:
    static constexpr std::size_t kNameBlock = std::size_t{1} << 16;
    static constexpr std::size_t kMostNameBlocks = std::size_t{1} << 16;

    struct Part {
        Queue<SessionFile> entries;
        std::vector<std::unique_ptr<char[]>> nameBlocks;
        std::size_t nameEnd = 0;  // where the next name goes: block * kNameBlock + offset
        std::size_t skipped = 0;  // entries before these were left behind when it was taken over
        std::size_t start = 0;    // the store's index of its first file
        bool full = false;

        std::size_t count() const { return entries.count() - skipped; }
        // File i of the part, 0-based.
        const SessionFile& entry(std::size_t i) const { return entries.entry(skipped + i + 1); }
        std::string_view name(const SessionFile& file) const;
        std::size_t firstFrom(BytePosition session) const;
        // Where a name of `length` bytes goes when it does not fit in the last name block: the
        // start of a new one (a name never spans two blocks); sets full when there is no more.
        std::size_t nameInNewBlock(std::size_t length);
        // Drops the files from the 0-based `first` on (there is one there); names follow in the
        // order of their files, so the first one dropped is where names go on.
        void dropFrom(std::size_t first);
    };

    // The part that holds file i, and the one that holds the files of the session at `session`
    // (the first part when none does).
    const Part& partOf(std::size_t i) const;
    std::size_t partAt(BytePosition session) const;
    // Drops the files from the 0-based `first` on.
    void dropFrom(std::size_t first);

    // Never empty; every part but the last holds files, and a later part's sessions come after
    // an earlier one's.
    std::vector<Part> parts_ = std::vector<Part>(1);
    std::size_t kept_ = 0;  // the files of the sessions appended
};

// The files of every line of a load, one entry per line in the order of the lines.
struct LineFiles {
    FixedText<80> line;
    SessionFiles files;
};

class LoadedFiles {
public:
    // A new line's files, after those of the lines before it.
    SessionFiles& addLine(const FixedText<80>& line);
    std::size_t lineCount() const { return lines_.size(); }
    // Line i, 0-based.
    LineFiles& line(std::size_t i) { return *lines_[i]; }
    const LineFiles& line(std::size_t i) const { return *lines_[i]; }
    void clear() { lines_.clear(); }
    std::size_t fileCount() const;
    std::size_t memoryBytes() const;

    // The files of `session`, with the store they are in, for each line of its name.
    template <class Visit>
    void forEachFileOf(const SessionRecord& session, Visit visit) const {
        for (const std::unique_ptr<LineFiles>& entry : lines_) {
            if (entry->line != session.line) continue;
            const auto [first, last] = entry->files.ofSession(session.logPointer);
            for (std::size_t i = first; i < last; ++i) visit(entry->files, entry->files.entry(i));
        }
    }

private:
    std::vector<std::unique_ptr<LineFiles>> lines_;  // entries never move: scans hold them
};

}  // namespace mibrox
