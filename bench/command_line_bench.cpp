// SPDX-License-Identifier: GPL-3.0-or-later
// 10^5 logs on the command line that cannot be opened: the export, which tells each on its
// error stream, and the window's check, which tells them in one box. Both leave the unopenable
// logs out in one pass (target: under 1 s for the 10^5, in line with 10^4).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/export_sessions.h"
#include "browse/line_loading.h"
#include "config/command_line.h"
#include "config/startup.h"

namespace {

using namespace mibrox;

// Names of missing logs in a folder that exists (each one "File Not Found").
std::vector<std::string> MissingLogs(std::size_t count) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    std::vector<std::string> arguments;
    arguments.reserve(count + 1);
    arguments.push_back("--ini=" + (folder / "mibrox-bench-no-settings.ini").string());
    for (std::size_t i = 0; i < count; ++i)
        arguments.push_back((folder / ("mibrox-bench-missing-" + std::to_string(i) + ".LOG")).string());
    return arguments;
}

void Report(benchmark::State& state, double seconds) {
    const double perRun = seconds / static_cast<double>(state.iterations());
    state.counters["files"] = static_cast<double>(state.range(0));
    state.counters["us_per_file"] = perRun * 1e6 / static_cast<double>(state.range(0));
    if (state.range(0) >= 100000) state.SetLabel(perRun < 1.0 ? "target < 1 s: met" : "target < 1 s: NOT met");
}

void BM_ExportOfUnopenableLogs(benchmark::State& state) {
    const ProgramOptions options = ParseProgramOptions(MissingLogs(static_cast<std::size_t>(state.range(0))));
    std::FILE* nowhere = std::fopen("/dev/null", "w");
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(RunExport(options, nowhere, nowhere, false));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::fclose(nowhere);
    Report(state, seconds);
}
BENCHMARK(BM_ExportOfUnopenableLogs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WindowCheckOfUnopenableLogs(benchmark::State& state) {
    const ProgramOptions options = ParseProgramOptions(MissingLogs(static_cast<std::size_t>(state.range(0))));
    double seconds = 0;
    std::size_t told = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        LoadCommandLineLines(options.logFiles);
        UnopenableLogs unopenable;
        CheckAllLines([&unopenable](const std::string& text) { unopenable.add(text); });
        benchmark::DoNotOptimize(unopenable.text());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        told = unopenable.count();
    }
    Report(state, seconds);
    state.counters["told"] = static_cast<double>(told);
}
BENCHMARK(BM_WindowCheckOfUnopenableLogs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
