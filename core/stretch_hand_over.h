// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stretches of a large log, read on further threads while the whole log's scan reads the
// part before them, and their hand-over to that scan in log order. When the scan reaches a
// top-level line at or past a stretch's start, it takes over the sessions of each stretch whose
// scan took that line as a top-level line too, goes on at the stretch's stop position, and
// reads the first stretch that did not itself.

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "core/log_stretch_scan.h"
#include "core/read_only_file.h"
#include "core/recognizer.h"
#include "core/records.h"
#include "core/scan_settings.h"

namespace mibrox {

// No stretch left to hand over.
inline constexpr BytePosition kNoStretch = std::numeric_limits<BytePosition>::max();

class StretchHandOver {
public:
    // Stretches of `file`, read with `settings`, of a log that had `sizeAtStart` bytes when the
    // scan began.
    StretchHandOver(ReadOnlyFile& file, const ScanSettings& settings, ByteCount sizeAtStart);
    ~StretchHandOver();
    StretchHandOver(const StretchHandOver&) = delete;
    StretchHandOver& operator=(const StretchHandOver&) = delete;

    // Cuts the log from `from` (a line start) on into stretches, when it is large enough for
    // more than one thread, and starts a thread for each.
    void plan(BytePosition from);
    // Where the next stretch to hand over begins (kNoStretch when none is left).
    BytePosition boundary() const { return boundary_; }

    enum class Outcome {
        Waiting,  // a stretch had not finished in time: hand over at `position` again later
        ReadOn,   // read on here from `position`
        LogEnd,   // the log ended at `position` in a stretch taken over
    };
    struct Result {
        Outcome outcome;
        BytePosition position;
    };
    // Hands over at the top-level line at `position` (at or past the boundary), waiting up to
    // `waitMilliseconds` for each stretch (without limit when negative). The sessions taken
    // over are appended to the context's list, with the speeds that depended on the handshake
    // time before them worked out again; the context's handshake time and `lastTopLevel` are
    // carried on.
    Result handOver(BytePosition position, int waitMilliseconds, RecognizerContext& context,
                    ScanResumePoint& lastTopLevel);
    // Stops every stretch: all stop flags are set before any thread is waited for.
    void stop();

private:
    void takeOver(LogStretchScan& stretch, BytePosition position, RecognizerContext& context,
                  ScanResumePoint& lastTopLevel) const;
    // The first line start at or after `position` within a search limit; 0 when none.
    BytePosition lineStartAtOrAfter(BytePosition position);

    ReadOnlyFile& file_;
    ScanSettings settings_;
    ByteCount sizeAtStart_;
    std::vector<std::unique_ptr<LogStretchScan>> stretches_;
    std::size_t next_ = 0;                // the first stretch not yet handed over or read by the scan
    BytePosition boundary_ = kNoStretch;  // where that stretch begins
};

}  // namespace mibrox
