// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The session details window: the log lines of one session, re-read from the line's log at
// the position the scan recorded for it. Its "&Сессия" menu goes to the next and the previous
// session of the list it was opened from (Ctrl+PgDown, Ctrl+PgUp), in the same window, and
// shows the log lines around the session, greyed and set apart (Ctrl+R).

#include <cstddef>
#include <cstdint>
#include <functional>

namespace mibrox {

class SessionListView;

// How many log lines before and after the session the window shows on request.
inline constexpr std::size_t kContextLines = 5;

// Makes the next (direction +1) or the previous (-1) session of the opener's list the one to
// show and returns its row in the list named by DetailsSource; 0 when the list has none there.
using SessionStep = std::function<int(int direction)>;

// Shows the session of row SelectedRow of SessionQueue (DetailsSource 0) or of
// FilteredSessionQueue (DetailsSource 1) in a modal window; returns when it has closed.
// A row that names no session opens an empty window. Without `step` the window goes from row
// to row of that list.
void ShowSessionLog(const SessionStep& step = {});

// A list window's details command: row (1-based, 0 for an empty list, which shows nothing) of
// the list named by source becomes SelectedRow and DetailsSource, then ShowSessionLog.
void ShowSessionLogOfRow(int row, std::uint8_t source, const SessionStep& step = {});

// The same for the current row of `view`, which shows `source`'s list: going to the next or
// the previous session moves the view's current row along, in the order the view shows.
void ShowSessionLogOfView(SessionListView& view, std::uint8_t source);

}  // namespace mibrox
