// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/quick_filter_items.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "browse/ui/filters.h"
#include "browse/ui/list_menu.h"

namespace mibrox {

// Makes three menu actions and ties each to one filter function, which is passed to the window's
// own `run` when the action is triggered. The filters are never called directly here, so the
// window decides how they are applied.
QuickFilterItems AddQuickFilterItems(QMenu* menu, QObject* owner, const QuickFilterRun& run) {
    QuickFilterItems items;
    items.byLine = AddMenuItem(menu, owner, "FilterLineAction", QStringLiteral("&По линии"),
                               QStringLiteral("Фильтрация по линии."), QKeySequence());
    items.byDate = AddMenuItem(menu, owner, "FilterDateAction", QStringLiteral("&По дате"),
                               QStringLiteral("Фильтрация по дате."), QKeySequence());
    items.byAddress = AddMenuItem(menu, owner, "FilterAddressAction", QStringLiteral("&По адресу"),
                                  QStringLiteral("Фильтрация по адресу."), QKeySequence());
    // Each lambda keeps its own copy of `run`, since the reference ends with this call; with
    // `owner` as context, the connections end when it is destroyed.
    QObject::connect(items.byLine, &QAction::triggered, owner, [run] { run(QuickFilterByLine); });
    QObject::connect(items.byDate, &QAction::triggered, owner, [run] { run(QuickFilterByDate); });
    QObject::connect(items.byAddress, &QAction::triggered, owner, [run] { run(QuickFilterByAddress); });
    return items;
}

}  // namespace mibrox
