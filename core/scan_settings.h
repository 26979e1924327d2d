// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a log's scan is told (the days limit, the line, its reads and threads) and where a
// later scan of the grown log goes on; shared by the scan and the stretches it reads on
// further threads.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/log_line_reader.h"
#include "core/records.h"

namespace mibrox {

struct ScanSettings {
    std::uint32_t viewDays = 0;  // 0 = the whole log
    DayNumber today = 0;
    FixedText<80> lineName;                 // becomes SES:LINE
    std::size_t blockSize = kLogBlockSize;  // bytes per sequential read
    // Threads that read stretches of a large log at the same time as the caller: 0 = one per
    // processor (at most 8 in all), 1 = the caller alone.
    unsigned threads = 0;
    // The smallest stretch worth a thread of its own.
    ByteCount stretchBytes = ByteCount{16} << 20;
    // Milliseconds on a monotonic clock, for the portions' time limit; empty: the steady clock.
    std::function<std::int64_t()> clockMilliseconds;
    // Whether the sessions' files are kept (set by LogScan when it is given a store for them).
    bool keepFiles = false;
};

// Where a later scan of the same, grown log goes on: the last top-level line this scan
// examined, with the handshake time in force before it. Reading from there again gives what
// reading the whole log would: the lines before it were complete and are not read again; the
// session that line began (and its last lines) may still have been being written, so it is
// read anew and replaces the one found this time.
struct ScanResumePoint {
    BytePosition position = 0;  // 0: no line was taken, read the whole log
    ClockValue handshakeTime = 0;
    BytePosition handshakeLine = 0;
};

}  // namespace mibrox
