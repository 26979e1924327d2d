// SPDX-License-Identifier: GPL-3.0-or-later
// The files window over a log whose sessions move over a million files: the time from asking
// for the window to its serving events with every row (target, with the sort by name that
// follows: under 1 s) and the time a name mask takes to filter the rows (target: under 200 ms).
// The log is scanned as the program loads its lines. The offscreen platform is used unless
// QT_QPA_PLATFORM names another.

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <cstdio>

#include "bench/generated_log.h"
#include "bench/ui/window_timing.h"
#include "browse/file_rows.h"
#include "browse/ui/files_window.h"
#include "config/program_state.h"
#include "core/log_scan.h"
#include "tests/common/modal_window.h"

namespace {

using namespace mibrox;
using namespace mibrox::bench;

constexpr double kOpenAndSortTarget = 1.0;
constexpr double kFilterTarget = 0.2;

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const GeneratedLog& log = MillionFilesLog();
    ReadOnlyFile file;
    if (!file.open(log.path)) {
        std::fprintf(stderr, "files window bench: cannot open %s\n", log.path.c_str());
        return 1;
    }
    ScanSettings settings;
    settings.lineName = "Line 1";
    LogScan scan(file, settings, SessionQueue, &SessionFileStore.addLine(settings.lineName));
    if (scan.begin(scan.findStartPosition())) scan.runToEnd();
    SessionQueue.sort(SessionEarlier);
    const std::size_t files = SessionFileStore.fileCount();

    QApplication application(argc, argv);
    double opened = -1;
    double sorted = -1;
    double filtered = -1;
    int shownAfterFilter = -1;
    const Clock::time_point asked = Clock::now();
    OnModalWindow act([&](QWidget& window) {
        opened = SecondsSince(asked);
        auto* list = window.findChild<QTableView*>(QStringLiteral("FileList"));
        Clock::time_point start = Clock::now();
        list->sortByColumn(FileNameColumn, Qt::AscendingOrder);
        sorted = SecondsSince(start);
        auto* mask = window.findChild<QLineEdit*>(QStringLiteral("NameMask"));
        mask->setText(QStringLiteral("*.TIC"));
        start = Clock::now();
        QTest::keyClick(mask, Qt::Key_Return);
        filtered = SecondsSince(start);
        shownAfterFilter = list->model()->rowCount();
        window.close();
    });
    ShowFiles(SessionQueue, 0, 0, QStringLiteral("Mibrox"), nullptr);
    if (opened < 0) {
        std::fprintf(stderr, "files window bench: the window did not open\n");
        return 1;
    }
    std::printf("  files window, %zu files (%.1f bytes each in the store):\n", files,
                static_cast<double>(SessionFileStore.memoryBytes()) / static_cast<double>(files));
    std::printf("    opened:              %6.0f ms\n", opened * 1000);
    std::printf("    sorted by name:      %6.0f ms; opened and sorted %.0f ms (target < %.0f ms: %s)\n", sorted * 1000,
                (opened + sorted) * 1000, kOpenAndSortTarget * 1000, Verdict(opened + sorted, kOpenAndSortTarget));
    std::printf("    mask *.TIC:          %6.0f ms, %d files shown (target < %.0f ms: %s)\n", filtered * 1000,
                shownAfterFilter, kFilterTarget * 1000, Verdict(filtered, kFilterTarget));
    if (files < 1000000) std::printf("    the log holds fewer than a million files\n");
    return 0;
}
