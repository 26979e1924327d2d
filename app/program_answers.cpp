#include "app/program_answers.h"

#include <cstdio>
#include <string>

namespace mibrox {
namespace {

constexpr int kExitBadOption = 2;

// What `program` refuses of otherwise sound options; empty when it takes them all.
std::string Refused(const ProgramOptions& options, ProgramKind program) {
    if (!options.error.empty()) return options.error;
    if (program == ProgramKind::Viewer && options.tableGiven && options.exportFormat.empty())
        return "--table goes with --export=tsv|csv";
    if (program == ProgramKind::Export && options.follow)
        return "--follow is the viewer's (mibrox): the export reads each log once";
    return {};
}

}  // namespace

std::optional<int> AnswerWithoutRunning(const ProgramOptions& options, ProgramKind program) {
    const std::string name(ProgramName(program));
    if (const std::string refused = Refused(options, program); !refused.empty()) {
        std::fprintf(stderr, "%s: %s\n\n%s", name.c_str(), refused.c_str(), UsageText(program).c_str());
        return kExitBadOption;
    }
    if (options.help) {
        std::fputs(UsageText(program).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", name.c_str(), MIBROX_VERSION);
        return 0;
    }
    return std::nullopt;
}

}  // namespace mibrox
