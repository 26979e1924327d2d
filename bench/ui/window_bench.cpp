// SPDX-License-Identifier: GPL-3.0-or-later
// How soon the program's main window is usable on a 500 MiB log: the time from the start of the
// start-up sequence (settings read, the log checked and scanned under its progress window, the
// sessions sorted) to the session list window serving events with every row, as the program
// starts on a settings file with that one line. Three starts; the slowest counts. The offscreen
// platform is used unless QT_QPA_PLATFORM names another.

#include <QApplication>
#include <QObject>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/generated_log.h"
#include "bench/ui/window_timing.h"
#include "browse/ui/browse_state.h"
#include "browse/ui/session_list_window.h"
#include "common/test_operator.h"
#include "config/command_line.h"
#include "config/program_state.h"
#include "config/startup.h"
#include "tests/browse/browse_fixture.h"

namespace {

using namespace mibrox;
using namespace mibrox::bench;

constexpr double kTargetSeconds = 1.0;
constexpr int kStarts = 3;

struct Start {
    double seconds = -1;  // until the main window served events; -1: it never opened
    std::uint32_t rows = 0;
};

// One start of the program on `options`, timed until its main window serves events (it is
// looked for every 5 ms), which is then closed.
Start TimedStart(const ProgramOptions& options) {
    ResetProgramLists();
    ResetBrowseState();
    Start start;
    const Clock::time_point begin = Clock::now();
    QObject scope;
    SetSessionListProcedure([&] {
        testing::WhenMainWindowOpen(scope, [&](QWidget* window) {
            start.seconds = SecondsSince(begin);
            start.rows = SessionQueue.count();
            window->close();
        });
        ShowSessionList();
    });
    PrepareRun(options);
    StartUp(options);
    SetSessionListProcedure(nullptr);
    return start;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const GeneratedLog log = EnsureDialUpLog(500, 500);
    const ProgramOptions options =
        ParseProgramOptions({"--ini=" + OneLineSettingsFile("window-bench.ini", log), "--today=2026-12-22"});

    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestOperator boxes;  // a box would mean the start went wrong: it is answered and counted
    double slowest = 0;
    for (int i = 0; i < kStarts; ++i) {
        Start start;
        try {
            start = TimedStart(options);
        } catch (const ProgramStopped& stopped) {
            std::fprintf(stderr, "window bench: the program stopped (exit code %d)\n", stopped.exitCode);
            return 1;
        }
        if (start.seconds < 0 || !boxes.boxes.empty() || start.rows != log.sessions) {
            std::fprintf(
                stderr,
                "window bench: the main window did not open with every session (%u rows of %llu, %zu boxes shown)\n",
                start.rows, static_cast<unsigned long long>(log.sessions), boxes.boxes.size());
            return 1;
        }
        std::printf("  start %d: the main window served events after %.0f ms\n", i + 1, start.seconds * 1000);
        slowest = std::max(slowest, start.seconds);
    }
    std::printf(
        "  window usable on 500 MiB: %6.0f ms, slowest of %d starts (%u rows, %.0f MiB; target < %.0f ms: %s)\n",
        slowest * 1000, kStarts, static_cast<unsigned>(log.sessions), static_cast<double>(log.size) / (1 << 20),
        kTargetSeconds * 1000, Verdict(slowest, kTargetSeconds));
    return 0;
}
