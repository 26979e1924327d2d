// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file opened read-only and shared (others may read and write it), with positional reads and
// the file layer's error codes: 2 File Not Found, 3 Path Not Found, 4 Too Many Open Files,
// 5 Access Denied (also a directory), 32 File Is Already Locked, 37 File Not Open,
// 90 File System Error (with the system's own description and number). No locks are taken.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/file_error.h"
#include "core/records.h"
#include "core/system_file.h"

namespace mibrox {

class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Opens `path` (file-system bytes) read-only, never creating it. An open file counts as
    // success (code 52 internally, reported as no error). A directory is refused (5); a
    // device or pipe opens as an empty file. Sets lastError().
    bool open(const std::string& path);
    // Opens `bytes` as a file named `name`, without touching the disk: for fuzz targets and
    // unit tests, which read logs through the file layer (the program itself never does).
    // Handles opened from this one share the bytes.
    bool openInMemory(std::shared_ptr<const std::string> bytes, std::string name = "(memory)");
    // Opens the file that `other` has open once more, through a handle of its own (for reading
    // on another thread). False when `other` is not open or no handle is left.
    bool openSameFileAs(const ReadOnlyFile& other);
    void close();
    bool isOpen() const { return file_.handle != kNoSystemFile || memory_ != nullptr; }
    const std::string& path() const { return path_; }

    // Current size of the file in bytes (0 when not open).
    ByteCount size() const;
    // The open file's identity ({0, 0} when not open).
    FileIdentity identity() const;
    // Reads up to n bytes at the 1-based position; returns the count read, 0 at the end,
    // -1 on an error (lastError() tells).
    std::ptrdiff_t readAt(BytePosition position, char* buffer, std::size_t n);

    // Tells the system that this file (and every handle opened as the same file from it) is
    // read from start to end, so that it reads further ahead. A hint only.
    void adviseSequentialReading() const;

    const FileError& lastError() const { return lastError_; }
    void setError(int code, std::string description, int systemCode = 0);
    void clearError() { lastError_ = {}; }

private:
    SystemFile file_;
    std::shared_ptr<const std::string> memory_;  // the bytes of a file opened in memory
    std::string path_;
    FileError lastError_;
};

}  // namespace mibrox
