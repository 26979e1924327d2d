// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's settings file MIBROX.INI: its one location for the run, reading and writing
// values (each call opens the file; nothing is cached beyond one SettingsSnapshot), and the
// resolution of the lines' log paths. Values are in the program's form (see settings_text.h):
// texts in windows-1251 whatever form the file is in, paths as the file system's bytes.
// Numeric values are read with LeadingNumber.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/leading_number.h"
#include "config/settings_path.h"
#include "config/settings_text.h"

namespace mibrox {

// Chooses the settings file for the run: `iniOption` (the --ini=FILE value) when not empty,
// else the per-user file (see DefaultSettingsPath). A relative path is taken from the current
// folder at this moment.
void SetSettingsPath(const std::string& iniOption);
// The settings file in use; the per-user file when none was chosen.
const std::string& SettingsPath();

// The stored text, or `defaultValue`; both without trailing blanks, at most 1023 bytes. A file
// that cannot be read reads as missing (see SettingsReadFailure).
std::string ReadSetting(std::string_view section, std::string_view key, std::string_view defaultValue);
// The same for a path.
std::string ReadPathSetting(std::string_view section, std::string_view key, std::string_view defaultValue);

// The settings file read once, for values read together (the lines at start-up, a window's
// geometry): each gives what ReadSetting and ReadPathSetting would have given at the read.
class SettingsSnapshot {
public:
    SettingsSnapshot();

    std::string text(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    std::string path(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // The stored path, in UTF-8, when the program cannot hold it (see FindUnheldPath).
    std::optional<std::string> unheldPath(std::string_view section, std::string_view key) const;

private:
    std::string value(std::string_view section, std::string_view key, std::string_view defaultValue,
                      SettingKind kind) const;

    std::string text_;  // empty when the file is missing or cannot be read
};

// Why the settings file exists but cannot be read (a folder, a FIFO, no permission); nullopt
// when it can be read or does not exist.
std::optional<std::string> SettingsReadFailure();

// Stores `value`, creating the folder, file, section or key as needed.
bool WriteSetting(std::string_view section, std::string_view key, std::string_view value);
// Stores every value in one replacement of the file: all of them or none.
bool WriteSettings(std::span<const SettingValue> values);

// A write that fails leaves the file as it was and returns false. The operator is told of the
// first failure of the run, in a box naming the file and the system's reason; later failures
// are counted, not told, until TellNextSettingsWriteFailure.
std::size_t FailedSettingsWrites();
void TellNextSettingsWriteFailure();

// A line's log path as it is opened: a relative path is taken from the folder that holds the
// settings file; an absolute or empty path is returned unchanged.
std::string ResolveLogPath(std::string_view logPath);

}  // namespace mibrox
