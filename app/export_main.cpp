// SPDX-License-Identifier: GPL-3.0-or-later
// mibrox-export: the headless export as a console program of its own, without Qt. It takes
// the program's command line; without --export it writes TSV.

#include "app/export_sessions.h"
#include "app/program_answers.h"
#include "app/program_arguments.h"
#include "config/command_line.h"

int main(int argc, char** argv) {
    mibrox::ProgramOptions options = mibrox::ReadProgramOptions(argc, argv);
    if (const auto answered = mibrox::AnswerWithoutRunning(options, mibrox::ProgramKind::Export)) return *answered;
    if (options.exportFormat.empty()) options.exportFormat = "tsv";
    return mibrox::RunExport(options);
}
