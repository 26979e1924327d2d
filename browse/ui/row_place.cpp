// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/row_place.h"

#include <QScrollBar>
#include <algorithm>

#include "browse/ui/session_list_view.h"

namespace mibrox {

// Carries the current row over a refill by session key and not by number, since numbers may shift.
// RememberRow must run on the old list and RestoreRow on the new one; row numbers count from 1,
// and 0 means no current row.
RowPlace RememberRow(const SessionListView& view, const SessionList& sessions) {
    RowPlace place;
    const int row = view.currentRowNumber();
    if (row == 0 || static_cast<std::size_t>(row) > sessions.count()) return place;
    place.hadRow = true;
    place.wasLast = static_cast<std::size_t>(row) == sessions.count();
    place.session = KeyOf(sessions.entry(static_cast<std::size_t>(row)));
    const int top = view.rowAt(0);
    // An empty view gives -1 for the top, and a current row scrolled off above it would give a
    // negative distance; both become 0.
    place.rowsAbove = top >= 0 ? std::max(0, view.shownPlaceOf(row) - top) : 0;
    return place;
}

void RestoreRow(SessionListView& view, const SessionList& sessions, const RowPlace& place, bool newestIfLast) {
    if (!place.hadRow || sessions.count() == 0) return;
    if (newestIfLast && place.wasLast) {
        view.setCurrentRowNumber(static_cast<int>(sessions.count()));
        return;
    }
    const int row = static_cast<int>(LocateSession(sessions, place.session));
    view.setCurrentRowNumber(row);
    // The row as many rows below the top of the view as before.
    const QModelIndex top = view.model()->index(std::max(0, view.shownPlaceOf(row) - place.rowsAbove), 0);
    // With 5 rows above before and the session now at place 60, place 55 goes to the top.
    view.scrollTo(top, QAbstractItemView::PositionAtTop);
}

}  // namespace mibrox
