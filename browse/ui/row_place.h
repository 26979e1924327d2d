// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The current row of a session list kept across a refill of its list (reload, new sessions of
// followed logs): the same session, else the nearest by date and time, at the same place on
// the screen.

#include "browse/session_locate.h"
#include "core/records.h"

namespace mibrox {

class SessionListView;

struct RowPlace {
    bool hadRow = false;
    bool wasLast = false;  // the last row was current
    SessionKey session;
    int rowsAbove = 0;  // rows between the top of the view and the current row
};

// Taken before the list is refilled.
RowPlace RememberRow(const SessionListView& view, const SessionList& sessions);

// After the refill (the view told of it): the remembered session becomes current again at its
// place; with `newestIfLast`, a list whose last row was current goes on to the newest session.
void RestoreRow(SessionListView& view, const SessionList& sessions, const RowPlace& place, bool newestIfLast);

}  // namespace mibrox
