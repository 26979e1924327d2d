// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Go to a date" (Ctrl+G): asks a date in the list's "@d7-" form or as YYYY-MM-DD, and makes
// the first session of that day, else of the next day with one, current.

#include <QString>

#include "core/calendar.h"
#include "core/records.h"

class QWidget;

namespace mibrox {

class SessionListView;

// The modal dialog (object name "DateJumpDialog"); a date that cannot be read is refused with
// a beep and the field keeps the focus. 0 when the operator cancelled.
DayNumber AskJumpDate(QWidget* parent);

// Asks the date and moves the current row of `view` over `sessions`; the status-bar text that
// tells the outcome (empty when cancelled). The first session of a day is one of a list in
// date-and-time order: a list sorted by a column is offered to be put back in that order
// first, in a box.
QString GoToDate(QWidget* parent, SessionListView& view, const SessionList& sessions);

}  // namespace mibrox
