// mibrox-export: the headless export as a console program of its own, without Qt. It takes
// the program's command line; without --export it writes TSV.

#include <cstdio>
#include <string>
#include <vector>

#include "app/export_sessions.h"
#include "config/command_line.h"
#include "config/settings.h"
#include "core/today.h"

namespace {

constexpr int kExitBadOption = 2;

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    mibrox::ProgramOptions options = mibrox::ParseProgramOptions(arguments);
    if (!options.error.empty()) {
        std::fprintf(stderr, "mibrox-export: %s\n\n%s", options.error.c_str(), mibrox::UsageText().c_str());
        return kExitBadOption;
    }
    if (options.help) {
        std::fputs(mibrox::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("mibrox-export " MIBROX_VERSION);
        return 0;
    }
    if (options.exportFormat.empty()) options.exportFormat = "tsv";
    mibrox::SetSettingsPath(options.iniPath);
    if (options.today) mibrox::SetTodayOverride(*options.today);
    return mibrox::RunExport(options);
}
