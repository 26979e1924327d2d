// The whole scan of arbitrary bytes as a log, with and without a days limit and a fixed today.
// The first input byte chooses the mode; the rest is the log, held in an in-memory file that
// is opened by its path like a log on disk. The scan must end without a warning, every session
// must start at a "^" line of the log in log order, a days limit must hold, reading in tiny
// blocks, in small portions or in stretches on several threads must give exactly the sessions
// and byte count of one big read, and a line the mailer is still writing at the end must change
// nothing.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/calendar.h"
#include "fuzz/fuzz_check.h"
#include "core/log_scan.h"
#include "core/read_only_file.h"
#include "common/test_operator.h"

namespace {

using namespace mibrox;

const DayNumber kToday = DayFromCivil(2026, 12, 22);

// One in-memory file for the whole run, rewritten for every input.
class MemoryLog {
public:
    MemoryLog() : fd_(memfd_create("mibrox-fuzz-log", 0)) {
        if (fd_ < 0) std::abort();
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    void assign(const std::uint8_t* data, std::size_t size) {
        if (ftruncate(fd_, 0) != 0) std::abort();
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) std::abort();
            done += static_cast<std::size_t>(n);
        }
    }
    const std::string& path() const { return path_; }

private:
    int fd_;
    std::string path_;
};

bool SameSession(const SessionRecord& a, const SessionRecord& b) {
    return a.logPointer == b.logPointer && a.date == b.date && a.time == b.time &&
           a.sessionTime == b.sessionTime && a.send == b.send && a.reseved == b.reseved &&
           a.cps == b.cps && a.logCount == b.logCount && a.line == b.line && a.type == b.type &&
           a.protocol == b.protocol && a.address == b.address && a.sysop == b.sysop &&
           a.status == b.status;
}

struct ScanResult {
    SessionList sessions;
    BytePosition start = 0;
    ByteCount bytesRead = 0;
};

void CheckSame(const ScanResult& a, const ScanResult& b) {
    FUZZ_CHECK(a.start == b.start);
    FUZZ_CHECK(a.bytesRead == b.bytesRead);
    FUZZ_CHECK(a.sessions.count() == b.sessions.count());
    for (std::size_t i = 1; i <= a.sessions.count(); ++i) FUZZ_CHECK(SameSession(a.sessions.entry(i), b.sessions.entry(i)));
}

void Scan(const std::string& path, const ScanSettings& settings, ByteCount budget, ScanResult& result) {
    ReadOnlyFile file;
    FUZZ_CHECK(file.open(path));
    LogScan scan(file, settings, result.sessions);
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
    FUZZ_CHECK(scan.percent() >= 0 && scan.percent() <= 100);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static MemoryLog log;
    static TestOperator op;
    const std::uint8_t mode = data[0];
    const std::uint8_t* bytes = data + 1;
    const std::size_t length = size - 1;
    log.assign(bytes, length);

    ScanSettings settings;
    settings.viewDays = (mode & 1) ? 1 + (mode >> 1) % 8 : 0;
    settings.today = kToday;
    settings.lineName = "Line 1";
    settings.blockSize = 1 << 16;
    settings.threads = 1;

    ScanResult whole;
    Scan(log.path(), settings, 0, whole);

    const SessionList& sessions = whole.sessions;
    BytePosition previous = 0;
    for (std::size_t i = 1; i <= sessions.count(); ++i) {
        const SessionRecord& s = sessions.entry(i);
        FUZZ_CHECK(s.logPointer > previous && s.logPointer > whole.start);
        FUZZ_CHECK(static_cast<std::size_t>(s.logPointer) <= length);
        FUZZ_CHECK(bytes[s.logPointer - 1] == '^');
        FUZZ_CHECK(s.logCount >= 2);
        FUZZ_CHECK(s.line == settings.lineName);
        FUZZ_CHECK(s.sessionTime >= 0 && s.sessionTime < kDayHundredths);
        if (settings.viewDays != 0) FUZZ_CHECK(kToday - s.date < static_cast<std::int64_t>(settings.viewDays));
        previous = s.logPointer;
    }

    // Tiny blocks (line ends split across reads) and small portions give the same sessions.
    static constexpr std::size_t kBlockSizes[] = {1, 2, 3, 7, 64, 255, 256, 4096};
    ScanSettings tiny = settings;
    tiny.blockSize = kBlockSizes[(mode >> 4) % 8];
    ScanResult pieces;
    Scan(log.path(), tiny, 1 + mode % 200, pieces);
    CheckSame(pieces, whole);

    // Stretches of a few bytes each, read on several threads and taken over in log order.
    ScanSettings stretched = settings;
    stretched.threads = 2 + mode % 3;
    stretched.stretchBytes = 1 + (mode >> 3) % 64;
    ScanResult inStretches;
    Scan(log.path(), stretched, 0, inStretches);
    CheckSame(inStretches, whole);

    // Half an end line after the last line end is no line yet: the same sessions.
    const bool endsWithLine = length > 0 && bytes[length - 1] == '\n';
    if (settings.viewDays == 0 && endsWithLine && !std::memchr(bytes, 26, length)) {
        static const std::string kHalfLine = "* 22-Dec-2026 10:00:15 Session completed";
        std::string grown(reinterpret_cast<const char*>(bytes), length);
        grown += kHalfLine;
        log.assign(reinterpret_cast<const std::uint8_t*>(grown.data()), grown.size());
        ScanResult withHalfLine;
        Scan(log.path(), settings, 0, withHalfLine);
        FUZZ_CHECK(withHalfLine.sessions.count() == sessions.count());
        for (std::size_t i = 1; i <= sessions.count(); ++i)
            FUZZ_CHECK(SameSession(withHalfLine.sessions.entry(i), sessions.entry(i)));
    }

    FUZZ_CHECK(op.boxes.empty());
    return 0;
}
