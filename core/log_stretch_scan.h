// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scan of one stretch of a log on a thread of its own. A large log is cut at line starts
// into stretches; each is scanned as though its first line were a top-level line. The scan of
// the whole log takes a stretch's sessions over once it reaches a line that the stretch's scan
// took as a top-level line too: from there on both read the same lines in the same way. The
// one value a session carries over from the lines before it, the handshake time, is known
// only then, so the speeds that depended on it are worked out again.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/log_line_reader.h"
#include "core/read_only_file.h"
#include "core/recognizer.h"
#include "core/records.h"
#include "core/scan_settings.h"
#include "core/session_files.h"

namespace mibrox {

// A line reader and a recognizer set up with a scan's settings: one reading of a log, by the
// whole log's scan or by a stretch's, so that both read and recognize lines alike.
// `sizeAtStart` is the log's size when the whole log's scan began: text without a line end at
// the log's end is its last line while the log keeps that size.
struct ScanReading {
    ScanReading(ReadOnlyFile& file, const ScanSettings& settings, ByteCount sizeAtStart, SessionList& sessions,
                SessionFiles* files);
    LogLineReader reader;
    RecognizerContext context;
};

class LogStretchScan {
public:
    enum class End {
        Boundary,  // reached a top-level line at or past the stretch's end
        LogEnd,    // the log ended (or a Ctrl-Z, or the log ended inside a session)
        Failed,    // a read failed, or the scan was stopped: its results are not to be used
    };

    // The stretch from `start` (a line start) to `end` of the log that had `sizeAtStart` bytes
    // when the whole log's scan began; reads through its own handle on `file`.
    LogStretchScan(const ReadOnlyFile& file, const ScanSettings& settings, ByteCount sizeAtStart, BytePosition start,
                   BytePosition end);
    ~LogStretchScan();
    LogStretchScan(const LogStretchScan&) = delete;
    LogStretchScan& operator=(const LogStretchScan&) = delete;

    // Starts the thread; false when no second handle or thread could be had (the scan then
    // counts as finished and failed).
    bool start();
    // Asks the thread to stop soon; its results are then not to be used.
    void requestStop() { stopRequested_ = true; }
    // Waits up to `milliseconds` (without limit when negative); true once the scan has finished.
    bool waitFinished(int milliseconds);

    // The results, once finished.
    End end() const { return end_; }
    BytePosition startPosition() const { return start_; }
    // Boundary: the first top-level line at or past the end (read, not examined). Otherwise the
    // position after the last line read.
    BytePosition stopPosition() const { return stop_; }
    // Whether the line that begins at `position` (a line start from the stretch's start on,
    // before the stop position) was a top-level line of this scan, rather than a line that the
    // examination of an earlier line took in.
    bool tookAsTopLevel(BytePosition position) const;
    const SessionList& sessions() const { return sessions_; }
    SessionList& sessions() { return sessions_; }         // for the hand-over, which moves them out
    const SessionFiles& files() const { return files_; }  // kept when the settings keep files
    SessionFiles& files() { return files_; }              // for the hand-over, which moves them out
    const std::vector<SessionSpeedInput>& speedInputs() const { return speedInputs_; }
    ClockValue handshakeTime() const { return handshakeTime_; }
    BytePosition handshakeLine() const { return handshakeLine_; }
    // The last line examined as a top-level line, with the handshake time this scan had before
    // it (position 0: none).
    ScanResumePoint lastTopLevelLine() const { return lastTopLevel_; }

private:
    void run();

    ReadOnlyFile file_;
    ScanSettings settings_;
    ByteCount sizeAtStart_;
    BytePosition start_;
    BytePosition endBound_;
    SessionList sessions_;
    SessionFiles files_;
    std::vector<SessionSpeedInput> speedInputs_;
    // Lines taken in by one examination: from the examined line's start to the end of the last
    // line it took in, in log order.
    std::vector<std::pair<BytePosition, BytePosition>> takenIn_;
    End end_ = End::Failed;
    BytePosition stop_ = 0;
    ClockValue handshakeTime_ = 0;
    BytePosition handshakeLine_ = 0;
    ScanResumePoint lastTopLevel_;

    std::atomic<bool> stopRequested_{false};
    std::mutex mutex_;
    std::condition_variable finishedChanged_;
    bool finished_ = false;
    std::thread thread_;
};

}  // namespace mibrox
