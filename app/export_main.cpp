// mibrox-export: the headless export as a console program of its own, without Qt. It takes
// the program's command line; without --export it writes TSV.

#include <string>
#include <vector>

#include "app/export_sessions.h"
#include "app/program_answers.h"
#include "config/command_line.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    mibrox::ProgramOptions options = mibrox::ParseProgramOptions(arguments);
    if (const auto answered = mibrox::AnswerWithoutRunning(options, "mibrox-export")) return *answered;
    if (options.exportFormat.empty()) options.exportFormat = "tsv";
    return mibrox::RunExport(options);
}
