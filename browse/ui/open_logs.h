// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening log files from the main list as `mibrox FILE...` does, for this run: "&Список" →
// "Открыть логи…" (Ctrl+O) through the open-file dialog, the recent logs under it, and files
// dropped onto the window. The lists are loaded again as F5 loads them, their windows told.

#include <QString>
#include <string>
#include <vector>

class QMenu;
class QMimeData;
class QWidget;

namespace mibrox {

class SessionListView;

// Shows `files` (paths in the program's form) as the lines instead of those shown so far: the
// ones that cannot be opened are told in one box and left out; when none opens, the lists stay
// as they were (false). The opened ones become the newest recent logs. `mainList` then opens on
// the first session of today, else the last, as at start.
bool OpenLogFiles(const std::vector<std::string>& files, SessionListView& mainList);

// Back from log files to the lines the settings file configures, loaded as F5 loads them; false
// (and nothing changed) when it configures no usable line.
bool ShowConfiguredLines(SessionListView& mainList);

// When the lines are log files (the command line, an open), they become the newest recent logs.
void RememberShownLogs();

// The main list's title: "Mibrox v1.0", followed by the logs' file names when the lines are
// log files rather than the configured lines.
QString SessionListTitle();

// The local files among the URLs of a drop, in the program's path form.
std::vector<std::string> DroppedFiles(const QMimeData& data);

// "&Открыть логи…", the submenu of the recent logs and, while log files are shown, "Верну&ть
// настроенные линии", before the first item of `menu`; the dialog opens over `window`, the logs
// in `mainList`.
void AddOpenLogItems(QMenu* menu, QWidget* window, SessionListView& mainList);

}  // namespace mibrox
