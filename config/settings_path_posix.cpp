// SPDX-License-Identifier: GPL-3.0-or-later
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "config/settings_path.h"
#include "config/text_encoding.h"

namespace mibrox {
namespace {

namespace fs = std::filesystem;

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    // The entry is in storage that a later getpwuid call may overwrite; the return below copies
    // the folder out of it into a string.
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "/";
}

}  // namespace

std::string DefaultSettingsPath() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative value is passed over, since the file's place would then depend on the current
    // folder.
    const fs::path base = configHome && *configHome && fs::path(configHome).is_absolute()
                              ? fs::path(configHome)
                              : fs::path(HomeFolder()) / ".config";
    return (base / "mibrox" / "MIBROX.INI").string();
}

std::string AbsoluteNormalPath(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    // Normalising works on the text alone, so the file need not exist and links are not followed:
    // "/a/../b.ini" becomes "/b.ini".
    return error ? path : absolute.lexically_normal().string();
}

// File names here are UTF-8 as a rule; other bytes are taken as windows-1251 already.
std::string PathAsText(std::string_view path) {
    return IsValidUtf8(path) ? Utf8ToWindows1251(path) : std::string(path);
}

bool IsAbsolutePath(std::string_view path) { return fs::path(path).is_absolute(); }

std::string PathBesideFile(const std::string& file, std::string_view relative) {
    // "../logs/ip.log" beside "/etc/m/x.ini" gives "/etc/logs/ip.log". An absolute second path
    // would replace the folder altogether; ResolveLogPath returns those before it calls this.
    return (fs::path(file).parent_path() / fs::path(relative)).lexically_normal().string();
}

std::string_view DefaultSettingsPlaceText() {
    return "$XDG_CONFIG_HOME/mibrox/MIBROX.INI,\n"
           "                       else ~/.config/mibrox/MIBROX.INI";
}

}  // namespace mibrox
