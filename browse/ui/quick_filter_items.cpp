// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/quick_filter_items.h"

#include <QAction>
#include <QMenu>

namespace mibrox {
namespace {

QAction* AddItem(QMenu* menu, QObject* owner, const char* objectName, const QString& text, const QString& tip) {
    auto* action = new QAction(text, owner);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setStatusTip(tip);
    menu->addAction(action);
    return action;
}

}  // namespace

QuickFilterItems AddQuickFilterItems(QMenu* menu, QObject* owner) {
    QuickFilterItems items;
    items.byLine =
        AddItem(menu, owner, "FilterLineAction", QStringLiteral("&По линии"), QStringLiteral("Фильтрация по линии."));
    items.byDate =
        AddItem(menu, owner, "FilterDateAction", QStringLiteral("&По дате"), QStringLiteral("Фильтрация по дате."));
    items.byAddress = AddItem(menu, owner, "FilterAddressAction", QStringLiteral("&По адресу"),
                              QStringLiteral("Фильтрация по адресу."));
    return items;
}

}  // namespace mibrox
