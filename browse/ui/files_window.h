// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files window: every file the sessions of a list received and sent, one row each, with
// its session's date, time, line, address and sysop. Modal. Headers sort; a name filter with
// wildcards ("*.TIC; NODELIST.*", letter case ignored) narrows the rows, and the totals line
// tells the files and bytes shown each way; the find bar (Ctrl+F, F3, Shift+F3) as in the
// lists; Enter or a double-click opens the row's session in the details window; Ctrl+C copies
// the selected rows and "Сохранить…" saves the rows shown as TSV or CSV, as the export's files
// table writes them. Its geometry is kept in section Files of the settings file.

#include <QString>
#include <cstddef>
#include <cstdint>

#include "core/records.h"

class QWidget;

namespace mibrox {

// Opens the window over the files of `sessions` (SessionQueue, DetailsSource 0, or
// FilteredSessionQueue, DetailsSource 1) found in SessionFileStore, titled "Файлы - " +
// `listTitle`, and returns when it has closed. It opens on the first file of the list's entry
// `currentSession` (1-based), or of the first session after it that has files; on the first
// file when `currentSession` is 0, on the last one when no session from there on has files.
void ShowFiles(const SessionList& sessions, std::uint8_t detailsSource, std::size_t currentSession,
               const QString& listTitle, QWidget* parent);

}  // namespace mibrox
