// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up: make sure a line is configured (running the setup wizard while none is), load the
// lines, choose the days to show, then run the session list window.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/command_line.h"

namespace mibrox {

// The run's settings file and "today" from the options, and the logs' code page from that
// settings file: what the windows and the headless export both start from.
void PrepareRun(const ProgramOptions& options);

// The session list window lives in the browsing library, which installs it at program start.
void SetSessionListProcedure(std::function<void()> showSessionList);

// The program's first procedure; the program ends when it returns (exit code 0). Stops with
// exit code 1 when the settings file cannot be read, when a first-run wizard could not save
// its settings, or when no usable line is configured. A cancelled first-run wizard returns at
// once. Log files given on the command line are shown instead of the configured lines, without
// the wizard.
void StartUp(const ProgramOptions& options);

// Fills LineQueue from the sections Line001 up to ConfiguredLineCount, skipping every section
// whose Name or Log is blank. Relative log paths are resolved against the settings folder; a Log
// longer than its field is marked too long (logTooLong), to be told as the check pass tells.
// Clears LinesFromCommandLine.
void LoadLineQueue();

// Fills LineQueue with one line per log file, named after its last name as the operator reads
// it, its path made absolute (whatever its length); sets LinesFromCommandLine.
void LoadCommandLineLines(const std::vector<std::string>& files);

// The days to show: the first days option of the command line, else Common / Days.
std::uint32_t ReadViewDays(const ProgramOptions& options);

// "No Lines specified in '<the settings file>'.", the message when no usable line is configured.
std::string NoLinesText();
// That message in a box, then exit code 1.
[[noreturn]] void StopNoUsableLines();

// When the settings file exists but cannot be read (a folder, a FIFO, no permission): a box
// naming the file and the reason, then exit code 1.
void StopIfSettingsUnreadable();

// Loads the lines for the headless export, where no wizard can run: a settings file that
// configures no line at all is told on standard error, then the program stops with exit code 1;
// an unreadable settings file and configured but unusable lines stop as at start-up.
void LoadLinesForExport();

// Whether the logs are followed from the start: `--follow`, else `Common`/`Follow`.
bool FollowAtStart();

}  // namespace mibrox
