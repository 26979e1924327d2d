// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's arguments in the program's own form: the bytes a path has in the program
// (windows-1251 on Windows), one implementation per system (program_arguments_posix.cpp,
// program_arguments_windows.cpp).

#include <string>
#include <vector>

#include "config/command_line.h"

namespace mibrox {

struct ProgramArguments {
    std::vector<std::string> arguments;  // argv[1..]
    std::string error;                   // an argument that has no such form, named; else empty
};

// On Windows the command line is read as the system keeps it, in UTF-16, whatever the ANSI code
// page: an argument with a character windows-1251 cannot hold is told, never turned into '?'.
// Elsewhere the arguments are argv's bytes.
ProgramArguments ReadProgramArguments(int argc, char** argv);

// The options of ReadProgramArguments (ParseProgramOptions); an argument without the program's
// form is the error told.
inline ProgramOptions ReadProgramOptions(int argc, char** argv) {
    const ProgramArguments read = ReadProgramArguments(argc, argv);
    ProgramOptions options = ParseProgramOptions(read.arguments);
    if (!read.error.empty()) options.error = read.error;
    return options;
}

}  // namespace mibrox
