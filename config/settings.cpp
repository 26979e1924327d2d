// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/settings.h"

#include "common/operator.h"
#include "config/atomic_file.h"
#include "config/ini_text.h"
#include "config/settings_path.h"

namespace mibrox {
namespace {

// The one path that all reads and writes here share. Empty means that none is chosen yet, which
// SettingsPath takes as the sign to fill in the default.
std::string& ChosenPath() {
    static std::string path;
    return path;
}

// The count only grows, so a caller finds a failed write by comparing it before and after, as
// RunSettings does. tellNext starts true so that the first failure is told.
struct WriteFailures {
    std::size_t count = 0;
    bool tellNext = true;
};

WriteFailures& Failures() {
    static WriteFailures failures;
    return failures;
}

void NoteWriteFailure(const std::string& reason) {
    WriteFailures& failures = Failures();
    // Counted before the early return, so that a failure the operator is not told of still shows
    // in FailedSettingsWrites.
    ++failures.count;
    if (!failures.tellNext) return;
    // Cleared before the box is shown: a failure noted while it is open would be counted without a
    // second box.
    failures.tellNext = false;
    MessageBoxRequest box;
    box.text = "Cannot write the settings file '" + SettingsPath() + "': " + reason + ". The settings are not saved.";
    box.caption = "Error !!!";
    box.icon = BoxIcon::Exclamation;
    ShowMessage(box);
}

}  // namespace

void SetSettingsPath(const std::string& iniOption) {
    if (iniOption.empty()) {
        ChosenPath() = DefaultSettingsPath();
        return;
    }
    // Made absolute now, so that a later change of the current folder does not move the settings
    // file.
    ChosenPath() = AbsoluteNormalPath(iniOption);
}

// The reference is to the shared string itself, so a later SetSettingsPath changes what it reads.
const std::string& SettingsPath() {
    if (ChosenPath().empty()) ChosenPath() = DefaultSettingsPath();
    return ChosenPath();
}

SettingsSnapshot::SettingsSnapshot() {
    // ReadWholeFile leaves the text empty unless the file was read: a missing or unreadable
    // file has no values.
    ReadWholeFile(SettingsPath(), text_);
}

std::string SettingsSnapshot::text(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const {
    return value(section, key, defaultValue, SettingKind::Text);
}

std::string SettingsSnapshot::path(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const {
    return value(section, key, defaultValue, SettingKind::Path);
}

std::optional<std::string> SettingsSnapshot::unheldPath(std::string_view section, std::string_view key) const {
    return FindUnheldPath(text_, section, key);
}

std::string SettingsSnapshot::value(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    SettingKind kind) const {
    // The default serves only when the key is not found; a stored value that is empty is returned
    // as empty.
    if (auto found = FindSetting(text_, section, key, kind)) return std::move(*found);
    return LimitedSetting(defaultValue, kind);
}

std::string ReadSetting(std::string_view section, std::string_view key, std::string_view defaultValue) {
    // Each call reads the file anew, so two calls may see different contents if it is written
    // between them.
    return SettingsSnapshot().text(section, key, defaultValue);
}

std::string ReadPathSetting(std::string_view section, std::string_view key, std::string_view defaultValue) {
    return SettingsSnapshot().path(section, key, defaultValue);
}

std::optional<std::string> SettingsReadFailure() {
    std::string text;
    FileRead read = ReadWholeFile(SettingsPath(), text);
    // A missing file is not a failure here; only a read that ended in Failed gives a reason.
    if (read.result != FileReadResult::Failed) return std::nullopt;
    return std::move(read.failure);
}

bool WriteSetting(std::string_view section, std::string_view key, std::string_view value) {
    // The entry only views the arguments, which outlive the call below.
    const SettingValue entry{section, key, value, SettingKind::Text};
    return WriteSettings({&entry, 1});
}

bool WriteSettings(std::span<const SettingValue> values) {
    // Every name is checked before the file is touched, because SetSettings skips an entry whose
    // name is empty and the others would be stored without it. This refusal is neither counted nor
    // told.
    for (const SettingValue& entry : values)
        if (NormaliseIniName(entry.section).empty() || NormaliseIniName(entry.key).empty()) return false;
    std::string text;
    // An unreadable file is not replaced: its other keys would be lost.
    const FileRead read = ReadWholeFile(SettingsPath(), text);
    if (read.result == FileReadResult::Failed) {
        NoteWriteFailure(read.failure);
        return false;
    }
    // All values are set in memory first, then the file is replaced once. For a missing file the
    // text is empty and SetSettings builds it from nothing.
    const FileWrite write = ReplaceFileContent(SettingsPath(), SetSettings(text, values));
    if (!write.written) NoteWriteFailure(write.failure);
    return write.written;
}

std::size_t FailedSettingsWrites() { return Failures().count; }

// Arms one box only: NoteWriteFailure clears the flag when it tells.
void TellNextSettingsWriteFailure() { Failures().tellNext = true; }

std::string ResolveLogPath(std::string_view logPath) {
    // An empty path must return here, since joined to the folder it would name the folder itself.
    if (logPath.empty() || IsAbsolutePath(logPath)) return std::string(logPath);
    return PathBesideFile(SettingsPath(), logPath);
}

}  // namespace mibrox
