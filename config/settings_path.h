#pragma once
// The system's side of the settings file's place, one implementation per system
// (settings_path_posix.cpp, settings_path_windows.cpp, which also define DefaultSettingsPath of
// config/settings.h). Paths are the program's path bytes.

#include <string>
#include <string_view>

namespace mibrox {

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
