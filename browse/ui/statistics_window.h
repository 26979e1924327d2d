#pragma once
// The statistics window: the totals of a session list and its figures per day, per hour, per
// node and per line, as charts and tables. Modal; "Сохранить…" saves the open tab's chart as
// PNG or its table as CSV or TSV, by the name's extension (see save_target.h); its geometry is
// kept in section Statistics of the settings file.

#include <QString>

#include "core/records.h"

class QWidget;

namespace mibrox {

// Opens the window over `sessions` (SessionQueue or FilteredSessionQueue), titled
// "Статистика - " + `listTitle`, and returns when it has closed. A double-click on a node
// opens the filtered list of that address; over FilteredSessionQueue the filtered list that
// the window was opened from is given back afterwards.
void ShowStatistics(const SessionList& sessions, const QString& listTitle, QWidget* parent);

}  // namespace mibrox
