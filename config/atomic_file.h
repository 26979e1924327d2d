#pragma once
// Whole-file access for the settings file: reading it at once, and replacing its content so
// that a crash or a full disk never leaves a half-written file. This is the settings file's
// one contact with the operating system; its implementation is per system
// (atomic_file_posix.cpp).

#include <string>

namespace mibrox {

enum class FileReadResult { Read, Missing, Failed };

struct FileRead {
    FileReadResult result = FileReadResult::Failed;
    std::string failure;  // Failed: the system's reason, for the operator
};

// Reads the whole file into `content` (left empty unless Read). Missing: there is no such file
// or folder. Anything but a regular file (a folder, a FIFO, a device) is Failed without being
// waited for: the file is opened without blocking.
FileRead ReadWholeFile(const std::string& path, std::string& content);

struct FileWrite {
    bool written = false;
    std::string failure;  // not written: the system's reason, for the operator
};

// Replaces the file's content with `content`, creating the folder when needed. A symbolic link
// is followed and its target replaced; the old file's permissions are kept.
//
// The content goes to a temporary file beside the file, is flushed to the disk and renamed over
// the file, so the file is either old or new. When no temporary file can be created there (a
// folder the user may not write), an existing writable file is rewritten in place instead,
// whole and flushed, after its new size has been reserved on the disk. Temporary files that
// an earlier write left behind when it was killed are removed; those of a write still running
// are not. On failure the old file is left as it was and no temporary file is left behind.
FileWrite ReplaceFileContent(const std::string& path, const std::string& content);

}  // namespace mibrox
