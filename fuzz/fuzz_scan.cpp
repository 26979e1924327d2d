// SPDX-License-Identifier: GPL-3.0-or-later
// The whole scan of arbitrary bytes as a log, with and without a days limit and a fixed today.
// The first input byte chooses the days limit, a block size and portions; the rest is the log,
// read through the file layer from memory. The scan must end without a warning, every session
// must start at a "^" line of the log in log order, a days limit must hold, reading in the
// chosen blocks and portions, and (on a share of the inputs) in stretches on several threads,
// must give exactly the sessions, their files and byte count of one big read, and text after the
// last line end must read as a line with a line end. Every file kept belongs to a session, in
// session order, on a line of that session after its first.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/test_operator.h"
#include "core/calendar.h"
#include "core/log_scan.h"
#include "core/read_only_file.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace mibrox;

const DayNumber kToday = DayFromCivil(2026, 12, 22);

bool SameSession(const SessionRecord& a, const SessionRecord& b) {
    return a.logPointer == b.logPointer && a.date == b.date && a.time == b.time && a.sessionTime == b.sessionTime &&
           a.send == b.send && a.reseved == b.reseved && a.cps == b.cps && a.logCount == b.logCount &&
           a.line == b.line && a.type == b.type && a.protocol == b.protocol && a.address == b.address &&
           a.sysop == b.sysop && a.status == b.status;
}

struct ScanResult {
    SessionList sessions;
    SessionFiles files;
    BytePosition start = 0;
    ByteCount bytesRead = 0;
};

void CheckSame(const ScanResult& a, const ScanResult& b) {
    FUZZ_CHECK(a.start == b.start);
    FUZZ_CHECK(a.bytesRead == b.bytesRead);
    FUZZ_CHECK(a.sessions.count() == b.sessions.count());
    for (std::size_t i = 1; i <= a.sessions.count(); ++i)
        FUZZ_CHECK(SameSession(a.sessions.entry(i), b.sessions.entry(i)));
    FUZZ_CHECK(a.files.count() == b.files.count());
    for (std::size_t i = 0; i < a.files.count(); ++i) {
        const SessionFile& f = a.files.entry(i);
        const SessionFile& g = b.files.entry(i);
        FUZZ_CHECK(f.session() == g.session() && f.line() == g.line() && f.size == g.size &&
                   f.direction == g.direction && f.part == g.part && a.files.name(f) == b.files.name(g));
    }
}

// Each file names a session of the list by its position, in the sessions' order, and lies after
// that session's first line.
void CheckFilesBelongToSessions(const ScanResult& result) {
    std::size_t session = 1;
    for (std::size_t i = 0; i < result.files.count(); ++i) {
        const SessionFile& f = result.files.entry(i);
        while (session <= result.sessions.count() && result.sessions.entry(session).logPointer < f.session()) ++session;
        FUZZ_CHECK(session <= result.sessions.count() && result.sessions.entry(session).logPointer == f.session());
        FUZZ_CHECK(f.line() > f.session() && f.size >= 0);
    }
}

void Scan(const std::shared_ptr<const std::string>& log, const ScanSettings& settings, ByteCount budget,
          ScanResult& result) {
    ReadOnlyFile file;
    FUZZ_CHECK(file.openInMemory(log, "LINE1.LOG"));
    LogScan scan(file, settings, result.sessions, &result.files);
    int lastPercent = 0;
    scan.setPercentCallback([&lastPercent](int percent) {
        FUZZ_CHECK(percent >= lastPercent && percent <= 100);
        lastPercent = percent;
    });
    result.start = scan.findStartPosition();
    FUZZ_CHECK(result.start >= 0 && result.start <= scan.fileSize());
    if (scan.begin(result.start)) {
        if (budget == 0) {
            scan.runToEnd();
        } else {
            while (scan.runPortion(budget) == LogScan::State::Reading) {
            }
        }
        FUZZ_CHECK(scan.state() == LogScan::State::Completed);
    } else {
        FUZZ_CHECK(scan.state() == LogScan::State::Cancelled);
        FUZZ_CHECK(result.sessions.count() == 0);
    }
    FUZZ_CHECK(!scan.readFailed());
    result.bytesRead = scan.bytesRead();
    CheckFilesBelongToSessions(result);
    FUZZ_CHECK(scan.percent() >= 0 && scan.percent() <= 100);
}

// Block sizes an input may choose: mostly one read for the whole input (kWholeInput), sometimes
// reads of a few bytes (line ends split across reads).
constexpr std::size_t kWholeInput = 0;
constexpr std::size_t kBlockSizes[] = {kWholeInput, kWholeInput, kWholeInput, 4096, 255, 64, 7, 1};
// Each read costs a call and a pass over the block: an input is read in at most this many
// blocks (so a longer one in blocks of a few bytes rather than single bytes).
constexpr std::size_t kMostReads = 64;

// A block that holds the whole input: one read, and an allocation no larger than the input (a
// fixed large block would cost more in the allocation, its zero fill and its fresh pages than
// the rest of the scan of a short input).
std::size_t WholeInputBlock(std::string_view bytes) { return std::max<std::size_t>(bytes.size(), 1); }

void CheckSessions(const ScanResult& result, std::string_view bytes, const ScanSettings& settings) {
    const SessionList& sessions = result.sessions;
    BytePosition previous = 0;
    for (std::size_t i = 1; i <= sessions.count(); ++i) {
        const SessionRecord& s = sessions.entry(i);
        FUZZ_CHECK(s.logPointer > previous && s.logPointer > result.start);
        FUZZ_CHECK(static_cast<std::size_t>(s.logPointer) <= bytes.size());
        FUZZ_CHECK(bytes[static_cast<std::size_t>(s.logPointer - 1)] == '^');
        FUZZ_CHECK(s.logCount >= 2);
        FUZZ_CHECK(s.line == settings.lineName);
        FUZZ_CHECK(s.sessionTime >= 0 && s.sessionTime < kDayHundredths);
        if (settings.viewDays != 0) FUZZ_CHECK(kToday - s.date < static_cast<std::int64_t>(settings.viewDays));
        previous = s.logPointer;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static TestOperator op;
    const std::uint8_t mode = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto log = std::make_shared<const std::string>(bytes);
    // Which of the costlier comparisons this input gets.
    const std::size_t draw = std::hash<std::string_view>{}(bytes);

    ScanSettings settings;
    settings.viewDays = (mode & 1) ? 1 + (mode >> 1) % 8 : 0;
    settings.today = kToday;
    settings.lineName = "Line 1";
    settings.threads = 1;
    settings.blockSize = kBlockSizes[(mode >> 4) % 8];
    if (settings.blockSize == kWholeInput) settings.blockSize = WholeInputBlock(bytes);
    settings.blockSize = std::max(settings.blockSize, bytes.size() / kMostReads);
    const ByteCount budget = (mode & 0x80) ? 1 + mode % 97 : 0;

    // The reading the input chooses: its block size, in portions or at one go.
    ScanResult chosen;
    Scan(log, settings, budget, chosen);
    CheckSessions(chosen, bytes, settings);

    // The reference reading: one thread, no portions, the whole input in one read.
    ScanSettings reference = settings;
    reference.blockSize = WholeInputBlock(bytes);
    // On one input in four: one big read gives the same sessions.
    if (draw % 4 == 0 && (settings.blockSize != reference.blockSize || budget != 0)) {
        ScanResult whole;
        Scan(log, reference, 0, whole);
        CheckSame(whole, chosen);
    }

    // On one input in 128: stretches of a few bytes each, read on several threads and taken
    // over in log order (starting the threads costs as much as the scans of a dozen inputs).
    if ((draw >> 2) % 128 == 0) {
        ScanSettings stretched = reference;
        stretched.threads = 2 + mode % 3;
        stretched.stretchBytes = 1 + (mode >> 3) % 64;
        ScanResult inStretches;
        Scan(log, stretched, 0, inStretches);
        CheckSame(inStretches, chosen);
    }

    // On one input in four: in a log that keeps its size, text after the last line end is the
    // last line, as it would be with a line end.
    const bool endsWithLine = !bytes.empty() && bytes.back() == '\n';
    if ((draw >> 9) % 4 == 0 && settings.viewDays == 0 && !bytes.empty() && !endsWithLine &&
        bytes.find('\x1A') == std::string_view::npos) {
        const auto ended = std::make_shared<const std::string>(std::string(bytes) + "\r\n");
        ScanSettings whole = reference;
        whole.blockSize = WholeInputBlock(*ended);
        ScanResult withLineEnd;
        Scan(ended, whole, 0, withLineEnd);
        const SessionList& sessions = chosen.sessions;
        FUZZ_CHECK(withLineEnd.sessions.count() == sessions.count());
        for (std::size_t i = 1; i <= sessions.count(); ++i)
            FUZZ_CHECK(SameSession(withLineEnd.sessions.entry(i), sessions.entry(i)));
    }

    FUZZ_CHECK(op.boxes.empty());
    return 0;
}
