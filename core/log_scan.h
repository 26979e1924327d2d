// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scan of one line's log, without any window: start-position search for the days limit,
// then portions of lines handed to the recognizer until the log ends. The progress window and
// the headless export drive it. A large log is read in stretches on further threads while the
// caller reads the first one; their sessions are taken over in log order, so the result is
// the same as reading the whole log line by line.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/log_line_reader.h"
#include "core/records.h"
#include "core/scan_settings.h"
#include "core/session_files.h"

namespace mibrox {

class LogScan {
public:
    enum class State { Reading, Completed, Cancelled };

    // `file` is open; sessions are appended to `sessions`, and with `files` their files to it.
    LogScan(ReadOnlyFile& file, const ScanSettings& settings, SessionList& sessions, SessionFiles* files = nullptr);
    ~LogScan();

    // The start position for the days limit (0 = the beginning), found by bisection.
    BytePosition findStartPosition();
    // Positions the reader at `start` and consumes one line unexamined. False when there is
    // no line: the scan is over (cancelled) without the completion text. A read error here
    // shows warning 35 and completes the scan (true is returned, state() is Completed).
    bool begin(BytePosition start);
    // Instead of begin(): goes on where an earlier scan of the same log left off, examining
    // the line at `point.position` as a top-level line.
    void resume(const ScanResumePoint& point);
    // One portion: reads at least `budgetBytes` (unless the log ends) and on to the next yield
    // point. With `maxMilliseconds` above 0 it goes on with further budgets while less than
    // that much time has passed, so that a large log is read at full speed; and it ends once
    // that much time has passed between two top-level lines too (a long run of skipped lines
    // never yields), looking at the clock every few hundred lines.
    State runPortion(ByteCount budgetBytes = 1000, int maxMilliseconds = 0);
    // Runs portions until the end (headless use).
    void runToEnd();
    void cancel();

    State state() const;
    int percent() const;  // share of the file read, 0..100
    ByteCount fileSize() const;
    ByteCount bytesRead() const;
    // Called with the new percentage whenever the whole percentage changes.
    void setPercentCallback(std::function<void(int)> callback);
    // True when a line read failed (warning 35 was shown and the scan completed).
    bool readFailed() const;
    // Once the scan completed: where a scan of the log grown since goes on.
    ScanResumePoint resumePoint() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace mibrox
