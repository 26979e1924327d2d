// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's side of the settings file's place, one implementation per system
// (settings_path_posix.cpp, settings_path_windows.cpp). Paths are the program's path bytes.

#include <string>
#include <string_view>

namespace mibrox {

// $XDG_CONFIG_HOME/mibrox/MIBROX.INI, or ~/.config/mibrox/MIBROX.INI when that variable is
// unset, empty or not an absolute path. On Windows %APPDATA%\Mibrox\MIBROX.INI, or the same
// under the user's roaming application-data folder when APPDATA is unset, empty or relative.
std::string DefaultSettingsPath();

// `path` made absolute from the current folder and normalised; unchanged when that fails, and
// on Windows for a path that the system takes literally ("\\?\Z:\LOGS\IP.LOG").
std::string AbsoluteNormalPath(const std::string& path);
// A path's bytes, or a name in one, as the program's text (windows-1251), as the operator
// reads it.
std::string PathAsText(std::string_view path);
// True for a path that names the same place from any current folder.
bool IsAbsolutePath(std::string_view path);
// `relative` taken from the folder that holds `file`, normalised.
std::string PathBesideFile(const std::string& file, std::string_view relative);
// The default settings file as the help text names it.
std::string_view DefaultSettingsPlaceText();

}  // namespace mibrox
