// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log_scan.h"

#include <algorithm>
#include <chrono>

#include "common/file_warnings.h"
#include "core/log_stretch_scan.h"
#include "core/recognizer.h"
#include "core/start_position.h"
#include "core/stretch_hand_over.h"

namespace mibrox {
namespace {

// Reading a few hundred lines takes some microseconds: often enough for Cancel, rarely enough
// for the clock to cost nothing.
constexpr int kLinesPerClockLook = 256;

ScanSettings WithFiles(ScanSettings settings, const SessionFiles* files) {
    settings.keepFiles = files != nullptr;
    return settings;
}

}  // namespace

// The reading of the log by the calling thread, line by line; the stretches read on further
// threads are handed over to it when it reaches them.
struct LogScan::Impl {
    Impl(ReadOnlyFile& f, const ScanSettings& s, SessionList& sessions, SessionFiles* files)
        : file(f),
          settings(WithFiles(s, files)),
          fileSize(f.size()),
          reading(f, settings, fileSize, sessions, files),
          stretches(f, settings, fileSize) {
        // The stretches' handles share the hint: each reads its part from start to end.
        file.adviseSequentialReading();
    }

    std::int64_t now() const {
        if (settings.clockMilliseconds) return settings.clockMilliseconds();
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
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
        stretches.stop();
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

    // Milliseconds a hand-over may wait for a stretch: what is left of the portion, or without
    // limit when the portion has none.
    int waitMilliseconds() const {
        if (portionDeadline < 0) return -1;
        return static_cast<int>(std::max<std::int64_t>(0, portionDeadline - now()));
    }

    // The top-level line at `position` lies at or past the next stretch's start: hands over
    // there and reads on. False when the scan completed or has to wait for a stretch.
    bool handOver(BytePosition position) {
        handOverAt = 0;
        const StretchHandOver::Result handed = stretches.handOver(position, waitMilliseconds(), context, lastTopLevel);
        switch (handed.outcome) {
            case StretchHandOver::Outcome::Waiting:
                // Stretches taken over before the wait are not read again: wait past them.
                if (handed.position != position) takenOverUpTo = handed.position;
                handOverAt = handed.position;
                return false;
            case StretchHandOver::Outcome::LogEnd:
                takenOverUpTo = handed.position;
                complete();
                return false;
            case StretchHandOver::Outcome::ReadOn: break;
        }
        seek(handed.position);
        return nextTopLevelLine();
    }

    // The current line is about to be examined as a top-level line.
    void noteTopLevelLine() { lastTopLevel = {reader.linePosition(), context.handshakeTime, context.handshakeLine}; }

    // Makes the next top-level line current; false when the scan completed or has to wait.
    bool nextTopLevelLine() {
        if (handOverAt != 0) return handOver(handOverAt);
        if (!reader.readNextLine()) {
            complete();
            return false;
        }
        if (reader.linePosition() >= stretches.boundary()) return handOver(reader.linePosition());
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

    BytePosition seekStart = 1;      // where reading began
    ByteCount deliveredBefore = 0;   // bytes before the reader's last seek
    BytePosition takenOverUpTo = 0;  // after a take-over: the position read up to (0: none)
    StretchHandOver stretches;
    BytePosition handOverAt = 0;        // a hand-over waiting for its stretch (0: none)
    std::int64_t portionDeadline = -1;  // clock time the running portion ends (-1: no limit)
    // The last top-level line examined; before any, where top-level lines begin (0: nowhere).
    ScanResumePoint lastTopLevel;
};

LogScan::LogScan(ReadOnlyFile& file, const ScanSettings& settings, SessionList& sessions, SessionFiles* files)
    : impl_(std::make_unique<Impl>(file, settings, sessions, files)) {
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
    s.stretches.plan(next);
    return true;
}

void LogScan::resume(const ScanResumePoint& point) {
    Impl& s = *impl_;
    s.seekStart = point.position > 0 ? point.position : 1;
    s.seek(s.seekStart);
    s.context.handshakeTime = point.handshakeTime;
    s.context.handshakeLine = point.handshakeLine;
    s.lastTopLevel = {s.seekStart, point.handshakeTime, point.handshakeLine};
    s.stretches.plan(s.seekStart);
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
    impl_->stretches.stop();
}

LogScan::State LogScan::state() const { return impl_->state; }
int LogScan::percent() const { return impl_->percent; }
ByteCount LogScan::fileSize() const { return impl_->fileSize; }
ByteCount LogScan::bytesRead() const { return impl_->bytesDone(); }
void LogScan::setPercentCallback(std::function<void(int)> callback) { impl_->percentCallback = std::move(callback); }
bool LogScan::readFailed() const { return impl_->readFailed; }
ScanResumePoint LogScan::resumePoint() const { return impl_->lastTopLevel; }

}  // namespace mibrox
