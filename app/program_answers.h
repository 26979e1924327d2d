// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What both programs answer from their command line alone, before any settings are read: a
// wrong option (with the usage), --help and --version.

#include <optional>
#include <string>

#include "config/command_line.h"

namespace mibrox {

// What --help prints: the program's usage, then the exit codes.
std::string HelpText(ProgramKind program);
// The exit code when `options` is answered here, as `program` answers them; nothing when the
// program is to run. The viewer refuses --table without --export; the export, which writes TSV
// without --export, takes it, and refuses --follow, which it cannot do.
std::optional<int> AnswerWithoutRunning(const ProgramOptions& options, ProgramKind program);

}  // namespace mibrox
