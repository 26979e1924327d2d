// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log_stretch_scan.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace mibrox {
namespace {

// Top-level lines between two looks at the stop request.
constexpr int kLinesPerStopLook = 1024;

}  // namespace

// The reader is bound to the file and block size and the recognizer to the list that receives the
// sessions; both are held by reference or fixed at construction, so only the remaining settings
// are copied in below.
ScanReading::ScanReading(ReadOnlyFile& file, const ScanSettings& settings, ByteCount sizeAtStart, SessionList& sessions,
                         SessionFiles* files)
    : reader(file, settings.blockSize), context(sessions) {
    context.files = files;
    context.viewDays = settings.viewDays;
    context.today = settings.today;
    context.lineName = settings.lineName;
    // A session whose end line the mailer is still writing is not complete yet.
    reader.setWholeLinesOnly(true);
    reader.setSteadySize(sizeAtStart);
}

LogStretchScan::LogStretchScan(const ReadOnlyFile& file, const ScanSettings& settings, ByteCount sizeAtStart,
                               BytePosition start, BytePosition end)
    : settings_(settings), sizeAtStart_(sizeAtStart), start_(start), endBound_(end) {
    // The copied settings drop the caller's clock function, so nothing on the stretch's thread can
    // call it.
    settings_.clockMilliseconds = nullptr;
    // A failed open is not reported here; start() finds the handle closed and returns false.
    file_.openSameFileAs(file);
}

// The join has to come before the members go, because run() uses them until its last line. The
// wait lasts until run() next looks at the stop request, or ends by itself.
LogStretchScan::~LogStretchScan() {
    stopRequested_ = true;
    if (thread_.joinable()) thread_.join();
}

bool LogStretchScan::start() {
    if (file_.isOpen()) {
        // The std::thread constructor throws when the system gives no thread. That falls through
        // to the same ending as a missing handle, with end_ still at its initial Failed.
        try {
            thread_ = std::thread([this] { run(); });
            return true;
        } catch (const std::exception&) {
        }
    }
    // Finished without results: the whole log's scan reads this stretch itself.
    std::lock_guard lock(mutex_);
    finished_ = true;
    return false;
}

// run() writes its results before it sets finished_ under the mutex, so after true they can be
// read without a lock. The predicate also covers a scan that finished before the wait began; 0
// milliseconds just tests the flag.
bool LogStretchScan::waitFinished(int milliseconds) {
    std::unique_lock lock(mutex_);
    if (milliseconds < 0) {
        finishedChanged_.wait(lock, [this] { return finished_; });
        return true;
    }
    return finishedChanged_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return finished_; });
}

// Finds the last recorded span starting at or before the position. With a span from 100 to 180,
// position 100 was examined itself and 180 follows the span, so both give true; 140 lies inside
// and gives false.
bool LogStretchScan::tookAsTopLevel(BytePosition position) const {
    if (position < start_ || position >= stop_) return false;
    // The last examination that began before the position.
    const auto after = std::upper_bound(takenIn_.begin(), takenIn_.end(), position,
                                        [](BytePosition p, const auto& span) { return p < span.first; });
    if (after == takenIn_.begin()) return true;
    const auto& last = *std::prev(after);
    return last.first == position || last.second <= position;
}

void LogStretchScan::run() {
    try {
        ScanReading reading(file_, settings_, sizeAtStart_, sessions_, settings_.keepFiles ? &files_ : nullptr);
        LogLineReader& reader = reading.reader;
        RecognizerContext& context = reading.context;
        reader.seek(start_);
        context.speedInputs = &speedInputs_;
        const auto endedAtLogEnd = [&] {
            end_ = reader.readFailed() ? End::Failed : End::LogEnd;
            stop_ = start_ + reader.bytesDelivered();
        };
        for (int linesToLook = kLinesPerStopLook;;) {
            if (!reader.readNextLine()) {
                endedAtLogEnd();
                break;
            }
            const BytePosition line = reader.linePosition();
            // Tested before the examination, so the line at the bound stays unexamined. An
            // examination begun earlier may read past the bound, which puts stop_ beyond
            // endBound_.
            if (line >= endBound_) {
                end_ = End::Boundary;
                stop_ = line;
                break;
            }
            // Noted before ExamineLine, which can change the handshake values in the context.
            lastTopLevel_ = {line, context.handshakeTime, context.handshakeLine};
            ExamineLine(reader, context);
            // The reader has moved on only if the examination took in further lines. Single-line
            // examinations leave no span, and tookAsTopLevel() counts lines outside the spans as
            // top-level.
            if (reader.linePosition() != line)
                takenIn_.emplace_back(line, reader.linePosition() + reader.lineByteCount());
            if (context.logEndedInSession) {
                endedAtLogEnd();
                break;
            }
            if (--linesToLook == 0) {
                linesToLook = kLinesPerStopLook;
                if (stopRequested_.load(std::memory_order_relaxed)) {
                    end_ = End::Failed;
                    break;
                }
            }
        }
        handshakeTime_ = context.handshakeTime;
        handshakeLine_ = context.handshakeLine;
    } catch (const std::exception&) {
        end_ = End::Failed;  // out of memory: the whole log's scan reads this stretch itself
    }
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    finishedChanged_.notify_all();
}

}  // namespace mibrox
