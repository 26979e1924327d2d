#include "log_scan.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "file_warnings.h"
#include "recognizer.h"

namespace mibrox {
namespace {

// Reading a few hundred lines takes some microseconds: often enough for Cancel, rarely enough
// for the clock to cost nothing.
constexpr int kLinesPerClockLook = 256;

}  // namespace

struct LogScan::Impl {
    Impl(ReadOnlyFile& f, const ScanSettings& s, SessionList& sessions)
        : file(f), settings(s), reader(f, s.blockSize), context(sessions), fileSize(f.size()) {
        context.viewDays = s.viewDays;
        context.today = s.today;
        context.lineName = s.lineName;
        // A session whose end line the mailer is still writing is not complete yet.
        reader.setWholeLinesOnly(true);
    }

    // Age in days of the line that begins at `position`; a missing line counts as undated.
    std::int64_t ageAt(BytePosition position) {
        char line[kLogLineWidth];
        if (!ReadLogLineAt(file, position, line)) std::memset(line, ' ', sizeof line);
        return std::int64_t{settings.today} - logline::LineDate({line, sizeof line});
    }

    // Position of the last line feed at or before `position`; 0 when there is none (or the
    // file cannot be read).
    BytePosition lineFeedAtOrBefore(BytePosition position) {
        char chunk[1024];
        while (position >= 1) {
            const BytePosition first = std::max<BytePosition>(1, position - BytePosition{sizeof chunk} + 1);
            const std::size_t wanted = static_cast<std::size_t>(position - first + 1);
            const std::ptrdiff_t got = file.readAt(first, chunk, wanted);
            if (got < 0) return 0;
            for (std::ptrdiff_t i = std::min<std::ptrdiff_t>(got, static_cast<std::ptrdiff_t>(wanted)) - 1; i >= 0; --i)
                if (chunk[i] == '\n') return first + i;
            position = first - 1;
        }
        return 0;
    }

    std::int64_t now() const {
        if (settings.clockMilliseconds) return settings.clockMilliseconds();
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void countProgress() {
        if (percent >= 100 || reader.bytesDelivered() < nextPercentAt) return;
        const ByteCount read = reader.bytesDelivered();
        percent = fileSize > 0 ? static_cast<int>(std::min<ByteCount>(100, read * 100 / fileSize)) : 100;
        // The first byte count that gives the next whole percentage.
        nextPercentAt = (static_cast<ByteCount>(percent + 1) * fileSize + 99) / 100;
        if (percentCallback) percentCallback(percent);
    }

    void complete() {
        countProgress();
        if (reader.readFailed()) {
            readFailed = true;
            ShowFileWarning(35, "log", file.lastError());
        }
        state = State::Completed;
    }

    ReadOnlyFile& file;
    ScanSettings settings;
    LogLineReader reader;
    RecognizerContext context;
    ByteCount fileSize;
    State state = State::Reading;
    int percent = 0;
    ByteCount nextPercentAt = 1;
    bool readFailed = false;
    std::function<void(int)> percentCallback;
};

LogScan::LogScan(ReadOnlyFile& file, const ScanSettings& settings, SessionList& sessions)
    : impl_(std::make_unique<Impl>(file, settings, sessions)) {
    impl_->nextPercentAt = std::max<ByteCount>(1, (impl_->fileSize + 99) / 100);
}

LogScan::~LogScan() = default;

BytePosition LogScan::findStartPosition() {
    Impl& s = *impl_;
    const std::int64_t limit = s.settings.viewDays;
    if (limit == 0 || s.fileSize == 0) return 0;
    if (s.ageAt(1) <= limit + 1) return 0;

    // Bisection over byte positions for a line `limit` days old. Each step moves lo up or hi
    // down to a new line start, so the search ends; it also ends at the first line and when a
    // probe lands in the line found the step before.
    BytePosition hi = s.fileSize;
    BytePosition lo = 1;
    BytePosition probe = (hi + 1) / 2;
    BytePosition previousStart = 0;
    for (;;) {
        const BytePosition lineFeed = s.lineFeedAtOrBefore(probe);
        if (lineFeed == 0) return 1;
        const BytePosition start = lineFeed + 1;
        if (start == previousStart) return start;
        previousStart = start;
        const std::int64_t age = s.ageAt(start);
        if (hi - lo < 300 || age == limit) return start;
        if (age > limit) {
            lo = lineFeed;
            probe = lineFeed + (hi - lineFeed + 1) / 2;
        } else {
            hi = lineFeed;
            probe = lineFeed - (lineFeed - lo) / 2;
        }
    }
}

bool LogScan::begin(BytePosition start) {
    Impl& s = *impl_;
    s.reader.seek(start > 0 ? start : 1);
    if (!s.reader.readNextLine()) {
        if (!s.reader.readFailed()) {
            s.state = State::Cancelled;
            return false;
        }
        s.complete();
        return true;
    }
    s.countProgress();
    return true;
}

LogScan::State LogScan::runPortion(ByteCount budgetBytes, int maxMilliseconds) {
    Impl& s = *impl_;
    const std::int64_t started = s.now();
    // Between top-level lines: whether the time is up, looked at every kLinesPerClockLook lines.
    int linesToLook = kLinesPerClockLook;
    const auto timeIsUp = [&] {
        if (maxMilliseconds <= 0 || --linesToLook > 0) return false;
        linesToLook = kLinesPerClockLook;
        return s.now() - started >= maxMilliseconds;
    };
    while (s.state == State::Reading) {
        const ByteCount batchStart = s.reader.bytesDelivered();
        while (s.reader.bytesDelivered() - batchStart < budgetBytes) {
            if (!s.reader.readNextLine()) {
                s.complete();
                return s.state;
            }
            s.countProgress();
            // Lines that are skipped or end a BBS-user session go on at once, past the budget.
            while (!ExamineLine(s.reader, s.context)) {
                if (timeIsUp()) return s.state;
                if (!s.reader.readNextLine()) {
                    s.complete();
                    return s.state;
                }
                s.countProgress();
            }
            s.countProgress();
            if (s.context.logEndedInSession) {
                s.complete();
                return s.state;
            }
        }
        if (maxMilliseconds <= 0 || s.now() - started >= maxMilliseconds) break;
    }
    return s.state;
}

void LogScan::runToEnd() {
    while (runPortion(ByteCount{1} << 20) == State::Reading) {
    }
}

void LogScan::cancel() {
    if (impl_->state == State::Reading) impl_->state = State::Cancelled;
}

LogScan::State LogScan::state() const { return impl_->state; }
int LogScan::percent() const { return impl_->percent; }
ByteCount LogScan::fileSize() const { return impl_->fileSize; }
ByteCount LogScan::bytesRead() const { return impl_->reader.bytesDelivered(); }
void LogScan::setPercentCallback(std::function<void(int)> callback) { impl_->percentCallback = std::move(callback); }
bool LogScan::readFailed() const { return impl_->readFailed; }

}  // namespace mibrox
