// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window (SESSIONLISTWINDOW): every session of every line in one list, the menu of
// commands on the selected session, and the status bar with the weekday, date and time.

#include <QString>

#include "core/calendar.h"

namespace mibrox {

// Loads all lines, opens the window and returns when it has closed.
void ShowSessionList();

// Status zone 2: the clipped English weekday name, ", " and the date in the "@d7-" picture,
// with its blank in place of a leading zero: "Tuesday, 15-SEP-98", "Monday,  7-SEP-98".
QString WeekdayDateText(DayNumber day);

}  // namespace mibrox
