// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About window: the program's name, version and purpose, the Qt it runs on and the settings
// file in use.

#include <string_view>

namespace mibrox {

// Opens the modal About window naming `settingsPath` (the file system's bytes) as the settings
// file, and returns when it has been closed.
void ShowAbout(std::string_view settingsPath);

}  // namespace mibrox
