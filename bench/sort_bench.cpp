// A list of a million sessions sorted by each of its columns, as a click on the column's header
// sorts it (target: under 300 ms for every column). The sessions are a year of three lines
// with a few thousand nodes, Latin and Cyrillic sysop names among them.

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>

#include "browse/session_columns.h"
#include "browse/session_order.h"
#include "common/code_pages.h"

namespace {

using namespace mibrox;

constexpr std::size_t kSessions = 1'000'000;
constexpr double kTargetSeconds = 0.3;

const SessionList& MillionSessions() {
    static const SessionList sessions = [] {
        const char* const lines[] = {"Line 1", "Line 2", "IP"};
        const char* const protocols[] = {"Hydra", "ZedZap", "ZModem", "EMSI/Binkp", "DirZap"};
        const char* const statuses[] = {"+", "+M", "+MA", "-", "-M", ""};
        const std::string cyrillic[] = {FromUtf8("Иван Петров", CodePage::Windows1251),
                                        FromUtf8("Ёлкин Пётр", CodePage::Windows1251),
                                        FromUtf8("андрей", CodePage::Windows1251)};
        const DayNumber firstDay = DayFromCivil(2025, 12, 23);
        std::mt19937_64 random(300);
        SessionList list;
        for (std::size_t i = 0; i < kSessions; ++i) {
            list.clearBuffer();
            SessionRecord& s = list.buffer;
            s.line = lines[random() % 3];
            s.date = firstDay + static_cast<DayNumber>(i * 365 / kSessions);
            s.time = static_cast<ClockValue>(1 + i % 8640 * 1000);
            s.sessionTime = static_cast<Hundredths>(random() % 60000);
            s.type = random() % 2 ? "IN" : "OUT";
            s.protocol = protocols[random() % 5];
            s.address = "2:" + std::to_string(5000 + random() % 40) + "/" + std::to_string(random() % 100);
            const std::uint64_t sysop = random() % 3000;
            s.sysop = sysop < 3 ? cyrillic[sysop] : "Sysop " + std::to_string(sysop);
            s.send = static_cast<ByteCount>(random() % 2'000'000);
            s.reseved = static_cast<ByteCount>(random() % 2'000'000);
            s.cps = static_cast<std::uint32_t>(random() % 8000);
            s.status = statuses[random() % 6];
            list.append();
        }
        return list;
    }();
    return sessions;
}

void BM_SortAMillionRowsByAColumn(benchmark::State& state) {
    const SessionList& sessions = MillionSessions();
    const ColumnSort sort{static_cast<int>(state.range(0)),
                          state.range(1) == 0 ? SortDirection::Ascending : SortDirection::Descending};
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const RowOrder rows = SortedRows(sessions, sort);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(rows.data());
    }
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
