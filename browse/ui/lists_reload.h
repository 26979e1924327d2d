// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reloading the session lists (F5): every line's log read again under the progress windows, as
// at start, and the filtered list refilled by its filter. The open list windows are told before
// and after, so that they keep their current rows.

#include <QObject>

namespace mibrox {

class ListsReloadNotifier final : public QObject {
    Q_OBJECT

signals:
    // SessionQueue and FilteredSessionQueue are about to be emptied, and have been filled anew.
    void aboutToReload();
    void reloaded();
};

ListsReloadNotifier& ListsReload();

void ReloadAllLines();

}  // namespace mibrox
