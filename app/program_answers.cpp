#include "app/program_answers.h"

#include <cstdio>
#include <string>

#include "common/operator.h"

#include "common/licence.h"

namespace mibrox {
namespace {

constexpr int kExitBadOption = 2;

struct ExitStatus {
    int code;
    const char* meaning;
};

// The exit codes --help tells; a meaning may run over several lines.
constexpr ExitStatus kExitStatuses[] = {
    {0, "a normal end, a cancelled first-run setup, a completed re-run of the setup,\na complete export"},
    {1,
     "no usable line, a settings file that cannot be read, a first-run setup that cannot save,\n"
     "quitting at a log that cannot be opened, no display for the windows"},
    {kExitBadOption, "a wrong option; with --export, a log that cannot be opened or another file warning"},
    {kExitFatalStop, "a fatal stop of the windows after a file error (the \"Halt\" box)"},
};

}  // namespace

std::string HelpText() {
    std::string text = UsageText() + "\nExit status:\n";
    for (const ExitStatus& status : kExitStatuses) {
        text += "  " + std::to_string(status.code) + "  ";
        for (const char* c = status.meaning; *c; ++c) text += *c == '\n' ? std::string("\n     ") : std::string(1, *c);
        text += '\n';
    }
    return text;
}

std::optional<int> AnswerWithoutRunning(const ProgramOptions& options, const char* program) {
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s: %s\n\n%s", program, options.error.c_str(), UsageText().c_str());
        return kExitBadOption;
    }
    if (options.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n%s\n%s\n", program, MIBROX_VERSION, kCopyrightLine, kLicenceNotice);
        return 0;
    }
    return std::nullopt;
}

}  // namespace mibrox
