// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/recent_logs.h"

#include <algorithm>
#include <array>

#include "config/ini_file.h"
#include "config/settings.h"

namespace mibrox {
namespace {

constexpr const char* kSection = "Recent";

std::string KeyOf(std::size_t i) { return "File" + std::to_string(i + 1); }

void AddOnce(std::vector<std::string>& logs, const std::string& path) {
    if (path.empty() || logs.size() == kRecentLogCount) return;
    if (std::find(logs.begin(), logs.end(), path) == logs.end()) logs.push_back(path);
}

}  // namespace

std::vector<std::string> ReadRecentLogs() {
    const SettingsSnapshot settings;
    std::vector<std::string> logs;
    for (std::size_t i = 0; i < kRecentLogCount; ++i) AddOnce(logs, settings.path(kSection, KeyOf(i), ""));
    return logs;
}

std::vector<std::string> WithOpenedLogs(const std::vector<std::string>& recent,
                                        const std::vector<std::string>& opened) {
    std::vector<std::string> logs;
    for (const std::string& path : opened) AddOnce(logs, path);
    for (const std::string& path : recent) AddOnce(logs, path);
    return logs;
}

void RememberOpenedLogs(const std::vector<std::string>& opened) {
    // A path the settings file cannot hold whole would come back as another file.
    std::vector<std::string> storable;
    for (const std::string& path : opened)
        if (path.size() <= kIniValueLimit) storable.push_back(path);
    if (storable.empty()) return;
    const std::vector<std::string> logs = WithOpenedLogs(ReadRecentLogs(), storable);
    // The list is never shorter than the distinct logs stored: a key past it holds a repeat at most.
    std::array<std::string, kRecentLogCount> keys;
    std::vector<SettingValue> values;
    for (std::size_t i = 0; i < logs.size(); ++i) {
        keys[i] = KeyOf(i);
        values.push_back({kSection, keys[i], logs[i], SettingKind::Path});
    }
    WriteSettings(values);
}

}  // namespace mibrox
