// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading all lines in the window: every configured line's log is checked, then scanned under
// its progress window, and all sessions are sorted together by date and time
// (browse/line_loading, shared with the headless export).

#include <cstdint>
#include <vector>

#include "core/calendar.h"
#include "core/log_follow.h"
#include "core/records.h"

namespace mibrox {

// Fills SessionQueue from the logs of LineQueue and returns the row to select first. A log
// that cannot be opened asks the operator to quit (exit code 1) or to re-run the setup, which
// ends the program too (exit code 0 once the new settings are saved, else 1); a box closed
// without an answer goes on with the next line. The lines whose scan the operator cancelled
// are left in CutShortLines.
std::uint32_t LoadAllLines();

// The log files given as the lines (the command line, "Открыть логи…") that cannot be opened
// are left out of LineQueue, and told together in one box once all are checked. With
// `awaitMissing` one that does not exist (yet) stays a line, read once it is there: a file named
// on the command line may be written later; one chosen in the dialog or dropped existed.
void CheckCommandLineLogs(bool awaitMissing = true);

// Where the last loading left each line's log, in LineQueue order: where following it goes on.
const std::vector<LogFollowPoint>& LoadedFollowPoints();

// The first row (1-based) whose session is of `today` in `sessions` (sorted by date and time),
// else the last row; 0 for no rows.
std::uint32_t InitialSessionRow(const SessionList& sessions, DayNumber today);

}  // namespace mibrox
