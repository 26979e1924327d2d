// SPDX-License-Identifier: GPL-3.0-or-later
// A list of a million sessions sorted by each of its columns, as a click on the column's header
// sorts it (target: under 300 ms for every column).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/million_sessions.h"
#include "browse/session_columns.h"
#include "browse/session_order.h"

namespace {

using namespace mibrox;
using namespace mibrox::bench;

// Each run is one column and direction: SortArguments lists the pairs, and the benchmark body
// turns a pair into a ColumnSort, times SortedRows and puts the verdict in the label.
constexpr double kTargetSeconds = 0.3;

void BM_SortAMillionRowsByAColumn(benchmark::State& state) {
    // Fetched ahead of the loop, so that preparing the list counts in neither timing.
    const SessionList& sessions = MillionSessions();
    const ColumnSort sort{static_cast<int>(state.range(0)),
                          state.range(1) == 0 ? SortDirection::Ascending : SortDirection::Descending};
    // Summed apart from the library's own clock because the label needs the mean; freeing the rows
    // falls outside this sum.
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const RowOrder rows = SortedRows(sessions, sort);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(rows.data());
    }
    // With three iterations taking 0.75 s together this is 0.25 s, which meets the target.
    const double perRun = seconds / static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(sessions.count());
    state.SetLabel(std::string(ColumnOf(sort.column).textName) +
                   (perRun < kTargetSeconds ? ", target < 300 ms: met" : ", target < 300 ms: NOT met"));
}

void SortArguments(benchmark::internal::Benchmark* bench) {
    for (int column = 0; column < kListColumnCount; ++column) bench->Args({column, 0});
    bench->Args({SysopColumn, 1});
    bench->Args({SentColumn, 1});
}
BENCHMARK(BM_SortAMillionRowsByAColumn)
    ->Apply(SortArguments)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
