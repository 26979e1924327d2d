#include "config/line_settings.h"

#include <cstdio>
#include <string>

#include "config/program_state.h"
#include "config/settings.h"
#include "config/wizard_state.h"

namespace mibrox {

std::string LineSectionName(unsigned number) {
    char name[16];
    std::snprintf(name, sizeof name, "Line%03u", number);
    return name;
}

std::uint8_t ReadDialUpCount() {
    return static_cast<std::uint8_t>(LeadingNumber(ReadSetting("Number of lines", "DialUp", "0")));
}

bool ReadIpLineOn() { return ReadSetting("Number of lines", "IP", "No") == "Yes"; }

std::uint8_t ReadConfiguredLineCount() {
    return static_cast<std::uint8_t>(ReadDialUpCount() + (ReadIpLineOn() ? 1 : 0));
}

void WriteLineConfiguration() {
    WriteSetting("Common", "Days", std::to_string(ViewDays));
    WriteSetting("Number of lines", "DialUp", std::to_string(DialUpLineCount));
    WriteSetting("Number of lines", "IP", HasIpLine == 1 ? "Yes" : "No");
    const unsigned lines = DialUpLineCount + (HasIpLine == 1 ? 1U : 0U);
    for (unsigned line = 1; line <= lines && line <= LineQueue.count(); ++line) {
        const LineRecord& entry = LineQueue.entry(line);
        const std::string section = LineSectionName(line);
        WriteSetting(section, "Name", entry.name.clipped());
        WriteSetting(section, "Log", entry.log.clipped());
    }
}

}  // namespace mibrox
