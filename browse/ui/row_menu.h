// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The menu on a row of a session list, opened by a right click, the Menu key or Shift+F10: the
// window's commands on that row (it becomes current first), the very actions of its menu bar,
// and "Копировать" (Ctrl+C: the selected rows).

class QAction;
class QMenu;

namespace mibrox {

class SessionListView;

struct RowMenuActions {
    QAction* details = nullptr;
    QAction* byLine = nullptr;
    QAction* byDate = nullptr;
    QAction* byAddress = nullptr;
    QAction* find = nullptr;
    QAction* statistics = nullptr;
};

// Gives `view` its row menu (object name "RowMenu") and returns it.
QMenu* AddRowMenu(SessionListView* view, const RowMenuActions& actions);

}  // namespace mibrox
