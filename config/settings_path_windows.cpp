// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>
#include <shlobj.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "config/settings_path.h"
#include "core/windows_text.h"

namespace mibrox {
namespace {

namespace fs = std::filesystem;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// A path as UTF-16 (the program's windows-1251 bytes converted), with a network share
// ("\\server\fido") split off: the C++ library knows drive letters but not shares, so the rest
// is handled as a path from a root and the share is put back in front.
struct WindowsPath {
    std::wstring share;  // "\\server\fido", or empty
    fs::path rest;
};

WindowsPath Split(std::string_view path) {
    const std::wstring wide = WideFromAnsi(path);
    if (wide.size() < 2 || !IsSeparator(wide[0]) || !IsSeparator(wide[1])) return {{}, fs::path(wide)};
    const std::size_t server = wide.find_first_of(L"\\/", 2);
    const std::size_t share = server == std::wstring::npos ? server : wide.find_first_of(L"\\/", server + 1);
    std::wstring name = L"\\\\" + wide.substr(2, share == std::wstring::npos ? share : share - 2);
    for (wchar_t& c : name)
        if (c == L'/') c = L'\\';
    return {name, fs::path(share == std::wstring::npos ? std::wstring(L"\\") : wide.substr(share))};
}

std::string Joined(const WindowsPath& path) { return AnsiFromWide(path.share + path.rest.native()); }

fs::path RoamingAppData() {
    const wchar_t* appData = ::_wgetenv(L"APPDATA");
    if (appData && *appData && fs::path(appData).is_absolute()) return appData;
    wchar_t* known = nullptr;
    fs::path folder;
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) folder = known;
    ::CoTaskMemFree(known);
    return folder;
}

// "\\?\" and "\\.\": the system takes the rest as it is, never normalised.
bool IsLiteralPath(std::string_view path) {
    return path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) && (path[2] == '?' || path[2] == '.') &&
           IsSeparator(path[3]);
}

}  // namespace

std::string DefaultSettingsPath() { return AnsiFromWide((RoamingAppData() / L"Mibrox" / L"MIBROX.INI").native()); }

std::string AbsoluteNormalPath(const std::string& path) {
    if (IsLiteralPath(path)) return path;
    WindowsPath split = Split(path);
    if (split.share.empty()) {
        std::error_code error;
        split.rest = fs::absolute(split.rest, error);
        if (error) return path;
    }
    split.rest = split.rest.lexically_normal();
    return Joined(split);
}

// The program's path bytes are windows-1251, as its texts are.
std::string PathAsText(std::string_view path) { return std::string(path); }

bool IsAbsolutePath(std::string_view path) {
    const WindowsPath split = Split(path);
    return !split.share.empty() || split.rest.is_absolute();
}

std::string PathBesideFile(const std::string& file, std::string_view relative) {
    WindowsPath split = Split(file);
    split.rest = (split.rest.parent_path() / fs::path(WideFromAnsi(relative))).lexically_normal();
    return Joined(split);
}

std::string_view DefaultSettingsPlaceText() { return "%APPDATA%\\Mibrox\\MIBROX.INI"; }

}  // namespace mibrox
