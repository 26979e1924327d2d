#pragma once
// What both programs answer from their command line alone, before any settings are read: a
// wrong option (with the usage), --help and --version.

#include <optional>
#include <string>

#include "config/command_line.h"

namespace mibrox {

// What --help prints: the usage, then the exit codes.
std::string HelpText();
// The exit code when `options` is answered here, `program` naming the program in the answer;
// nothing when the program is to run.
std::optional<int> AnswerWithoutRunning(const ProgramOptions& options, const char* program);

}  // namespace mibrox
