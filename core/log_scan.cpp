#include "core/log_scan.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "common/file_warnings.h"
#include "core/log_stretch_scan.h"
#include "core/recognizer.h"
#include "core/start_position.h"

namespace mibrox {
namespace {

// Reading a few hundred lines takes some microseconds: often enough for Cancel, rarely enough
// for the clock to cost nothing.
constexpr int kLinesPerClockLook = 256;
constexpr unsigned kMostThreads = 8;
constexpr BytePosition kNoBoundary = std::numeric_limits<BytePosition>::max();
// How far from its planned place a stretch may begin: a log without line ends there is not
// searched to its end.
constexpr ByteCount kLineStartSearch = ByteCount{1} << 20;

}  // namespace

struct LogScan::Impl {
    Impl(ReadOnlyFile& f, const ScanSettings& s, SessionList& sessions)
        : file(f), settings(s), fileSize(f.size()), reading(f, s, fileSize, sessions) {}

    std::int64_t now() const {
        if (settings.clockMilliseconds) return settings.clockMilliseconds();
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void countProgress() {
        const ByteCount read = bytesDone();
        if (percent >= 100 || read < nextPercentAt) return;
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
        stretches.clear();
    }

    // Bytes of the lines read since the start position, as one reading line by line counts them.
    ByteCount bytesDone() const {
        if (takenOverUpTo != 0) return takenOverUpTo - seekStart;
        return deliveredBefore + reader.bytesDelivered();
    }

    void seek(BytePosition position) {
        reader.seek(position);
        deliveredBefore = position - seekStart;
        takenOverUpTo = 0;
    }

    // The first line start at or after `position` within kLineStartSearch bytes; 0 when there
    // is none (or on a read error).
    BytePosition lineStartAtOrAfter(BytePosition position) {
        char chunk[4096];
        for (BytePosition at = position - 1; at < position - 1 + kLineStartSearch;) {
            const std::ptrdiff_t got = file.readAt(at, chunk, sizeof chunk);
            if (got <= 0) return 0;
            if (const void* lf = std::memchr(chunk, '\n', static_cast<std::size_t>(got)))
                return at + (static_cast<const char*>(lf) - chunk) + 1;
            at += got;
        }
        return 0;
    }

    // Cuts the rest of a large log, from `from` on, into stretches for further threads.
    void planStretches(BytePosition from) {
        const unsigned threads = settings.threads != 0
                                     ? settings.threads
                                     : std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
        const ByteCount rest = fileSize - (from - 1);
        if (threads < 2 || settings.stretchBytes <= 0 || rest < 2 * settings.stretchBytes) return;
        const ByteCount count = std::min<ByteCount>(threads, rest / settings.stretchBytes);
        std::vector<BytePosition> starts;
        for (ByteCount i = 1; i < count; ++i) {
            const BytePosition at = lineStartAtOrAfter(from + rest * i / count);
            if (at == 0 || at > fileSize) continue;
            if (at > (starts.empty() ? from : starts.back())) starts.push_back(at);
        }
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const BytePosition end = i + 1 < starts.size() ? starts[i + 1] : kNoBoundary;
            stretches.push_back(std::make_unique<LogStretchScan>(file, settings, fileSize, starts[i], end));
            stretches.back()->start();
        }
        if (!stretches.empty()) boundary = stretches.front()->startPosition();
    }

    // Milliseconds a hand-over may wait for a stretch: what is left of the portion, or without
    // limit when the portion has none.
    int waitMilliseconds() const {
        if (portionDeadline < 0) return -1;
        return static_cast<int>(std::max<std::int64_t>(0, portionDeadline - now()));
    }

    // Appends the sessions of `stretch` from `position` on, with the speeds that depended on
    // the handshake time before it worked out again, and carries its handshake time on.
    void takeOver(const LogStretchScan& stretch, BytePosition position) {
        // The stretch's last top-level line, with the handshake time before it as this scan knows it.
        ScanResumePoint last = stretch.lastTopLevelLine();
        if (last.handshakeLine < position) {
            last.handshakeTime = context.handshakeTime;
            last.handshakeLine = context.handshakeLine;
        }
        if (last.position >= position) lastTopLevel = last;
        const SessionList& taken = stretch.sessions();
        const std::vector<SessionSpeedInput>& speeds = stretch.speedInputs();
        SessionList& output = context.sessions;
        std::size_t first = 0;
        while (first < taken.count() && taken.entry(first + 1).logPointer < position) ++first;
        auto speed = std::lower_bound(speeds.begin(), speeds.end(), first,
                                      [](const SessionSpeedInput& s, std::size_t i) { return s.session < i; });
        for (std::size_t i = first; i < taken.count(); ++i) {
            output.buffer = taken.entry(i + 1);
            if (speed != speeds.end() && speed->session == i) {
                if (speed->handshakeLine < position)
                    output.buffer.cps = SessionSpeed(speed->total, speed->end, context.handshakeTime);
                ++speed;
            }
            output.append();
        }
        if (stretch.handshakeLine() >= position) {
            context.handshakeTime = stretch.handshakeTime();
            context.handshakeLine = stretch.handshakeLine();
        }
    }

    // The top-level line at `position` lies at or past the boundary: takes over the stretches
    // whose scans took it (and then their stop positions) as top-level lines, and reads the
    // first one that did not here. False when the scan completed or has to wait for a stretch.
    bool handOver(BytePosition position) {
        handOverAt = 0;
        while (nextStretch < stretches.size()) {
            if (!stretches[nextStretch]->waitFinished(waitMilliseconds())) {
                handOverAt = position;
                return false;
            }
            // Each stretch is looked at once; its sessions are let go of as soon as possible.
            const std::unique_ptr<LogStretchScan> stretch = std::move(stretches[nextStretch++]);
            const LogStretchScan::End end = stretch->end();
            // A stretch that ends before the position was read here already.
            if (end != LogStretchScan::End::Failed && position >= stretch->stopPosition()) continue;
            if (end == LogStretchScan::End::Failed || !stretch->tookAsTopLevel(position)) break;
            takeOver(*stretch, position);
            position = stretch->stopPosition();
            takenOverUpTo = position;
            if (end == LogStretchScan::End::LogEnd) {
                complete();
                return false;
            }
        }
        boundary = nextStretch < stretches.size() ? stretches[nextStretch]->startPosition() : kNoBoundary;
        seek(position);
        return nextTopLevelLine();
    }

    // The current line is about to be examined as a top-level line.
    void noteTopLevelLine() {
        lastTopLevel = {reader.linePosition(), context.handshakeTime, context.handshakeLine};
    }

    // Makes the next top-level line current; false when the scan completed or has to wait.
    bool nextTopLevelLine() {
        if (handOverAt != 0) return handOver(handOverAt);
        if (!reader.readNextLine()) {
            complete();
            return false;
        }
        if (reader.linePosition() >= boundary) return handOver(reader.linePosition());
        return true;
    }

    ReadOnlyFile& file;
    ScanSettings settings;
    ByteCount fileSize;  // when the scan began
    ScanReading reading;
    LogLineReader& reader = reading.reader;
    RecognizerContext& context = reading.context;
    State state = State::Reading;
    int percent = 0;
    ByteCount nextPercentAt = 1;
    bool readFailed = false;
    std::function<void(int)> percentCallback;

    BytePosition seekStart = 1;     // where reading began
    ByteCount deliveredBefore = 0;  // bytes before the reader's last seek
    BytePosition takenOverUpTo = 0;  // after a take-over: the position read up to (0: none)
    std::vector<std::unique_ptr<LogStretchScan>> stretches;
    std::size_t nextStretch = 0;      // the first stretch not yet taken over or read here
    BytePosition boundary = kNoBoundary;  // where that stretch begins
    BytePosition handOverAt = 0;     // a hand-over waiting for its stretch (0: none)
    std::int64_t portionDeadline = -1;  // clock time the running portion ends (-1: no limit)
    // The last top-level line examined; before any, where top-level lines begin (0: nowhere).
    ScanResumePoint lastTopLevel;
};

LogScan::LogScan(ReadOnlyFile& file, const ScanSettings& settings, SessionList& sessions)
    : impl_(std::make_unique<Impl>(file, settings, sessions)) {
    impl_->nextPercentAt = std::max<ByteCount>(1, (impl_->fileSize + 99) / 100);
}

LogScan::~LogScan() = default;

BytePosition LogScan::findStartPosition() {
    return FindStartPosition(impl_->file, impl_->fileSize, impl_->settings.viewDays, impl_->settings.today);
}

bool LogScan::begin(BytePosition start) {
    Impl& s = *impl_;
    s.seekStart = start > 0 ? start : 1;
    s.seek(s.seekStart);
    if (!s.reader.readNextLine()) {
        if (!s.reader.readFailed()) {
            s.state = State::Cancelled;
            return false;
        }
        s.complete();
        return true;
    }
    s.countProgress();
    const BytePosition next = s.reader.linePosition() + s.reader.lineByteCount();
    s.lastTopLevel = {next, 0, 0};
    s.planStretches(next);
    return true;
}

void LogScan::resume(const ScanResumePoint& point) {
    Impl& s = *impl_;
    s.seekStart = point.position > 0 ? point.position : 1;
    s.seek(s.seekStart);
    s.context.handshakeTime = point.handshakeTime;
    s.context.handshakeLine = point.handshakeLine;
    s.lastTopLevel = {s.seekStart, point.handshakeTime, point.handshakeLine};
    s.planStretches(s.seekStart);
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
    s.portionDeadline = maxMilliseconds > 0 ? started + maxMilliseconds : -1;
    while (s.state == State::Reading) {
        const ByteCount batchStart = s.bytesDone();
        while (s.bytesDone() - batchStart < budgetBytes) {
            if (!s.nextTopLevelLine()) return s.state;
            s.countProgress();
            s.noteTopLevelLine();
            // Lines that are skipped or end a BBS-user session go on at once, past the budget.
            while (!ExamineLine(s.reader, s.context)) {
                if (timeIsUp()) return s.state;
                if (!s.nextTopLevelLine()) return s.state;
                s.countProgress();
                s.noteTopLevelLine();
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
    if (impl_->state != State::Reading) return;
    impl_->state = State::Cancelled;
    impl_->stretches.clear();
}

LogScan::State LogScan::state() const { return impl_->state; }
int LogScan::percent() const { return impl_->percent; }
ByteCount LogScan::fileSize() const { return impl_->fileSize; }
ByteCount LogScan::bytesRead() const { return impl_->bytesDone(); }
void LogScan::setPercentCallback(std::function<void(int)> callback) { impl_->percentCallback = std::move(callback); }
bool LogScan::readFailed() const { return impl_->readFailed; }
ScanResumePoint LogScan::resumePoint() const { return impl_->lastTopLevel; }

}  // namespace mibrox
