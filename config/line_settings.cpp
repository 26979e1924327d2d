// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/line_settings.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/operator.h"
#include "config/program_state.h"
#include "config/settings.h"
#include "config/text_encoding.h"
#include "config/wizard_state.h"

namespace mibrox {
namespace {

// Turns the settings file's line counts and LineNNN sections into program values, and stores the
// wizard's answers back. A count made of two keys takes both from one SettingsSnapshot. DialUp
// passes through LeadingNumber and is narrowed to 8 bits, so "300" gives 44 and "abc" gives 0.
// WriteLineConfiguration takes its values from the shared ViewDays, DialUpLineCount, HasIpLine and
// LineQueue, which have to be filled before it runs.
std::uint8_t DialUpCountIn(const SettingsSnapshot& settings) {
    return static_cast<std::uint8_t>(LeadingNumber(settings.text("Number of lines", "DialUp", "0")));
}

bool IpLineOnIn(const SettingsSnapshot& settings) { return settings.text("Number of lines", "IP", "No") == "Yes"; }

// A path of the program as the operator's texts (UTF-8) hold it.
std::string PathToShow(std::string_view path) {
    return kProgramPaths == PathForm::Windows1251 ? Windows1251ToUtf8(path) : std::string(path);
}

}  // namespace

std::string LineSectionName(unsigned number) {
    char name[16];
    // Three digits are a minimum width: 7 gives Line007, 1000 gives Line1000. Even ten digits, the
    // most a 32-bit number has, fit the 16 bytes with the closing zero.
    std::snprintf(name, sizeof name, "Line%03u", number);
    return name;
}

std::string LogPathTooLongText() { return "Path Too Long (over " + std::to_string(kLogPathField) + " bytes)"; }

std::string_view FitLogPath(std::string_view path) { return CutAtCharacter(path, kLogPathField); }

std::string ReadLineLogPath(const SettingsSnapshot& settings, unsigned number) {
    const std::string section = LineSectionName(number);
    const std::optional<std::string> unheld = settings.unheldPath(section, "Log");
    if (!unheld) return settings.path(section, "Log", "");
    MessageBoxRequest box;
    box.text = "The log of " + section + " in '" + PathToShow(SettingsPath()) + "', '" + *unheld +
               "', holds characters that windows-1251 cannot hold: the line is left out.";
    box.caption = "Error !!!";
    box.icon = BoxIcon::Exclamation;
    ShowMessage(box);
    return {};
}

std::uint8_t ReadDialUpCount() { return DialUpCountIn(SettingsSnapshot()); }

bool ReadIpLineOn() { return IpLineOnIn(SettingsSnapshot()); }

std::uint8_t ReadConfiguredLineCount() {
    const SettingsSnapshot settings;
    // 255 dial-up lines and the IP line add up to 256, which the cast turns into 0.
    return static_cast<std::uint8_t>(DialUpCountIn(settings) + (IpLineOnIn(settings) ? 1 : 0));
}

bool WriteLineConfiguration() {
    const std::string days = std::to_string(ViewDays);
    const std::string dialUp = std::to_string(DialUpLineCount);
    const unsigned lines = DialUpLineCount + (HasIpLine == 1 ? 1U : 0U);
    std::vector<std::string> sections;
    // Stops at the smaller count: three lines with two queue entries give Line001 and Line002, so
    // entry(i + 1) below stays within the queue.
    for (unsigned line = 1; line <= lines && line <= LineQueue.count(); ++line)
        sections.push_back(LineSectionName(line));

    std::vector<SettingValue> values{
        {"Common", "Days", days},
        {"Number of lines", "DialUp", dialUp},
        {"Number of lines", "IP", HasIpLine == 1 ? "Yes" : "No"},
    };
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const LineRecord& entry = LineQueue.entry(i + 1);
        values.push_back({sections[i], "Name", entry.name.clipped()});
        values.push_back({sections[i], "Log", entry.log.clipped(), SettingKind::Path});
    }
    return WriteSettings(values);
}

}  // namespace mibrox
