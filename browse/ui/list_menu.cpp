// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/list_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace mibrox {

// The menu only shows the action; `owner` deletes it. An empty key sequence leaves the item
// without a shortcut.
QAction* AddMenuItem(QMenu* menu, QObject* owner, const char* objectName, const QString& text, const QString& tip,
                     const QKeySequence& shortcut) {
    auto* action = new QAction(text, owner);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setStatusTip(tip);
    action->setShortcut(shortcut);
    menu->addAction(action);
    return action;
}

namespace {

// Shared by both menus, which therefore use the same object names: a lookup by name has to start
// from the right owner. The pointers are returned through the reference parameters.
void AddFindItems(QMenu* menu, QObject* owner, QAction*& find, QAction*& next, QAction*& previous) {
    // QKeySequence::Find follows the platform's own key for finding, while the two F3 items are
    // fixed.
    find = AddMenuItem(menu, owner, "FindAction", QStringLiteral("&Найти..."),
                       QStringLiteral("Поиск текста в строках списка."), QKeySequence::Find);
    next = AddMenuItem(menu, owner, "FindNextAction", QStringLiteral("Найти &дальше"),
                       QStringLiteral("Следующая строка с искомым текстом."), QKeySequence(Qt::Key_F3));
    previous =
        AddMenuItem(menu, owner, "FindPreviousAction", QStringLiteral("Найти &ранее"),
                    QStringLiteral("Предыдущая строка с искомым текстом."), QKeySequence(Qt::SHIFT | Qt::Key_F3));
}

}  // namespace

// Only builds the items; connecting them is left to the caller. The returned pointers own nothing:
// the menu belongs to `bar` and the actions to `owner`, so the struct may be copied but must not
// outlive either.
ListMenu AddListMenu(QMenuBar* bar, QObject* owner) {
    ListMenu items;
    // The bar is given as parent because QMenuBar::addMenu does not take ownership of a menu
    // passed to it.
    items.menu = new QMenu(QStringLiteral("&Список"), bar);
    items.menu->setObjectName(QStringLiteral("ListMenu"));
    // menuAction() is the menu's title in the bar, so this tip shows while the title is pointed
    // at, before an item is.
    items.menu->menuAction()->setStatusTip(QStringLiteral("Обновление, поиск и сохранение списка сессий."));
    bar->addMenu(items.menu);
    items.reload = AddMenuItem(items.menu, owner, "ReloadAction", QStringLiteral("&Перечитать"),
                               QStringLiteral("Перечитать логи всех линий."), QKeySequence(Qt::Key_F5));
    items.follow = AddMenuItem(items.menu, owner, "FollowAction", QStringLiteral("&Следить за логами"),
                               QStringLiteral("Добавлять в список новые сессии по мере записи логов."),
                               QKeySequence(Qt::CTRL | Qt::Key_L));
    // Without this the action would have no tick and never emit `toggled`, through which
    // ListCommands switches following.
    items.follow->setCheckable(true);
    items.menu->addSeparator();
    AddFindItems(items.menu, owner, items.find, items.findNext, items.findPrevious);
    items.goToDate = AddMenuItem(items.menu, owner, "GoToDateAction", QStringLiteral("Перейти к дат&е..."),
                                 QStringLiteral("Первая сессия заданного дня."), QKeySequence(Qt::CTRL | Qt::Key_G));
    items.files =
        AddMenuItem(items.menu, owner, "FilesAction", QStringLiteral("&Файлы..."),
                    QStringLiteral("Принятые и отправленные файлы сессий списка."), QKeySequence(Qt::CTRL | Qt::Key_I));

    items.timeOrder = AddMenuItem(items.menu, owner, "TimeOrderAction", QStringLiteral("Порядок по &времени"),
                                  QStringLiteral("Сессии по дате и времени, как при открытии списка."), QKeySequence());
    // The list opens in time order, so there is nothing to go back to yet; ListCommands enables
    // the item when a column sort is set.
    items.timeOrder->setEnabled(false);

    items.menu->addSeparator();
    items.save = AddMenuItem(items.menu, owner, "SaveListAction", QStringLiteral("Сохранить &как..."),
                             QStringLiteral("Сохранение списка в файл TSV или CSV."), QKeySequence::Save);
    return items;
}

// Has its own menu and actions, with the same find items and shortcuts as the list menu, so each
// window's keys act on that window.
FindMenu AddFindMenu(QMenuBar* bar, QObject* owner) {
    FindMenu items;
    items.menu = new QMenu(QStringLiteral("По&иск"), bar);
    items.menu->setObjectName(QStringLiteral("FindMenu"));
    items.menu->menuAction()->setStatusTip(QStringLiteral("Поиск текста в строках лога."));
    bar->addMenu(items.menu);
    AddFindItems(items.menu, owner, items.find, items.findNext, items.findPrevious);
    return items;
}

}  // namespace mibrox
