// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The filtered session list window (FILTERLISTWINDOW): FilteredSessionQueue under the title of
// the filter that filled it, with the details of a session on double-click, Enter or
// "&Подробности".

#include <string>

namespace mibrox {

// Opens the modal window over FilteredSessionQueue and returns when it has closed. Its column
// layout and geometry are kept in section FilterList of the settings file.
void ShowFilteredList();

// The filtered list of one remote address (windows-1251 bytes) over all sessions, as the
// statistics window opens it for a node. The filtered list and its title in force before are
// given back afterwards, for the filtered list window the statistics may have been opened from.
void ShowFilteredListOfAddress(const std::string& address);

}  // namespace mibrox
