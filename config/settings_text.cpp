// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/settings_text.h"

#include "common/ascii_text.h"
#include "config/ini_file.h"
#include "config/ini_text.h"
#include "config/text_encoding.h"

namespace mibrox {
namespace {

bool HasByteAbove127(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 127) return true;
    return false;
}

IniNameCase NamesOf(SettingsForm form) {
    return form == SettingsForm::Utf8 ? IniNameCase::LatinOnly : IniNameCase::Windows1251;
}

// A text of the program as it stands in a file of that form.
std::string TextInForm(std::string_view text, SettingsForm form) {
    return form == SettingsForm::Utf8 ? Windows1251ToUtf8(text) : std::string(text);
}

// A section or key name as it stands in a file of that form: normalised, and never cut inside
// a character.
std::string NameInForm(std::string_view name, SettingsForm form) {
    // The limit is applied again after conversion because a Cyrillic letter takes two bytes in
    // UTF-8, so a name that fitted may have grown past it. The last trim removes blanks the cut
    // leaves at the end.
    const std::string inForm = TextInForm(NormaliseIniName(name), form);
    return std::string(TrimEnd(CutAtCharacter(inForm, kIniNameLimit), kBlankOrTab));
}

// The value of `key` in `section` as it stands in a text of that form.
std::optional<std::string_view> FindInForm(std::string_view text, std::string_view section, std::string_view key,
                                           SettingsForm form) {
    return FindIniValue(text, NameInForm(section, form), NameInForm(key, form), NamesOf(form));
}

// True when values of this kind are windows-1251 in the program, as texts are.
bool HeldInWindows1251(SettingKind kind, PathForm paths) {
    return kind == SettingKind::Text || paths == PathForm::Windows1251;
}

// The value as it stands in a file of that form.
std::string ValueInForm(const SettingValue& entry, SettingsForm form, PathForm paths) {
    if (entry.kind == SettingKind::Path && paths == PathForm::FileSystemBytes) {
        const std::string_view line = entry.value.substr(0, entry.value.find_first_of("\r\n"));
        return std::string(IniValueToStore(LimitedSetting(line, SettingKind::Path)));
    }
    return TextInForm(IniValueToStore(entry.value), form);
}

std::string SetInForm(std::string_view text, std::span<const SettingValue> values, SettingsForm form, PathForm paths) {
    std::string result(text);
    for (const SettingValue& entry : values) {
        const std::string section = NameInForm(entry.section, form);
        const std::string key = NameInForm(entry.key, form);
        if (section.empty() || key.empty()) continue;
        result = SetIniValue(result, section, key, ValueInForm(entry, form, paths), NamesOf(form));
    }
    return result;
}

}  // namespace

SettingsForm FormOf(std::string_view text) {
    if (text.starts_with(kUtf8ByteOrderMark)) return SettingsForm::Utf8;
    return HasByteAbove127(text) && IsPlausibleUtf8(text) ? SettingsForm::Utf8 : SettingsForm::Windows1251;
}

std::string LimitedSetting(std::string_view value, SettingKind kind) {
    value = TrimEnd(value, kBlankOrTab);
    if (kind == SettingKind::Path) return std::string(TrimEnd(CutAtCharacter(value, kIniValueLimit), kBlankOrTab));
    // The second trim is needed because the cut can end just after a blank.
    return std::string(TrimEnd(value.substr(0, kIniValueLimit), kBlankOrTab));
}

std::optional<std::string> FindSetting(std::string_view text, std::string_view section, std::string_view key,
                                       SettingKind kind, PathForm paths) {
    const SettingsForm form = FormOf(text);
    const auto value = FindInForm(text, section, key, form);
    if (!value) return std::nullopt;
    if (form == SettingsForm::Utf8 && HeldInWindows1251(kind, paths))
        return LimitedSetting(Utf8ToWindows1251(*value), SettingKind::Text);
    return LimitedSetting(*value, kind);
}

std::optional<std::string> FindUnheldPath(std::string_view text, std::string_view section, std::string_view key,
                                          PathForm paths) {
    // Where paths are the file system's bytes, every path is held: the file is not looked at.
    if (paths != PathForm::Windows1251 || FormOf(text) != SettingsForm::Utf8) return std::nullopt;
    const auto value = FindInForm(text, section, key, SettingsForm::Utf8);
    if (!value) return std::nullopt;
    std::string path = LimitedSetting(*value, SettingKind::Path);
    if (Windows1251CanHold(path)) return std::nullopt;
    return path;
}

std::string SetSettings(std::string_view text, std::span<const SettingValue> values, PathForm paths) {
    const SettingsForm form = FormOf(text);
    std::string result = SetInForm(text, values, form, paths);
    if (FormOf(result) == form) return result;
    if (form == SettingsForm::Windows1251) result = SetInForm(text, values, SettingsForm::Utf8, paths);
    if (FormOf(result) != SettingsForm::Utf8) result.insert(0, kUtf8ByteOrderMark);
    return result;
}

}  // namespace mibrox
