#pragma once
// The program's settings file MIBROX.INI: its one location for the run, reading and writing
// one key at a time (each call opens the file; nothing is cached), and the resolution of the
// lines' log paths. Numeric values are read with LeadingNumber.

#include <string>
#include <string_view>

#include "config/leading_number.h"

namespace mibrox {

// Chooses the settings file for the run: `iniOption` (the --ini=FILE value) when not empty,
// else the per-user file (see DefaultSettingsPath). A relative path is taken from the current
// folder at this moment.
void SetSettingsPath(const std::string& iniOption);
// The settings file in use; the per-user file when none was chosen.
const std::string& SettingsPath();
// $XDG_CONFIG_HOME/mibrox/MIBROX.INI, or ~/.config/mibrox/MIBROX.INI when that variable is
// unset, empty or not an absolute path.
std::string DefaultSettingsPath();

// The stored value, or `defaultValue`; both without trailing blanks, at most 1023 bytes.
std::string ReadSetting(std::string_view section, std::string_view key,
                        std::string_view defaultValue);
// Stores `value`, creating the file, section or key as needed. Failures are not reported to
// the operator: the program goes on as if the write had succeeded (the result is for tests).
bool WriteSetting(std::string_view section, std::string_view key, std::string_view value);

// A line's log path as it is opened: a relative path is taken from the folder that holds the
// settings file; an absolute or empty path is returned unchanged.
std::string ResolveLogPath(std::string_view logPath);

}  // namespace mibrox
