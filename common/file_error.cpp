// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/file_error.h"

namespace mibrox {

// Maps a file-layer code to its fixed English text, with an empty text for 0 and "Unknown Error"
// for a code that has no case.
std::string FileErrorDescription(int code) {
    switch (code) {
        case 0: return {};
        case kFileNotFound: return "File Not Found";
        case kPathNotFound: return "Path Not Found";
        case kTooManyOpenFiles: return "Too Many Open Files";
        case kAccessDenied: return "Access Denied";
        case kFileIsAlreadyLocked: return "File Is Already Locked";
        case kFileNotOpen: return "File Not Open";
        case kInvalidFilename: return "Invalid Filename";
        case kKeyFileMustBeRebuilt: return "Key File Must Be Rebuilt";
        case kInvalidRecordDeclaration: return "Invalid Record Declaration";
        case kFileAlreadyOpen: return "File Already Open";
        // Only the general text; a FileError with this code may carry its own description, as
        // FolderGivenAsFile does with "Is a folder".
        case kFileSystemError: return "File System Error";
        default: return "Unknown Error";
    }
}

}  // namespace mibrox
