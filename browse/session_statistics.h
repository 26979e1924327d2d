// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures of a session list: totals, per calendar day, per hour of the day, per remote
// address and per mailer line. Counts and byte sums are 64-bit, so no list overflows them.
// Texts stay the log's and the settings' bytes; the windows and the export convert them.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/session_files.h"

namespace mibrox {

// The sums of a group of sessions. Completed and aborted go by the first status letter
// ("+" / "-"); the average speed is that of the completed sessions that moved bytes.
struct SessionTally {
    std::uint64_t sessions = 0;
    std::uint64_t completed = 0;
    std::uint64_t aborted = 0;
    std::uint64_t sent = 0;
    std::uint64_t received = 0;
    std::uint64_t speedSum = 0;       // cps of the completed sessions with bytes
    std::uint64_t speedSessions = 0;  // how many they are

    void add(const SessionRecord& session);
    SessionTally& operator+=(const SessionTally& other);
    // Bytes per second, rounded down; 0 when no completed session moved bytes.
    std::uint64_t averageCps() const;

    friend bool operator==(const SessionTally&, const SessionTally&) = default;
};

struct DayFigures {
    DayNumber day = 0;
    SessionTally tally;
};

// One remote address or one line: `key` is its clipped address or line name.
struct PartyFigures {
    std::string key;
    std::string sysop;  // the sysop name of its latest session that had one
    SessionTally tally;
    DayNumber first = 0;  // its first and last session dates; 0 when none had a date
    DayNumber last = 0;
    std::uint64_t filesReceived = 0;  // the files its sessions received and sent
    std::uint64_t filesSent = 0;
};

inline constexpr int kHoursPerDay = 24;

struct SessionStatistics {
    SessionTally totals;
    DayNumber firstDay = 0;  // first and last session date; 0 when no session has one
    DayNumber lastDay = 0;
    std::vector<DayFigures> datedDays;  // only the days with sessions, ascending
    SessionTally undated;               // sessions without a date
    std::array<SessionTally, kHoursPerDay> hours{};
    SessionTally untimed;             // sessions without a time
    std::vector<PartyFigures> nodes;  // by received bytes (most first), then address
    std::vector<PartyFigures> lines;  // by received bytes (most first), then line name
};

// With `files`, the parties count the files of their sessions found there.
SessionStatistics CollectStatistics(const SessionList& sessions, const LoadedFiles* files = nullptr);

// Every calendar day from firstDay to lastDay, ascending, days without sessions with an empty
// tally. Visited one by one: a log with a stray date centuries away yields many days.
void ForEachCalendarDay(const SessionStatistics& statistics, const std::function<void(const DayFigures&)>& visit);

}  // namespace mibrox
