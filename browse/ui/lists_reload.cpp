// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/lists_reload.h"

#include "browse/ui/filters.h"
#include "browse/ui/load_all_lines.h"
#include "config/program_state.h"

namespace mibrox {

ListsReloadNotifier& ListsReload() {
    static ListsReloadNotifier notifier;
    return notifier;
}

void ReloadAllLines() {
    emit ListsReload().aboutToReload();
    LoadAllLines();
    // Must come between loading and `reloaded`: the filter picks from the newly read sessions, and
    // the windows then show both lists.
    RerunLastFilter();
    emit ListsReload().reloaded();
}

}  // namespace mibrox
