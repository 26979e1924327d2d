// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The error state of the file layer, as the standard warnings show it: a file-layer code
// (2 File Not Found, 3 Path Not Found, 4 Too Many Open Files, 5 Access Denied, 32 File Is
// Already Locked, 37 File Not Open, 90 File System Error) and its description.

#include <string>

namespace mibrox {

// The file layer's codes.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kFileIsAlreadyLocked = 32;
inline constexpr int kFileNotOpen = 37;
inline constexpr int kInvalidFilename = 45;
inline constexpr int kKeyFileMustBeRebuilt = 46;
inline constexpr int kInvalidRecordDeclaration = 47;
inline constexpr int kFileAlreadyOpen = 52;  // counts as success
inline constexpr int kFileSystemError = 90;  // with the system's own description and number

struct FileError {
    int code = 0;             // 0 = no error
    std::string description;  // standard description of the code (the system's for 90)
    int systemCode = 0;       // for 90: the operating system's own error number
};

// Whether `error` says that the file, or a folder on its path, does not exist.
inline bool NotFound(const FileError& error) { return error.code == kFileNotFound || error.code == kPathNotFound; }

// The standard description of a file-layer code ("File Not Found" for 2).
std::string FileErrorDescription(int code);

// A folder given where a file belongs, which the system refused with `systemCode`.
inline FileError FolderGivenAsFile(int systemCode) { return {kFileSystemError, "Is a folder", systemCode}; }

}  // namespace mibrox
