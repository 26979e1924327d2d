// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens a data file read-only and shared and turns every failure into a standard warning,
// ending the program when the file cannot be used. Returns only with the file open.

#include <functional>
#include <string_view>

#include "core/read_only_file.h"

namespace mibrox {

// `warnIfMissing` on: a missing file gives warning 4 ("File Creation Error"); off: warning 30.
void OpenFileChecked(ReadOnlyFile& file, std::string_view path, bool warnIfMissing);

// The same decisions over any open attempt, which returns the error it left (code 0 or 52 =
// open). Warnings name the file `name`.
void OpenChecked(const std::function<FileError()>& openAttempt, std::string_view name, bool warnIfMissing);

}  // namespace mibrox
