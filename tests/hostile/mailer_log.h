// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mailer log text for the hostile-input tests: lines as the Argus mailer writes them, whole
// sessions with the record each must give, and the scan and details read as the program runs
// them (the same calls, without windows).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/read_only_file.h"
#include "core/records.h"
#include "tests/support/log_files.h"

namespace mibrox::hostile {

inline constexpr std::string_view kToday = "22-Dec-2026";
DayNumber TodayNumber();

using testing::LogLine;

// One incoming EMSI session of number `n` (its address is 2:5020/<n>, its start time
// 10:00:00 plus n seconds, within the day): the log lines and the record it must give.
struct MailerSession {
    std::vector<std::string> lines;
    std::string text() const;
    std::string address;
    std::string sysop;
    ClockValue time = 0;
    Hundredths sessionTime = 0;
    std::uint32_t send = 0;
    std::uint32_t reseved = 0;
    std::string status;
};
MailerSession IncomingSession(int n, std::string_view date = kToday);

// A log line that no rule reads, to fill space.
std::string NoiseLine(std::string_view date = kToday);

// Checks that `record` is the record of `session`; empty when it is, else what differs.
std::string DifferenceFrom(const SessionRecord& record, const MailerSession& session);

// The scan of one line's log as the program runs it: the checked opening without the
// missing-file warning, the start-position search, one line consumed, all portions (in
// stretches of 64 KiB on four threads), the file closed. Sessions are appended to `sessions`; warnings and stops go to
// the current operator.
void ScanLogFile(const std::string& path, SessionList& sessions, std::uint32_t viewDays = 0);

// The details read of one session as the details window does it: the checked opening with the
// missing-file warning, `count` lines from `position`; the lines read (255 columns each).
std::vector<std::string> ReadSessionDetails(const std::string& path, BytePosition position, std::size_t count);

}  // namespace mibrox::hostile
