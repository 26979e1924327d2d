// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics window: the totals of a session list and its figures per day, per hour, per
// node and per line, as charts and tables. Modal; "Сохранить…" saves the open tab's chart as
// PNG or its table as CSV or TSV, by the name's extension (see save_target.h); its geometry is
// kept in section Statistics of the settings file.

#include <QString>
#include <functional>
#include <string>

#include "core/records.h"

class QWidget;

namespace mibrox {

// What a double-click (or Enter) on a node does with its address (windows-1251 bytes).
using NodeOpener = std::function<void(const std::string& address)>;

// Opens the window over `sessions` (SessionQueue or FilteredSessionQueue), titled
// "Статистика - " + `listTitle`, and returns when it has closed. A node chosen in its table
// goes to `openNode` (the list windows give ShowFilteredListOfAddress); nothing happens
// without one.
void ShowStatistics(const SessionList& sessions, const QString& listTitle, QWidget* parent,
                    const NodeOpener& openNode = {});

}  // namespace mibrox
