#pragma once
// The settings file's text in the form it was written in, and its values in the program's own
// form: texts (line names, layouts) in windows-1251, paths as the file system's bytes.
//
// Windows tools write the file in windows-1251; a Linux editor writes UTF-8, sometimes with a
// byte order mark. A file keeps its form: texts (section and key names too) are read from it
// and written to it in that form, paths are bytes in either form (UTF-8 on this system; a path
// that is not would make a UTF-8 file read as windows-1251). In a UTF-8 file, names match
// without regard to the case of Latin letters only. Every line other than the values written
// stays byte for byte.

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
    Path,  // the file system's bytes, in the program as in the file
};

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
// nullopt when there is none.
std::optional<std::string> FindSetting(std::string_view text, std::string_view section, std::string_view key,
                                       SettingKind kind);

// `text` with every value set in turn, each as SetIniValue writes it, in the file's form. A
// text written into a windows-1251 file that would make the whole file read as UTF-8 is
// written as UTF-8, so that it reads back as it was written. Entries with an empty section or
// key name are not written.
std::string SetSettings(std::string_view text, std::span<const SettingValue> values);

}  // namespace mibrox
