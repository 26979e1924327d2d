// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless export: every configured line's log is checked and scanned without any window,
// and all sessions, sorted by date and time, are written as TSV or CSV. Messages that the
// windowed program would show in boxes go to the error stream instead.
//
// Exit codes: 0 complete; 1 no usable line (or no line configured at all: the setup must be
// run first); 2 a log that cannot be opened, any file warning, or output that cannot be written.
// Nothing is written to the settings file.

#include <cstdio>

#include "config/command_line.h"

namespace mibrox {

// Uses options.exportFormat ("tsv" or "csv"), exportTable, iniPath, today and the "/D" days
// option. Writes to standard output; progress goes to standard error when that is a terminal.
int RunExport(const ProgramOptions& options);

// The same with the given streams; `progress` shows the scan's percentage on `err`.
int RunExport(const ProgramOptions& options, std::FILE* out, std::FILE* err, bool progress);

}  // namespace mibrox
