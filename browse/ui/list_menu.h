#pragma once
// The "&Список" menu of the session list windows: reload the logs, follow them (the main list
// only), find, go to a date, the list's files, save the list; each item with its status-bar
// message and its shortcut.

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace mibrox {

struct ListMenu {
    QMenu* menu = nullptr;
    QAction* reload = nullptr;        // F5
    QAction* follow = nullptr;        // a check item; null without following
    QAction* find = nullptr;          // Ctrl+F
    QAction* findNext = nullptr;      // F3
    QAction* findPrevious = nullptr;  // Shift+F3
    QAction* goToDate = nullptr;      // Ctrl+G
    QAction* files = nullptr;         // Ctrl+I
    QAction* save = nullptr;          // Ctrl+S
};

// Adds the menu to `bar`; the actions belong to `owner`.
ListMenu AddListMenu(QMenuBar* bar, QObject* owner, bool withFollow);

// The find items alone, in a "&Поиск" menu (the details window).
struct FindMenu {
    QMenu* menu = nullptr;
    QAction* find = nullptr;
    QAction* findNext = nullptr;
    QAction* findPrevious = nullptr;
};
FindMenu AddFindMenu(QMenuBar* bar, QObject* owner);

}  // namespace mibrox
