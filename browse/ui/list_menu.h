// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "&Список" menu of the session list windows: reload the logs, follow them, find, go to a
// date, the list's files, save the list; each item with its status-bar message and its
// shortcut; and the way back to date-and-time order.

class QAction;
class QKeySequence;
class QMenu;
class QMenuBar;
class QObject;
class QString;

namespace mibrox {

struct ListMenu {
    QMenu* menu = nullptr;
    QAction* reload = nullptr;        // F5
    QAction* follow = nullptr;        // a check item, Ctrl+L
    QAction* find = nullptr;          // Ctrl+F
    QAction* findNext = nullptr;      // F3
    QAction* findPrevious = nullptr;  // Shift+F3
    QAction* goToDate = nullptr;      // Ctrl+G
    QAction* files = nullptr;         // Ctrl+I
    QAction* save = nullptr;          // Ctrl+S

    QAction* timeOrder = nullptr;  // back to date-and-time order from a sort by a column
};

// Adds the menu to `bar`; the actions belong to `owner`.
ListMenu AddListMenu(QMenuBar* bar, QObject* owner);

// An item of `menu` with its object name, status-bar message and shortcut; it belongs to `owner`.
QAction* AddMenuItem(QMenu* menu, QObject* owner, const char* objectName, const QString& text, const QString& tip,
                     const QKeySequence& shortcut);

// The find items alone, in a "&Поиск" menu (the details window).
struct FindMenu {
    QMenu* menu = nullptr;
    QAction* find = nullptr;
    QAction* findNext = nullptr;
    QAction* findPrevious = nullptr;
};
FindMenu AddFindMenu(QMenuBar* bar, QObject* owner);

}  // namespace mibrox
