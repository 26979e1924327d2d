// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/read_only_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace mibrox {

// Presents one open file backed by either a system handle or a shared in-memory string, and counts
// as open while either is set. An open call fills one of the two, and size and reads look at the
// memory first. Opening again by path or bytes succeeds and keeps the file already open, so
// close() must come before switching files.
ReadOnlyFile::~ReadOnlyFile() { close(); }

bool ReadOnlyFile::open(const std::string& path) {
    clearError();
    if (isOpen()) return true;  // "File Already Open" counts as success
    // A system path ends at its first NUL, so a name containing one could open a different file.
    if (path.empty() || path.find('\0') != std::string::npos) {
        setError(kInvalidFilename, FileErrorDescription(kInvalidFilename));
        return false;
    }
    lastError_ = OpenSystemFile(path, file_);
    if (!isOpen()) return false;
    path_ = path;
    return true;
}

bool ReadOnlyFile::openInMemory(std::shared_ptr<const std::string> bytes, std::string name) {
    clearError();
    if (isOpen()) return true;  // "File Already Open" counts as success
    if (!bytes) {
        setError(kInvalidFilename, FileErrorDescription(kInvalidFilename));
        return false;
    }
    memory_ = std::move(bytes);
    path_ = std::move(name);
    return true;
}

bool ReadOnlyFile::openSameFileAs(const ReadOnlyFile& other) {
    clearError();
    // Both refusals leave lastError() cleared, so only the return value tells of them.
    if (isOpen() || !other.isOpen()) return false;
    if (other.memory_) {
        // The bytes are reference-counted, so either object may be closed first.
        memory_ = other.memory_;
    } else {
        lastError_ = ReopenSystemFile(other.file_, file_);
        if (!isOpen()) return false;
    }
    path_ = other.path_;
    return true;
}

// The last error survives closing.
void ReadOnlyFile::close() {
    CloseSystemFile(file_);
    memory_.reset();
    path_.clear();
}

ByteCount ReadOnlyFile::size() const {
    if (memory_) return static_cast<ByteCount>(memory_->size());
    if (file_.handle == kNoSystemFile || !file_.regular) return 0;
    return SystemFileSize(file_);
}

FileIdentity ReadOnlyFile::identity() const {
    // A file opened in memory also gets the empty identity.
    return file_.handle == kNoSystemFile ? FileIdentity{} : SystemFileIdentity(file_);
}

std::ptrdiff_t ReadOnlyFile::readAt(BytePosition position, char* buffer, std::size_t n) {
    if (!isOpen()) {
        setError(kFileNotOpen, FileErrorDescription(kFileNotOpen));
        return -1;
    }
    if (position < 1) position = 1;
    if (memory_) {
        const std::size_t size = memory_->size();
        // Clamping to the size makes a read past the end return 0: with 10 bytes, position 15
        // gives offset 10 and count 0, while position 8 with n = 5 gives offset 7 and count 3.
        const std::size_t at =
            static_cast<std::size_t>(std::min<BytePosition>(position - 1, static_cast<BytePosition>(size)));
        const std::size_t count = std::min(n, size - at);
        if (count > 0) std::memcpy(buffer, memory_->data() + at, count);
        return static_cast<std::ptrdiff_t>(count);
    }
    // A device or a pipe has no end that could be waited for: it reads as empty.
    if (!file_.regular) return 0;
    return ReadSystemFile(file_, position - 1, buffer, n, lastError_);
}

void ReadOnlyFile::adviseSequentialReading() const { AdviseSequentialReading(file_); }

void ReadOnlyFile::setError(int code, std::string description, int systemCode) {
    lastError_ = {code, std::move(description), systemCode};
}

}  // namespace mibrox
