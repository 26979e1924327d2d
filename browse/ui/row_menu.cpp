// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/row_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "browse/ui/session_list_view.h"

namespace mibrox {

// Builds the popup from the window's existing actions plus a copy action of its own, then hands it
// to the view. The view is the parent of the menu and so deletes it.
QMenu* AddRowMenu(SessionListView* view, const RowMenuActions& actions) {
    auto* menu = new QMenu(view);
    menu->setObjectName(QStringLiteral("RowMenu"));
    // QMenu does not take ownership of actions added this way; their text and enabled state stay
    // shared with the menu bar.
    menu->addAction(actions.details);
    menu->addSeparator();
    menu->addAction(actions.byLine);
    menu->addAction(actions.byDate);
    menu->addAction(actions.byAddress);
    menu->addSeparator();
    QAction* copy = menu->addAction(QStringLiteral("&Копировать"));
    copy->setObjectName(QStringLiteral("CopyRowsAction"));
    copy->setStatusTip(QStringLiteral("Выделенные строки в буфер обмена."));
    // Ctrl+C itself is the list's key; the menu shows it.
    copy->setShortcut(QKeySequence::Copy);
    // Ties the key to the menu alone, so it does not compete with the list's keyPressEvent.
    copy->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(copy, &QAction::triggered, view, [view] { view->copySelectedRows(); });
    menu->addAction(actions.find);
    menu->addSeparator();
    menu->addAction(actions.statistics);
    view->setRowMenu(menu);
    return menu;
}

}  // namespace mibrox
