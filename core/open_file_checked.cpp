// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/open_file_checked.h"

#include <string>

#include "common/file_warnings.h"

namespace mibrox {
namespace {

bool IsOpen(const FileError& error) { return error.code == 0 || error.code == kFileAlreadyOpen; }

}  // namespace

void OpenChecked(const std::function<FileError()>& openAttempt, std::string_view name, bool warnIfMissing) {
    FileError error = openAttempt();
    // A lock held by another program may be gone a moment later: one more try. (A plain file
    // layer has no recovery option to set first.)
    if (error.code == kFileIsAlreadyLocked) error = openAttempt();
    if (IsOpen(error)) return;
    switch (error.code) {
        case kFileNotFound:
            if (warnIfMissing) ShowFileWarning(4, name, error);
            break;
        case kInvalidRecordDeclaration: ShowFileWarning(1, name, error); break;
        case kKeyFileMustBeRebuilt:
            // Only on Yes does this return; a text file has no keys to rebuild, so the rebuild fails.
            ShowFileWarning(2, name, error);
            ShowFileWarning(3, name, error);
            break;
        default: break;
    }
    if (ShowFileWarning(30, name, error) != 0) FatalStop("Disk Error");
}

void OpenFileChecked(ReadOnlyFile& file, std::string_view path, bool warnIfMissing) {
    const std::string fileName(path);
    OpenChecked(
        [&file, &fileName] {
            file.open(fileName);
            return file.lastError();
        },
        path, warnIfMissing);
}

}  // namespace mibrox
