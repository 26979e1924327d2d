#pragma once
// The session details window: the log lines of one session, re-read from the line's log at
// the position the scan recorded for it.

#include <cstdint>

namespace mibrox {

// Shows the session of row SelectedRow of SessionQueue (DetailsSource 0) or of
// FilteredSessionQueue (DetailsSource 1) in a modal window; returns when it has closed.
// A row that names no session opens an empty window.
void ShowSessionLog();

// A list window's details command: row (1-based, 0 for an empty list, which shows nothing) of
// the list named by source becomes SelectedRow and DetailsSource, then ShowSessionLog.
void ShowSessionLogOfRow(int row, std::uint8_t source);

}  // namespace mibrox
