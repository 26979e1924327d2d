// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Following a log that the mailer goes on writing. After a scan, the point where it left off;
// at each later look only what was appended since is read, from the last top-level line that
// scan took on, so that the sessions found are exactly those a scan of the whole grown log
// finds. A log that shrank, was replaced by another file or was rewritten before that point (its
// first bytes or those just before the point differ from what the last look saw) is read whole
// again.

#include <cstdint>
#include <functional>

#include "core/log_scan.h"
#include "core/read_only_file.h"
#include "core/records.h"

namespace mibrox {

// A hash of a run of a log's bytes, to tell that they were written over.
struct LogFingerprint {
    BytePosition first = 1;
    ByteCount bytes = 0;
    std::uint64_t hash = 0;
    bool operator==(const LogFingerprint&) const = default;
};

struct LogFollowPoint {
    ScanResumePoint resume;  // position 0: the log is to be read whole
    FileIdentity identity;
    ByteCount size = 0;  // the log's size when it was last read
    // The log's first bytes and the bytes just before the resume position, to tell a log
    // edited or rewritten in place.
    LogFingerprint head;
    LogFingerprint before;
    // The operator cancelled the scan: the log is not followed until it is loaded again (its
    // whole rest would otherwise be read at the next look).
    bool stopped = false;
};

// The follow point of `file` after `scan` of it; a scan of an empty log, or one that left off
// after a line without a line end, gives a point that reads the whole log again; a cancelled
// scan, a stopped point.
LogFollowPoint FollowPointAfter(const LogScan& scan, ReadOnlyFile& file);

enum class LogChange {
    None,      // the same file at the same size, or a stopped point
    Grown,     // bytes were appended
    Replaced,  // another file, a shorter one, or written over before the point: to be read whole
};

// How the open `file` differs from the log that the point was taken of.
LogChange LookAtLog(ReadOnlyFile& file, const LogFollowPoint& point);

struct LogFollowStep {
    LogChange change = LogChange::None;
    // Grown: the sessions taken before from this position on are replaced by `sessions`.
    // Replaced: all of the line's sessions are.
    BytePosition replaceFrom = 0;
    SessionList sessions;  // in log order
    SessionFiles files;    // their files
    LogFollowPoint next;
};

// Reads what the open `file` gained since `point`, or the whole of it when it was replaced
// (from the days limit's start position, as at start); `change` is what LookAtLog told of the
// two, so a caller that looked already does not read the log's fingerprints again. With `read`,
// the scan is read through it once it has begun (under a progress window, which may cancel
// it), else to its end here.
LogFollowStep FollowLog(ReadOnlyFile& file, const ScanSettings& settings, const LogFollowPoint& point, LogChange change,
                        const std::function<void(LogScan& scan)>& read = {});
// The same after looking at the log.
LogFollowStep FollowLog(ReadOnlyFile& file, const ScanSettings& settings, const LogFollowPoint& point);

}  // namespace mibrox
