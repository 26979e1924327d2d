// SPDX-License-Identifier: GPL-3.0-or-later
// The files of the sessions kept during the scan: the scan of a log whose sessions move over a
// million files with the files kept against the same scan without them (target: at most 10 %
// slower), and the memory a kept file takes (its entry and its name's bytes).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/generated_log.h"
#include "core/log_scan.h"
#include "core/read_only_file.h"
#include "core/session_files.h"

namespace {

using namespace mibrox;
using namespace mibrox::bench;

constexpr double kMostSlowdown = 1.10;

// The fastest of the runs of each kind: without the files (0) and with them (1).
double fastest[2] = {0, 0};

void BM_ScanKeepingFiles(benchmark::State& state) {
    const bool keep = state.range(0) != 0;
    const GeneratedLog& log = MillionFilesLog();
    ReadOnlyFile file;
    if (!file.open(log.path)) return state.SkipWithError("cannot open the log");
    ScanSettings settings;
    settings.lineName = "Line 1";
    std::size_t files = 0;
    std::size_t fileBytes = 0;
    double best = 0;
    for (auto _ : state) {
        SessionList sessions;
        SessionFiles kept;
        const auto start = std::chrono::steady_clock::now();
        LogScan scan(file, settings, sessions, keep ? &kept : nullptr);
        if (scan.begin(scan.findStartPosition())) scan.runToEnd();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = best == 0 ? seconds : std::min(best, seconds);
        files = kept.count();
        fileBytes = kept.memoryBytes();
    }
    fastest[keep ? 1 : 0] = best;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * log.size);
    if (!keep) return;
    state.counters["files"] = static_cast<double>(files);
    state.counters["bytes_per_file"] = files > 0 ? static_cast<double>(fileBytes) / static_cast<double>(files) : 0;
    if (fastest[0] > 0) {
        const double ratio = best / fastest[0];
        state.counters["time_vs_without"] = ratio;
        char label[96];
        std::snprintf(label, sizeof label, "%.3f of the scan without files (target <= %.2f: %s)", ratio, kMostSlowdown,
                      ratio <= kMostSlowdown ? "met" : "NOT met");
        state.SetLabel(label);
    }
}
BENCHMARK(BM_ScanKeepingFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

}  // namespace
