#pragma once
// Whole-file access for the settings file: reading it at once, and replacing it so that a
// crash or a full disk never leaves a half-written file.

#include <string>

namespace mibrox {

enum class FileReadResult { Read, Missing, Failed };

// Reads the whole file into `content`. Missing: there is no such file (content empty).
FileReadResult ReadWholeFile(const std::string& path, std::string& content);

// Writes `content` to a temporary file beside `path`, flushes it to the disk and renames it
// over `path`, creating the folder when needed. A symbolic link is followed and its target
// replaced; the old file's permissions are kept. False on any failure, with the old file left
// as it was and no temporary file left behind.
bool ReplaceFileAtomically(const std::string& path, const std::string& content);

}  // namespace mibrox
