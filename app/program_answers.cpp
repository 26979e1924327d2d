// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_answers.h"

#include <cstdio>
#include <string>

#include "app/export_tables.h"
#include "common/licence.h"
#include "common/operator.h"

namespace mibrox {
namespace {

// Settles a command line that needs no run and gives the caller the code to exit with. A refused
// option is told on the error stream with the usage, while help and version texts go to standard
// output. Refusals are looked for first, so a wrong option beside --help is still an error. An
// empty optional tells the caller to go on.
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

// What `program` refuses of otherwise sound options; empty when it takes them all.
std::string Refused(const ProgramOptions& options, ProgramKind program) {
    if (!options.error.empty()) return options.error;
    // This runs whether or not --table was typed, so exportTable must hold a valid name by default
    // too. An empty name is told as a bare `--table`, a wrong one with its `=name`.
    if (!IsExportTableName(options.exportTable))
        return "--table takes " + ExportTableNames() + ": --table" +
               (options.exportTable.empty() ? "" : "=" + options.exportTable);
    // The test of the program matters: the export's main fills in "tsv" only after this check, so
    // there an empty format is no error.
    if (program == ProgramKind::Viewer && options.tableGiven && options.exportFormat.empty())
        return "--table goes with --export=tsv|csv";
    if (program == ProgramKind::Export && options.follow)
        return "--follow is the viewer's (mibrox): the export reads each log once";
    return {};
}

}  // namespace

std::string HelpText(ProgramKind program) {
    std::string text = UsageText(program) + "\nExit status:\n";
    for (const ExitStatus& status : kExitStatuses) {
        text += "  " + std::to_string(status.code) + "  ";
        // Each line break is followed by five blanks, the width of the two blanks, one-digit code
        // and two blanks before the first line, so the lines of a meaning align.
        for (const char* c = status.meaning; *c; ++c) text += *c == '\n' ? std::string("\n     ") : std::string(1, *c);
        text += '\n';
    }
    return text;
}

std::optional<int> AnswerWithoutRunning(const ProgramOptions& options, ProgramKind program) {
    const std::string name(ProgramName(program));
    if (const std::string refused = Refused(options, program); !refused.empty()) {
        std::fprintf(stderr, "%s: %s\n\n%s", name.c_str(), refused.c_str(), UsageText(program).c_str());
        return kExitBadOption;
    }
    if (options.help) {
        std::fputs(HelpText(program).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n%s\n%s\n", name.c_str(), MIBROX_VERSION, kCopyrightLine, kLicenceNotice);
        return 0;
    }
    return std::nullopt;
}

}  // namespace mibrox
