// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program-wide lists and values. One instance each, for the whole run, used from the one
// window thread. The log scan itself never touches them: it takes its settings and its output
// list as arguments.

#include <cstddef>
#include <cstdint>

#include "core/read_only_file.h"
#include "core/records.h"
#include "core/session_files.h"

namespace mibrox {

// Every session of every line, sorted by date and time: filled by the loading of all lines
// (browse/ui/load_all_lines) and by the headless export; read by the main list and the filters.
inline SessionList SessionQueue;
// The files of the sessions of SessionQueue, one entry per line of LineQueue: filled with it.
inline LoadedFiles SessionFileStore;
// The sessions of the filtered list: filled by the filters (browse/ui/filters).
inline SessionList FilteredSessionQueue;
// The configured lines: filled at start-up (config/startup, config/line_settings).
inline LineList LineQueue;
// Set when the lines are the log files given on the command line rather than the configured
// ones (config/startup): a log that cannot be opened is then told and left out.
inline bool LinesFromCommandLine = false;
// Set by --follow: the main list follows the logs from the start (config/startup).
inline bool FollowFromCommandLine = false;
// The line being handled: set by SelectLine below.
inline PathText CurrentLogPath;
inline FixedText<256> CurrentLineName;
// The one shared log file object, used by the loading of the lines (browse/line_loading) and
// by the details window in turn.
inline ReadOnlyFile LogFile;
// Calendar days back to look, today included; 0 = whole log. Set at start-up from "/D" or
// the settings file (config/startup, the export) and by the wizard (config/ui/setup_steps).
inline std::uint32_t ViewDays = 0;

// Makes configured line i (1-based) the one being handled: its entry in the LineQueue buffer,
// its clipped log path and name in CurrentLogPath and CurrentLineName.
inline void SelectLine(std::size_t i) {
    LineQueue.fetch(i);
    CurrentLogPath = LineQueue.buffer.log.clipped();
    CurrentLineName = LineQueue.buffer.name.clipped();
}

// Back to the state of a fresh start (tests).
inline void ResetProgramLists() {
    SessionQueue = {};
    SessionFileStore.clear();
    FilteredSessionQueue = {};
    LineQueue = {};
    LinesFromCommandLine = false;
    FollowFromCommandLine = false;
    CurrentLogPath.clear();
    CurrentLineName.clear();
    ViewDays = 0;
}

}  // namespace mibrox
