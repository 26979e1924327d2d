// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line: the program's own options, the "/D" days option and the log files.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"

namespace mibrox {

// The command line as the program takes it. The program's own options ("--" options, -h and
// -v) are taken out first; --ini, --today, --export and --table take their value after "=" or as
// the next argument. An argument that begins with "/D=" or "/D:" (either case) is the days
// option; any other argument that begins with "-" is a wrong option. Every other argument, and
// every argument after "--", names a log file to show instead of the configured lines.
struct ProgramOptions {
    bool help = false;               // --help or -h
    bool version = false;            // --version or -v
    std::string iniPath;             // --ini=FILE
    std::optional<DayNumber> today;  // --today=YYYY-MM-DD
    std::string exportFormat;        // --export=tsv|csv
    // --table=TABLE: what the headless export writes, the sessions or a table of their
    // statistics; the name as given, told from the tables' names by the export.
    std::string exportTable = "sessions";
    bool tableGiven = false;            // --table was given
    bool follow = false;                // --follow
    std::optional<std::uint32_t> days;  // /D=N: the first days option
    std::vector<std::string> logFiles;  // FILE...: the logs to show, in the order given
    std::string error;                  // the first bad option, told to the user; else empty
};

// `arguments` are argv[1..].
ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments);

// The days of a days option "/D=N" or "/D:N" (either case of D): N read by the leading-number
// rule, modulo 2^32 ("/D=12abc" is 12, "/D=" 0); nullopt for any other argument ("/D30",
// "/Debug", "/data/LINE1.LOG").
std::optional<std::uint32_t> DaysOption(std::string_view argument);

// The two programs that take this command line: the viewer with its windows and the console
// export.
enum class ProgramKind { Viewer, Export };

// "mibrox" or "mibrox-export".
std::string_view ProgramName(ProgramKind program);

// The text the program prints for --help: its name and the options it takes.
std::string UsageText(ProgramKind program);

}  // namespace mibrox
