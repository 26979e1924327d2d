#include "config/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "config/ini_file.h"

namespace mibrox {
namespace {

namespace fs = std::filesystem;

std::string& ChosenPath() {
    static std::string path;
    return path;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "/";
}

}  // namespace

void SetSettingsPath(const std::string& iniOption) {
    if (iniOption.empty()) {
        ChosenPath() = DefaultSettingsPath();
        return;
    }
    std::error_code error;
    const fs::path absolute = fs::absolute(iniOption, error);
    ChosenPath() = error ? iniOption : absolute.lexically_normal().string();
}

const std::string& SettingsPath() {
    if (ChosenPath().empty()) ChosenPath() = DefaultSettingsPath();
    return ChosenPath();
}

std::string DefaultSettingsPath() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const fs::path base = configHome && *configHome && fs::path(configHome).is_absolute()
                              ? fs::path(configHome)
                              : fs::path(HomeFolder()) / ".config";
    return (base / "mibrox" / "MIBROX.INI").string();
}

std::string ReadSetting(std::string_view section, std::string_view key,
                        std::string_view defaultValue) {
    return ReadIniString(SettingsPath(), section, key, defaultValue);
}

bool WriteSetting(std::string_view section, std::string_view key, std::string_view value) {
    return WriteIniString(SettingsPath(), section, key, value);
}

std::string ResolveLogPath(std::string_view logPath) {
    const fs::path path{std::string(logPath)};
    if (logPath.empty() || path.is_absolute()) return std::string(logPath);
    const fs::path folder = fs::path(SettingsPath()).parent_path();
    return (folder / path).lexically_normal().string();
}

}  // namespace mibrox
