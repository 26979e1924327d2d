// SPDX-License-Identifier: GPL-3.0-or-later
// Throughput of the session scan (as the program runs it, and on one thread) and of the line
// reader alone against a line count with memchr over the same bytes, the bytes a /D=7 scan
// reads before the last week of a 1 GiB log, the reads and the time of a /D=7 scan past a 1 GiB
// NUL run against a whole scan, the memory per session, the scan of a log just dropped from the
// page cache against a plain read() of it, and the time a Cancel takes. The logs are generated
// once into the build tree and reused while their recipe is the same.
// MIBROX_BENCH_SKIP_1GIB=1 leaves out the 1 GiB logs (the year takes about 10 s to generate).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/export_sessions.h"
#include "bench/generated_log.h"
#include "browse/row_search.h"
#include "browse/session_row_text.h"
#include "browse/session_statistics.h"
#include "browse/text_find.h"
#include "browse/text_index.h"
#include "config/command_line.h"
#include "core/log_scan.h"
#include "core/read_only_file.h"
#include "core/usable_processors.h"
#include "tools/loggen_lib.h"

namespace {

using namespace mibrox;
using namespace mibrox::bench;

const GeneratedLog& YearLog() {
    static const GeneratedLog log = [] {
        loggen::Options o;
        o.seed = 365;
        o.kind = loggen::LineKind::Ip;
        o.days = 365;
        o.targetBytes = 1ull << 30;
        o.cyrillic = {CodePage::Windows1251, CodePage::Cp866};
        o.logPath = "D:\\ARGUS\\LOG\\IP.LOG";
        return EnsureLog("year-1GiB.log", o);
    }();
    return log;
}

// Figures for the summary printed after the runs.
struct Figures {
    double baselineBytesPerSecond = 0;
    double scanBytesPerSecond = 0;
    double oneThreadBytesPerSecond = 0;
    double readerBytesPerSecond = 0;
    double bytesPerSession = 0;
    std::uint64_t sessions = 0;
    std::uint64_t expectedSessions = 0;
    double readBeforeLastWeek = -1;
    ByteCount lastWeekBytes = 0;
    // A NUL run of 1 GiB before the last week: the reads of the /D=7 start search, and the
    // time of the whole scan with /D=7 and with /D=0.
    long long nulRunSearchReads = -1;
    double nulRunLastWeekSeconds = 0;
    double nulRunWholeSeconds = 0;
    // The find of a million rows: the slowest search, and the index it looks in.
    double findSearchSeconds = 0;
    double findIndexSeconds = 0;
    double findIndexBytesPerSession = 0;
} figures;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A figure of the process's reads so far, all its threads together: "rchar:" the bytes read
// through read(2)/pread(2), "syscr:" the calls.
long long ProcessReadFigure(const char* wanted) {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == wanted) return value;
    return -1;
}

long long BytesReadByProcess() { return ProcessReadFigure("rchar:"); }
long long ReadCallsOfProcess() { return ProcessReadFigure("syscr:"); }

// Settings for a scan of the whole log as the line named `name`.
ScanSettings LineSettings(const char* name) {
    ScanSettings settings;
    settings.lineName = name;
    return settings;
}

// The scan of the open log as the program runs it: from the start position of the settings'
// days limit to the end.
void ScanToEnd(ReadOnlyFile& file, const ScanSettings& settings, SessionList& sessions) {
    LogScan scan(file, settings, sessions);
    if (scan.begin(scan.findStartPosition())) scan.runToEnd();
}

// Heap bytes in use, large blocks (which the allocator maps separately) included.
std::size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void BM_LineCountBaseline(benchmark::State& state) {
    const GeneratedLog& log = RealisticLog();
    ReadOnlyFile file;
    if (!file.open(log.path)) return state.SkipWithError("cannot open the log");
    std::vector<char> block(std::size_t{1} << 20);
    std::uint64_t lines = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        lines = 0;
        BytePosition position = 1;
        for (;;) {
            const std::ptrdiff_t got = file.readAt(position, block.data(), block.size());
            if (got <= 0) break;
            const char* p = block.data();
            const char* end = p + got;
            while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))))) {
                ++lines;
                ++p;
            }
            position += got;
        }
        benchmark::DoNotOptimize(lines);
        seconds += Seconds(std::chrono::steady_clock::now() - start);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * log.size);
    state.counters["lines"] = static_cast<double>(lines);
    figures.baselineBytesPerSecond = static_cast<double>(log.size) * static_cast<double>(state.iterations()) / seconds;
}

// The line reader alone over the same bytes on one thread, every line made current and its text
// looked at: what the recognition of the one-thread scan comes on top of.
void BM_LineReaderAlone(benchmark::State& state) {
    const GeneratedLog& log = RealisticLog();
    ReadOnlyFile file;
    if (!file.open(log.path)) return state.SkipWithError("cannot open the log");
    LogLineReader reader(file);
    std::uint64_t lines = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        lines = 0;
        std::size_t widths = 0;
        reader.seek(1);
        while (reader.readNextLine()) {
            ++lines;
            widths += reader.text().width;
        }
        benchmark::DoNotOptimize(widths);
        seconds += Seconds(std::chrono::steady_clock::now() - start);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * log.size);
    state.counters["lines"] = static_cast<double>(lines);
    figures.readerBytesPerSecond = static_cast<double>(log.size) * static_cast<double>(state.iterations()) / seconds;
}

// The scan as the program runs it (state.range(0) == 0: stretches on every processor), or
// on the caller's thread alone (1).
void BM_FullScan(benchmark::State& state) {
    const GeneratedLog& log = RealisticLog();
    const bool oneThread = state.range(0) == 1;
    double seconds = 0;
    for (auto _ : state) {
        ReadOnlyFile file;
        if (!file.open(log.path)) return state.SkipWithError("cannot open the log");
        const std::size_t heapBefore = HeapInUse();
        const auto start = std::chrono::steady_clock::now();
        SessionList sessions;
        ScanSettings settings = LineSettings("Line 1");
        if (oneThread) settings.threads = 1;
        ScanToEnd(file, settings, sessions);
        seconds += Seconds(std::chrono::steady_clock::now() - start);
        // What the sessions keep once the scan is gone.
        const std::size_t heapAfter = HeapInUse();
        figures.sessions = sessions.count();
        figures.bytesPerSession =
            sessions.count() ? static_cast<double>(heapAfter - heapBefore) / static_cast<double>(sessions.count()) : 0;
    }
    figures.expectedSessions = log.sessions;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * log.size);
    state.counters["sessions"] = static_cast<double>(figures.sessions);
    state.counters["heap_bytes_per_session"] = figures.bytesPerSession;
    const double bytesPerSecond = static_cast<double>(log.size) * static_cast<double>(state.iterations()) / seconds;
    (oneThread ? figures.oneThreadBytesPerSecond : figures.scanBytesPerSecond) = bytesPerSecond;
}

void BM_ScanLastWeekOf1GiB(benchmark::State& state) {
    const GeneratedLog& log = YearLog();
    for (auto _ : state) {
        ReadOnlyFile file;
        if (!file.open(log.path)) return state.SkipWithError("cannot open the log");
        SessionList sessions;
        const long long readBefore = BytesReadByProcess();
        ScanSettings settings = LineSettings("IP");
        settings.viewDays = kViewDays;
        settings.today = log.lastDay;
        ScanToEnd(file, settings, sessions);
        const long long read = BytesReadByProcess() - readBefore;
        figures.lastWeekBytes = log.size - static_cast<ByteCount>(log.lastWeekStart) + 1;
        figures.readBeforeLastWeek = static_cast<double>(read - figures.lastWeekBytes);
        state.counters["sessions"] = static_cast<double>(sessions.count());
    }
    state.counters["read_before_last_week_KiB"] = figures.readBeforeLastWeek / 1024;
    state.counters["last_week_MiB"] = static_cast<double>(figures.lastWeekBytes) / (1 << 20);
}

// Five weeks of an IP line with a 1 GiB run of NUL bytes before the last week (a crash left the
// mailer's preallocated log unwritten there). The run is a hole in a sparse file: its bytes
// cost no disk, only the reading.
const GeneratedLog& NulRunLog() {
    static const GeneratedLog log = [] {
        loggen::Options o;
        o.seed = 7;
        o.kind = loggen::LineKind::Ip;
        o.days = 35;
        o.targetBytes = std::uint64_t{16} << 20;
        const GeneratedLog weeks = EnsureLog("five-weeks.log", o);
        GeneratedLog withRun = weeks;
        withRun.path = DataPath("five-weeks-nul-run.log");
        constexpr ByteCount kRun = ByteCount{1} << 30;
        withRun.size = weeks.size + kRun;
        withRun.lastWeekStart = weeks.lastWeekStart + static_cast<std::uint64_t>(kRun);
        struct stat existing {};
        if (stat(withRun.path.c_str(), &existing) == 0 && existing.st_size == withRun.size) return withRun;
        std::ifstream in(weeks.path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t before = static_cast<std::size_t>(weeks.lastWeekStart - 1);
        const int out = ::open(withRun.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool written =
            out >= 0 && ::write(out, bytes.data(), before) == static_cast<ssize_t>(before) &&
            ::lseek(out, kRun, SEEK_CUR) >= 0 &&
            ::write(out, bytes.data() + before, bytes.size() - before) == static_cast<ssize_t>(bytes.size() - before);
        if (out >= 0) ::close(out);
        if (!written) withRun.path.clear();
        return withRun;
    }();
    return log;
}

// The NUL run's /D=7 scan against its /D=0 scan, timed alternately (target: within 2x), and the
// reads of the start search (target: a few hundred at most).
void BM_NulRunBeforeLastWeek(benchmark::State& state) {
    const GeneratedLog& log = NulRunLog();
    if (log.path.empty()) return state.SkipWithError("cannot write the log");
    double lastWeekSeconds = 0;
    double wholeSeconds = 0;
    for (auto _ : state) {
        for (const std::uint32_t days : {std::uint32_t{kViewDays}, std::uint32_t{0}}) {
            ReadOnlyFile file;
            if (!file.open(log.path)) return state.SkipWithError("cannot open the log");
            ScanSettings settings = LineSettings("IP");
            settings.viewDays = days;
            settings.today = log.lastDay;
            SessionList sessions;
            const auto start = std::chrono::steady_clock::now();
            LogScan scan(file, settings, sessions);
            const long long callsBefore = ReadCallsOfProcess();
            const BytePosition from = scan.findStartPosition();
            if (days != 0) figures.nulRunSearchReads = ReadCallsOfProcess() - callsBefore;
            if (scan.begin(from)) scan.runToEnd();
            (days != 0 ? lastWeekSeconds : wholeSeconds) += Seconds(std::chrono::steady_clock::now() - start);
            benchmark::DoNotOptimize(sessions.count());
        }
    }
    const double runs = static_cast<double>(state.iterations());
    figures.nulRunLastWeekSeconds = lastWeekSeconds / runs;
    figures.nulRunWholeSeconds = wholeSeconds / runs;
    state.counters["search_reads"] = static_cast<double>(figures.nulRunSearchReads);
    state.counters["D7_ms"] = figures.nulRunLastWeekSeconds * 1000;
    state.counters["D0_ms"] = figures.nulRunWholeSeconds * 1000;
}

void PrintNulRunFigures() {
    if (figures.nulRunSearchReads < 0 || figures.nulRunWholeSeconds <= 0) return;
    const double ratio = figures.nulRunLastWeekSeconds / figures.nulRunWholeSeconds;
    std::printf("  /D=%d, 1 GiB NUL run:   %8lld reads to find the start (target <= 500: %s)\n", kViewDays,
                figures.nulRunSearchReads, figures.nulRunSearchReads <= 500 ? "met" : "NOT met");
    std::printf("  /D=%d against /D=0:     %8.1f ms, %.1f ms: %.2f of it (target <= 2.00: %s)\n", kViewDays,
                figures.nulRunLastWeekSeconds * 1000, figures.nulRunWholeSeconds * 1000, ratio,
                ratio <= 2.0 ? "met" : "NOT met");
}

// A million sessions of a busy year on three lines, from two thousand nodes, as the statistics
// window and the export's tables add them up (target: under half a second).
const SessionList& MillionSessions() {
    static const SessionList sessions = [] {
        constexpr std::size_t kSessions = 1'000'000;
        const char* const lines[] = {"Line 1", "Line 2", "IP"};
        const char* const statuses[] = {"+", "+M", "+MA", "-", "-M", ""};
        const DayNumber firstDay = DayFromCivil(2025, 12, 23);
        std::mt19937_64 random(1000000);
        SessionList list;
        for (std::size_t i = 0; i < kSessions; ++i) {
            list.clearBuffer();
            list.buffer.line = lines[random() % 3];
            list.buffer.date = firstDay + static_cast<DayNumber>(i * 365 / kSessions);
            list.buffer.time = static_cast<ClockValue>(random() % kDayHundredths) + 1;
            list.buffer.address = "2:" + std::to_string(5000 + random() % 40) + "/" + std::to_string(random() % 50);
            list.buffer.sysop = "Sysop " + std::to_string(random() % 2000);
            list.buffer.send = static_cast<std::uint32_t>(random() % 2'000'000);
            list.buffer.reseved = static_cast<std::uint32_t>(random() % 2'000'000);
            list.buffer.cps = static_cast<std::uint16_t>(random() % 8000);
            list.buffer.status = statuses[random() % 6];
            list.append();
        }
        return list;
    }();
    return sessions;
}

void BM_StatisticsOfAMillionSessions(benchmark::State& state) {
    const SessionList& sessions = MillionSessions();
    double seconds = 0;
    std::size_t nodes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const SessionStatistics statistics = CollectStatistics(sessions);
        seconds += Seconds(std::chrono::steady_clock::now() - start);
        nodes = statistics.nodes.size();
        benchmark::DoNotOptimize(statistics.totals.received);
    }
    const double perRun = seconds / static_cast<double>(state.iterations());
    state.counters["sessions"] = static_cast<double>(sessions.count());
    state.counters["nodes"] = static_cast<double>(nodes);
    state.SetLabel(perRun < 0.5 ? "target < 0.5 s: met" : "target < 0.5 s: NOT met");
}
BENCHMARK(BM_StatisticsOfAMillionSessions)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

// The find bar's search of a million rows, on the texts the list shows: the index of their
// folded texts built once (the bar builds it in slices when it opens), then each search one pass
// over it and the matching rows taken in the order shown (target: under 100 ms a search at the
// slowest; the memory the search needs, its index above all, less than a session already takes).
void BM_FindInAMillionRows(benchmark::State& state) {
    const SessionList& sessions = MillionSessions();
    const ListTexts texts{
        [&] { return sessions.count(); },
        [&](std::size_t item, std::string& out) { AppendShownRowText(out, sessions.entry(item + 1)); },
        [](std::size_t row) { return row; },
    };
    const auto buildStart = std::chrono::steady_clock::now();
    TextIndex index;
    std::string row;
    for (std::size_t item = 0; item < texts.count(); ++item) {
        row.clear();
        texts.append(item, row);
        index.add(row);
    }
    index.shrinkToFit();
    figures.findIndexSeconds = Seconds(std::chrono::steady_clock::now() - buildStart);
    // Nowhere, in a few rows, in many rows, and in every row.
    const char* const needles[] = {"Нет такого узла", "sysop 1234", "2:5020/4", "-"};
    std::vector<char> found;
    std::vector<std::size_t> matching;
    std::size_t matches = 0;
    for (auto _ : state) {
        for (const char* needle : needles) {
            const auto start = std::chrono::steady_clock::now();
            const TextFinder finder(needle);
            found.assign(index.size(), 0);
            index.mark(finder.folded(), 0, index.size(), found);
            matching.clear();
            for (std::size_t r = 0; r < sessions.count(); ++r)
                if (found[texts.itemOfRow(r)]) matching.push_back(r);
            const std::optional<FoundRow> next = FindRow(matching, 0, true, false);
            benchmark::DoNotOptimize(next);
            figures.findSearchSeconds =
                std::max(figures.findSearchSeconds, Seconds(std::chrono::steady_clock::now() - start));
            matches += matching.size();
        }
    }
    // The index, a mark per session and the matching rows of a text every row holds.
    const std::size_t searchBytes = index.bytes() + found.capacity() + matching.capacity() * sizeof(std::size_t);
    figures.findIndexBytesPerSession = static_cast<double>(searchBytes) / static_cast<double>(sessions.count());
    state.counters["rows"] = static_cast<double>(sessions.count());
    state.counters["matches"] = static_cast<double>(matches) / static_cast<double>(state.iterations());
    state.SetLabel(figures.findSearchSeconds < 0.1 ? "target < 100 ms a search: met"
                                                   : "target < 100 ms a search: NOT met");
}
BENCHMARK(BM_FindInAMillionRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void PrintFindFigures() {
    if (figures.findIndexSeconds == 0) return;
    // The heap a session takes as the scan measured it; the record alone when that did not run.
    const double perSession =
        figures.bytesPerSession > 0 ? figures.bytesPerSession : static_cast<double>(sizeof(SessionRecord));
    std::printf("  find in 10^6 rows:     %8.1f ms a search at the slowest (target < 100 ms: %s)\n",
                figures.findSearchSeconds * 1000, figures.findSearchSeconds < 0.1 ? "met" : "NOT met");
    std::printf(
        "  its memory:            %8.0f bytes per session, the index built in %.0f ms (target: less than "
        "the %.0f bytes a session takes: %s)\n",
        figures.findIndexBytesPerSession, figures.findIndexSeconds * 1000, perSession,
        figures.findIndexBytesPerSession < perSession ? "met" : "NOT met");
}

// The headless export of the realistic log to /dev/null against the scan alone, each run on the
// threads the program uses. The two are timed alternately in the same iterations, so that both
// meet the same machine load.
struct ExportFigures {
    double exportSeconds = 0;  // per run
    double scanSeconds = 0;
} exportFigures;

void BM_ExportToDevNull(benchmark::State& state) {
    const GeneratedLog& log = RealisticLog();
    const ProgramOptions options =
        ParseProgramOptions({"--export=tsv", "--ini=" + OneLineSettingsFile("export-bench.ini", log)});
    std::FILE* out = std::fopen("/dev/null", "wb");
    std::FILE* err = std::fopen("/dev/null", "wb");
    if (!out || !err) return state.SkipWithError("cannot open /dev/null");
    double exportSeconds = 0;
    double scanSeconds = 0;
    for (auto _ : state) {
        {
            const auto start = std::chrono::steady_clock::now();
            ReadOnlyFile file;
            if (!file.open(log.path)) return state.SkipWithError("cannot open the log");
            SessionList sessions;
            ScanToEnd(file, LineSettings("Line 1"), sessions);
            benchmark::DoNotOptimize(sessions.count());
            scanSeconds += Seconds(std::chrono::steady_clock::now() - start);
        }
        const auto start = std::chrono::steady_clock::now();
        if (RunExport(options, out, err, false) != 0) return state.SkipWithError("the export failed");
        exportSeconds += Seconds(std::chrono::steady_clock::now() - start);
    }
    std::fclose(out);
    std::fclose(err);
    const double runs = static_cast<double>(state.iterations());
    exportFigures = {exportSeconds / runs, scanSeconds / runs};
    state.counters["export_ms"] = exportFigures.exportSeconds * 1000;
    state.counters["scan_ms"] = exportFigures.scanSeconds * 1000;
    state.counters["export_per_scan"] = exportFigures.exportSeconds / exportFigures.scanSeconds;
}
BENCHMARK(BM_ExportToDevNull)->Unit(benchmark::kMillisecond)->Iterations(5);

void PrintExportFigures() {
    if (exportFigures.scanSeconds <= 0) return;
    const double ratio = exportFigures.exportSeconds / exportFigures.scanSeconds;
    std::printf("  export to /dev/null:   %8.1f ms, the scan alone %.1f ms: %.2f of it (target <= 1.50: %s)\n",
                exportFigures.exportSeconds * 1000, exportFigures.scanSeconds * 1000, ratio,
                ratio <= 1.5 ? "met" : "NOT met");
}

BENCHMARK(BM_LineCountBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_LineReaderAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_FullScan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// Cold disk: the scan of a log just dropped from the page cache against a plain sequential
// read() of the same dropped file, and the time a Cancel takes to stop a 1 GiB scan.
struct ColdAndCancelFigures {
    double coldReadBytesPerSecond = 0;
    double coldScanBytesPerSecond = 0;
    double residentAfterEviction = -1;  // share of the log's pages still cached after the drop
    double slowestCancelMilliseconds = -1;
} coldAndCancel;

// Drops the file's pages from the page cache.
bool EvictFromPageCache(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool dropped = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(fd);
    return dropped;
}

// Share of the file's pages in the page cache.
double ResidentShare(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    double share = -1;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        const std::size_t size = static_cast<std::size_t>(st.st_size);
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
            std::vector<unsigned char> resident((size + page - 1) / page);
            if (::mincore(map, size, resident.data()) == 0) {
                std::size_t in = 0;
                for (const unsigned char r : resident) in += r & 1;
                share = static_cast<double>(in) / static_cast<double>(resident.size());
            }
            ::munmap(map, size);
        }
    }
    ::close(fd);
    return share;
}

// Reads the whole file with read(2) in blocks of 1 MiB; the bytes read.
ByteCount ReadSequentially(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    std::vector<char> block(std::size_t{1} << 20);
    ByteCount total = 0;
    for (ssize_t got; (got = ::read(fd, block.data(), block.size())) > 0;) total += got;
    ::close(fd);
    return total;
}

// Each round drops the log from the cache before the read and before the scan; the best of
// each is kept, so that other work on the machine disturbs the ratio less.
void BM_ColdDisk(benchmark::State& state) {
    const GeneratedLog& log = RealisticLog();
    for (auto _ : state) {
        if (!EvictFromPageCache(log.path)) return state.SkipWithError("cannot drop the log from the page cache");
        coldAndCancel.residentAfterEviction = ResidentShare(log.path);
        auto start = std::chrono::steady_clock::now();
        if (ReadSequentially(log.path) != log.size) return state.SkipWithError("cannot read the log");
        coldAndCancel.coldReadBytesPerSecond =
            std::max(coldAndCancel.coldReadBytesPerSecond,
                     static_cast<double>(log.size) / Seconds(std::chrono::steady_clock::now() - start));

        EvictFromPageCache(log.path);
        start = std::chrono::steady_clock::now();
        ReadOnlyFile file;
        if (!file.open(log.path)) return state.SkipWithError("cannot open the log");
        SessionList sessions;
        ScanToEnd(file, LineSettings("Line 1"), sessions);
        coldAndCancel.coldScanBytesPerSecond =
            std::max(coldAndCancel.coldScanBytesPerSecond,
                     static_cast<double>(log.size) / Seconds(std::chrono::steady_clock::now() - start));
        state.counters["sessions"] = static_cast<double>(sessions.count());
    }
    state.counters["cold_read_MiB/s"] = coldAndCancel.coldReadBytesPerSecond / (1 << 20);
    state.counters["cold_scan_MiB/s"] = coldAndCancel.coldScanBytesPerSecond / (1 << 20);
}
BENCHMARK(BM_ColdDisk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Cancel of the 1 GiB scan as the program runs it, a few portions in (the stretches busy on
// every processor): the time cancel() takes until every thread has stopped.
void BM_CancelOf1GiBScan(benchmark::State& state) {
    const GeneratedLog& log = YearLog();
    for (auto _ : state) {
        for (const int portions : {1, 5, 20}) {
            ReadOnlyFile file;
            if (!file.open(log.path)) return state.SkipWithError("cannot open the log");
            SessionList sessions;
            LogScan scan(file, LineSettings("IP"), sessions);
            if (!scan.begin(scan.findStartPosition())) return state.SkipWithError("the log has no line");
            for (int i = 0; i < portions; ++i) scan.runPortion(1000, 20);
            const auto start = std::chrono::steady_clock::now();
            scan.cancel();
            const double milliseconds = Seconds(std::chrono::steady_clock::now() - start) * 1000;
            coldAndCancel.slowestCancelMilliseconds = std::max(coldAndCancel.slowestCancelMilliseconds, milliseconds);
        }
    }
    state.counters["slowest_cancel_ms"] = coldAndCancel.slowestCancelMilliseconds;
}

void PrintColdDiskAndCancelFigures() {
    if (coldAndCancel.coldReadBytesPerSecond > 0 && coldAndCancel.coldScanBytesPerSecond > 0) {
        const double ratio = coldAndCancel.coldScanBytesPerSecond / coldAndCancel.coldReadBytesPerSecond;
        std::printf("  cold disk read():      %8.0f MiB/s (%.0f %% of the log still cached after the drop)\n",
                    coldAndCancel.coldReadBytesPerSecond / (1 << 20), coldAndCancel.residentAfterEviction * 100);
        std::printf("  cold disk scan:        %8.0f MiB/s, %.2f of read() (target >= 0.90: %s)\n",
                    coldAndCancel.coldScanBytesPerSecond / (1 << 20), ratio, ratio >= 0.9 ? "met" : "NOT met");
    }
    if (coldAndCancel.slowestCancelMilliseconds >= 0) {
        std::printf("  cancel of 1 GiB scan:  %8.1f ms at the slowest (target <= 50 ms: %s)\n",
                    coldAndCancel.slowestCancelMilliseconds,
                    coldAndCancel.slowestCancelMilliseconds <= 50 ? "met" : "NOT met");
    }
}

// The scan with threads = 1 against the one-thread memchr line count of the same bytes.
void PrintOneThreadFigures() {
    if (figures.oneThreadBytesPerSecond <= 0) return;
    const double ratio = figures.oneThreadBytesPerSecond / figures.baselineBytesPerSecond;
    std::printf("  on one thread:         %8.0f MiB/s, %.2f of the baseline (target >= 0.50: %s)\n",
                figures.oneThreadBytesPerSecond / (1 << 20), ratio, ratio >= 0.5 ? "met" : "NOT met");
    if (figures.readerBytesPerSecond > 0) {
        std::printf("  line reader alone:     %8.0f MiB/s, %.2f of the baseline (one thread, no recognition)\n",
                    figures.readerBytesPerSecond / (1 << 20),
                    figures.readerBytesPerSecond / figures.baselineBytesPerSecond);
    }
    std::printf("  processors:            %8u on the machine, %u usable here\n", std::thread::hardware_concurrency(),
                UsableProcessors());
}

void PrintSummary() {
    const double mib = 1 << 20;
    std::printf("\nSummary\n");
    if (figures.baselineBytesPerSecond > 0 && figures.scanBytesPerSecond > 0) {
        const double ratio = figures.scanBytesPerSecond / figures.baselineBytesPerSecond;
        std::printf("  line count (memchr):   %8.0f MiB/s\n", figures.baselineBytesPerSecond / mib);
        std::printf("  full scan to sessions: %8.0f MiB/s  (%llu sessions; the generator wrote %llu)\n",
                    figures.scanBytesPerSecond / mib, static_cast<unsigned long long>(figures.sessions),
                    static_cast<unsigned long long>(figures.expectedSessions));
        std::printf("  scan / baseline:       %8.2f   (target >= 0.50: %s)\n", ratio, ratio >= 0.5 ? "met" : "NOT met");
        PrintOneThreadFigures();
        std::printf("  memory per session:    %8.0f bytes on the heap, record %zu bytes (target < 300: %s)\n",
                    figures.bytesPerSession, sizeof(SessionRecord), figures.bytesPerSession < 300 ? "met" : "NOT met");
    }
    PrintColdDiskAndCancelFigures();
    PrintExportFigures();
    if (figures.readBeforeLastWeek >= 0) {
        std::printf("  /D=%d on 1 GiB:         %8.1f KiB read before the last week (%.1f MiB), target < 2 MiB: %s\n",
                    kViewDays, figures.readBeforeLastWeek / 1024, static_cast<double>(figures.lastWeekBytes) / mib,
                    figures.readBeforeLastWeek < 2 * mib ? "met" : "NOT met");
    } else {
        std::printf("  /D=%d on 1 GiB:         skipped (MIBROX_BENCH_SKIP_1GIB)\n", kViewDays);
    }
    PrintNulRunFigures();
    PrintFindFigures();
}

}  // namespace

int main(int argc, char** argv) {
    const char* skip = std::getenv("MIBROX_BENCH_SKIP_1GIB");
    const bool with1GiB = !(skip && *skip && std::strcmp(skip, "0") != 0);
    if (with1GiB) {
        benchmark::RegisterBenchmark("BM_ScanLastWeekOf1GiB", BM_ScanLastWeekOf1GiB)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark("BM_NulRunBeforeLastWeek", BM_NulRunBeforeLastWeek)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
        benchmark::RegisterBenchmark("BM_CancelOf1GiBScan", BM_CancelOf1GiBScan)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Generate before timing anything.
    RealisticLog();
    if (with1GiB) NulRunLog();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
