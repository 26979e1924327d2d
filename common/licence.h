// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's licence, as --version, the About window and the package name it.

namespace mibrox {

inline constexpr const char* kLicenceId = "GPL-3.0-or-later";
inline constexpr const char* kCopyrightLine = "Copyright (C) 2026-2027 Mibrox developers";
inline constexpr const char* kLicenceNotice =
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.";

}  // namespace mibrox
