#pragma once
// The filtered session list window (FILTERLISTWINDOW): FilteredSessionQueue under the title of
// the filter that filled it, with the details of a session on double-click, Enter or
// "&Подробности".

namespace mibrox {

// Opens the modal window over FilteredSessionQueue and returns when it has closed. Its column
// layout and geometry are kept in section FilterList of the settings file.
void ShowFilteredList();

}  // namespace mibrox
