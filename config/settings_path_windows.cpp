#include <windows.h>
#include <shlobj.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "config/settings.h"
#include "config/settings_path.h"
#include "core/windows_text.h"

namespace mibrox {
namespace {

namespace fs = std::filesystem;

// Path arithmetic on UTF-16 paths: the program's windows-1251 bytes converted at both ends.
fs::path WidePath(std::string_view path) { return fs::path(WideFromAnsi(path)); }
std::string AnsiPath(const fs::path& path) { return AnsiFromWide(path.native()); }

fs::path RoamingAppData() {
    const wchar_t* appData = ::_wgetenv(L"APPDATA");
    if (appData && *appData && fs::path(appData).is_absolute()) return appData;
    wchar_t* known = nullptr;
    fs::path folder;
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) folder = known;
    ::CoTaskMemFree(known);
    return folder;
}

}  // namespace

std::string DefaultSettingsPath() { return AnsiPath(RoamingAppData() / L"Mibrox" / L"MIBROX.INI"); }

std::string AbsoluteNormalPath(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(WidePath(path), error);
    return error ? path : AnsiPath(absolute.lexically_normal());
}

bool IsAbsolutePath(std::string_view path) { return WidePath(path).is_absolute(); }

std::string PathBesideFile(const std::string& file, std::string_view relative) {
    return AnsiPath((WidePath(file).parent_path() / WidePath(relative)).lexically_normal());
}

}  // namespace mibrox
