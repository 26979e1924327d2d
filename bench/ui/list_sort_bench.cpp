// SPDX-License-Identifier: GPL-3.0-or-later
// A click on a column's header of the session list over a million sessions, in the program's
// own list view: the time from the click to the view serving events again with the current row
// kept, for every column and both directions (target: under 300 ms each). The offscreen
// platform is used unless QT_QPA_PLATFORM names another.

#include <QApplication>
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/million_sessions.h"
#include "bench/ui/window_timing.h"
#include "browse/session_columns.h"
#include "browse/ui/session_list_view.h"

namespace {

using namespace mibrox;
using namespace mibrox::bench;

constexpr double kTargetSeconds = 0.3;

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const SessionList& sessions = MillionSessions();
    SessionListView view(sessions, SessionListKind::Main);
    view.resize(1200, 700);
    view.show();
    const int current = static_cast<int>(sessions.count() / 3);
    view.setCurrentRowNumber(current);
    QCoreApplication::processEvents();

    double slowest = 0;
    for (int column = 0; column < kListColumnCount; ++column) {
        double columnSlowest = 0;
        for (const SortDirection direction : {SortDirection::Ascending, SortDirection::Descending}) {
            const Clock::time_point begin = Clock::now();
            view.setColumnSort(ColumnSort{column, direction});
            QCoreApplication::processEvents();
            const double seconds = SecondsSince(begin);
            if (view.currentRowNumber() != current) {
                std::fprintf(stderr, "list sort bench: the current row was lost\n");
                return 1;
            }
            columnSlowest = std::max(columnSlowest, seconds);
        }
        std::printf("  %-10s %4.0f ms, the slower direction\n", std::string(ColumnOf(column).textName).c_str(),
                    columnSlowest * 1000);
        slowest = std::max(slowest, columnSlowest);
    }
    std::printf("  list of %zu sessions sorted by a header click: %4.0f ms, slowest column (target < %.0f ms: %s)\n",
                sessions.count(), slowest * 1000, kTargetSeconds * 1000, Verdict(slowest, kTargetSeconds));
    return 0;
}
