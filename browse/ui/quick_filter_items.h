// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three quick filters' items of a "&Фильтр" menu, with their status-bar messages: the
// sessions of the current session's line, date or address. The main list and the filtered
// list add the same items.

#include <functional>

class QAction;
class QMenu;
class QObject;

namespace mibrox {

struct QuickFilterItems {
    QAction* byLine = nullptr;
    QAction* byDate = nullptr;
    QAction* byAddress = nullptr;
};

// A window's way of running a quick filter (QuickFilterByLine, ...) on its current session.
using QuickFilterRun = std::function<void(void (*filter)())>;

// Adds the items to `menu`; the actions belong to `owner`, and each one hands its filter to
// `run`.
QuickFilterItems AddQuickFilterItems(QMenu* menu, QObject* owner, const QuickFilterRun& run);

}  // namespace mibrox
