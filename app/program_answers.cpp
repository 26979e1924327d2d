#include "app/program_answers.h"

#include <cstdio>

#include "common/licence.h"

namespace mibrox {
namespace {

constexpr int kExitBadOption = 2;

}  // namespace

std::optional<int> AnswerWithoutRunning(const ProgramOptions& options, const char* program) {
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s: %s\n\n%s", program, options.error.c_str(), UsageText().c_str());
        return kExitBadOption;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n%s\n%s\n", program, MIBROX_VERSION, kCopyrightLine, kLicenceNotice);
        return 0;
    }
    return std::nullopt;
}

}  // namespace mibrox
