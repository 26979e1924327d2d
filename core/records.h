// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records of the program's lists: sessions, the files of the session being read, and the
// configured lines.

#include <cstdint>

#include "core/calendar.h"
#include "core/fixed_text.h"
#include "core/path_text.h"
#include "core/queue.h"

namespace mibrox {

// Byte positions and sizes are 64-bit: logs that are never rotated pass 4 GiB.
using BytePosition = std::int64_t;  // 1-based position in a file; 0 = none
using ByteCount = std::int64_t;

// One mailer session. Members are ordered for compactness; the logical field order is
// line, date, time, sessionTime, type, protocol, address, sysop, send, reseved, cps, status,
// logCount, logPointer.
struct SessionRecord {
    BytePosition logPointer = 0;  // position of the session's first log line
    ByteCount send = 0;           // bytes sent
    ByteCount reseved = 0;        // bytes received (the stored name is spelled so)
    DayNumber date = 0;           // date of the first log line
    ClockValue time = 0;          // time of the first log line
    Hundredths sessionTime = 0;   // duration
    std::uint32_t cps = 0;        // bytes per second, saturated at 4294967295
    std::uint16_t logCount = 0;   // log lines of the session, saturated at 65535
    FixedText<80> line;           // configured line name
    FixedText<3> type;            // "OUT", "IN" or blank
    FixedText<30> protocol;
    FixedText<20> address;
    FixedText<20> sysop;
    FixedText<5> status;  // flag letters "+-NETR" in place order

    // Field by field; texts compare without their trailing blanks.
    friend bool operator==(const SessionRecord&, const SessionRecord&) = default;
};

struct ReceivedFile {
    FixedText<80> name;  // upper case, without directory
    ByteCount size = 0;
};

struct SentFile {
    FixedText<80> name;  // upper case, without directory
    ByteCount size = 0;
    std::uint8_t part = 0;  // 1 when sending resumed from an offset
};

struct LineRecord {
    FixedText<80> name;
    PathText log;             // the log's path, whole
    bool logTooLong = false;  // the settings file's Log is longer than its field: told, never opened
};

using SessionList = Queue<SessionRecord>;
using ReceivedFileList = Queue<ReceivedFile>;
using SentFileList = Queue<SentFile>;
using LineList = Queue<LineRecord>;

// Ascending by date, then time; equal sessions keep their order.
inline bool SessionEarlier(const SessionRecord& a, const SessionRecord& b) {
    return a.date != b.date ? a.date < b.date : a.time < b.time;
}

}  // namespace mibrox
