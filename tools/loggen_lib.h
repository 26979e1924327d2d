// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes realistic Argus mailer logs: CR LF lines with the mark, "dd-Mon-yyyy hh:mm:ss" stamp
// and message at the mailer's columns; outgoing and incoming EMSI calls over Hydra and the
// ZModem family, BinkP sessions on an IP line, failed calls, BBS callers, resumed and broken
// transfers, file requests, restarts and idle noise. The same options and seed give the same
// bytes. It also tells what a reader of the log should find in it.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "tools/cyrillic_code_pages.h"

namespace mibrox::loggen {

enum class LineKind { DialUp, Ip };

struct Options {
    std::uint64_t seed = 1;
    CivilDate endDate{2026, 12, 22};  // the log's last day
    int days = 0;                     // days of activity up to endDate; 0 = from targetBytes, else 30
    std::uint64_t targetBytes = 0;    // approximate size; 0 = set by days and density alone
    LineKind kind = LineKind::DialUp;
    // Code pages of the Cyrillic sysop and location names, in the order of their frequency;
    // empty: all names are Latin.
    std::vector<CodePage> cyrillic;
    int minSessions = 20;  // mailer sessions per day (failed calls, BBS callers and noise come on top)
    int maxSessions = 60;
    bool idleNoise = true;                              // "[WZ] pending" lines, RINGs without answer
    std::string logPath = "D:\\ARGUS\\LOG\\LINE1.LOG";  // named by the "Using log file" lines
};

// Where a day's first line begins (1-based byte position).
struct DayStart {
    DayNumber day = 0;
    std::uint64_t position = 0;
};

// What the log holds, as the session scan counts it: one record per connection that opens a
// mailer session (EMSI or an IP connect) and reaches a "Session" or "Using log file" line, and
// one per BBS caller; bytes as the scan adds them up (file sizes less resume offsets).
struct Stats {
    std::uint64_t bytes = 0;
    std::uint64_t lines = 0;
    std::uint64_t sessions = 0;  // all records, BBS callers included
    std::uint64_t bbsSessions = 0;
    std::uint64_t sentBytes = 0;
    std::uint64_t receivedBytes = 0;
    std::vector<DayStart> dayStarts;
};

Stats GenerateLog(const Options& options, std::ostream& out);

// "2026-12-22" -> the date; {0,0,0} when it is not a valid date.
CivilDate ParseIsoDate(const std::string& text);

}  // namespace mibrox::loggen
