// SPDX-License-Identifier: GPL-3.0-or-later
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
// waited for: the file is opened without blocking. A file that a rewrite in place was stopped
// in reads as the text its trailer names (config/rewrite_trailer.h), and the stopped move is
// finished or undone when the file may be written and no rewrite is running.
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
// folder the user may not write), an existing writable file is rewritten in place instead
// (RewriteFileInPlace). Temporary files that an earlier write left behind when it was killed
// are removed; those of a write still running are not. On failure the old file is left as it
// was and no temporary file is left behind.
FileWrite ReplaceFileContent(const std::string& path, const std::string& content);

// Rewrites the existing regular file where it stands, as ReplaceFileContent does when no file
// can be made beside it: a kill, a crash or a power cut at any point leaves the old content or
// the new one, as ReadWholeFile reads it (config/rewrite_in_place.h). One rewrite in place of a
// file runs at a time; another waits for it a little, then fails.
FileWrite RewriteFileInPlace(const std::string& path, const std::string& content);

}  // namespace mibrox
