// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operating system's side of the read-only file, one implementation per system
// (system_file_posix.cpp, system_file_windows.cpp): opening shared for reading without ever
// creating or locking, positional reads and the size, with failures as file-layer errors.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/file_error.h"
#include "core/records.h"

namespace mibrox {

// What tells a file from another that later took its name: its device and file number (on
// Windows the volume's serial number and the file index).
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t number = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The file-layer error for an operating-system error number (errno, or GetLastError on Windows).
FileError FileErrorFromSystem(int systemError);

// A file descriptor, or a HANDLE on Windows.
using SystemFileHandle = std::intptr_t;
inline constexpr SystemFileHandle kNoSystemFile = -1;

struct SystemFile {
    SystemFileHandle handle = kNoSystemFile;
    bool regular = false;  // false for a device or a pipe, which read as empty files
};

// Opens `path` (the program's path bytes) for reading, shared with writers. A directory is
// refused as a folder (FolderGivenAsFile).
FileError OpenSystemFile(const std::string& path, SystemFile& file);
// A second handle of its own on the file `file` has open, for reading on another thread.
FileError ReopenSystemFile(const SystemFile& file, SystemFile& copy);
void CloseSystemFile(SystemFile& file);
ByteCount SystemFileSize(const SystemFile& file);
// Tells the system that the file is read from start to end (a hint; nothing where there is none).
void AdviseSequentialReading(const SystemFile& file);
FileIdentity SystemFileIdentity(const SystemFile& file);
// Reads up to n bytes from the 0-based offset: the count read, 0 at the end, -1 on an error.
std::ptrdiff_t ReadSystemFile(const SystemFile& file, ByteCount offset, char* buffer, std::size_t n, FileError& error);

}  // namespace mibrox
