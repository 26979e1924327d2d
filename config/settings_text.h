// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file's text in the form it was written in, and its values in the program's own
// form: texts (line names, layouts) in windows-1251, paths as the file system's bytes.
//
// Windows tools write the file in windows-1251; a Linux editor, and Notepad, write UTF-8,
// sometimes with a byte order mark. A file keeps its form: texts (section and key names too)
// are read from it and written to it in that form. Paths are the file system's bytes in either
// form where the program holds them so (UTF-8 on Linux); on Windows, where the program holds
// paths in windows-1251, they are read from and written to a UTF-8 file in UTF-8 like texts. In
// a UTF-8 file, names match without regard to the case of Latin letters only. Every line other
// than the values written stays byte for byte.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mibrox {

enum class SettingsForm { Windows1251, Utf8 };

// UTF-8 when the text begins with a UTF-8 byte order mark, or holds a byte above 127 and is
// plausible UTF-8 (IsPlausibleUtf8); windows-1251 otherwise.
SettingsForm FormOf(std::string_view text);

enum class SettingKind {
    Text,  // windows-1251 in the program
    Path,  // a file's path in the program's path form
};

// How the program holds paths: as the file system's own bytes, or (on Windows) as
// windows-1251 bytes, which become UTF-16 at the system calls.
enum class PathForm { FileSystemBytes, Windows1251 };
#ifdef _WIN32
inline constexpr PathForm kProgramPaths = PathForm::Windows1251;
#else
inline constexpr PathForm kProgramPaths = PathForm::FileSystemBytes;
#endif

struct SettingValue {
    std::string_view section;
    std::string_view key;
    std::string_view value;  // in the program's form
    SettingKind kind = SettingKind::Text;
};

// A value in the program's form as a read gives it: without trailing blanks, at most
// kIniValueLimit bytes, a path never cut inside a character.
std::string LimitedSetting(std::string_view value, SettingKind kind);

// The value of `key` in `section` in the program's form, limited as LimitedSetting does;
// nullopt when there is none. A path that `paths` cannot hold (see FindUnheldPath) has '?' for
// each character it cannot hold.
std::optional<std::string> FindSetting(std::string_view text, std::string_view section, std::string_view key,
                                       SettingKind kind, PathForm paths = kProgramPaths);

// The path stored as `key` in `section`, in UTF-8, when `paths` cannot hold it: a path in a
// UTF-8 file with a character windows-1251 has no byte for, where paths are windows-1251.
// nullopt when it can be held or there is none.
std::optional<std::string> FindUnheldPath(std::string_view text, std::string_view section, std::string_view key,
                                          PathForm paths = kProgramPaths);

// `text` with every value set in turn, each as SetIniValue writes it, in the file's form, so
// that each reads back as it was written: values that would make a windows-1251 file read as
// UTF-8 are written as UTF-8, and a UTF-8 file that would no longer read as UTF-8 (a path of
// other characters) gets a byte order mark. Entries with an empty section or key name are not
// written.
std::string SetSettings(std::string_view text, std::span<const SettingValue> values, PathForm paths = kProgramPaths);

}  // namespace mibrox
