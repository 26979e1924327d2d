// SPDX-License-Identifier: GPL-3.0-or-later
// The list of every line's sessions, amended look by look as two followed logs grow, must be
// the list a fresh start shows: each line scanned in turn and all sorted by date and time; and
// each line's files must be those a fresh start keeps.

#include "browse/followed_sessions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/log_follow.h"
#include "core/log_scan.h"
#include "tests/support/log_files.h"
#include "tests/support/session_text.h"
#include "tools/loggen_lib.h"

using namespace mibrox;
using mibrox::testing::DescribeSession;
using mibrox::testing::TempLog;

namespace {

const DayNumber kToday = DayFromCivil(2001, 3, 12);

std::string Generated(loggen::LineKind kind, std::uint64_t seed, int days = 1) {
    loggen::Options o;
    o.seed = seed;
    o.kind = kind;
    o.endDate = {2001, 3, 12};
    o.days = days;
    std::ostringstream out;
    loggen::GenerateLog(o, out);
    return out.str();
}

ScanSettings Settings(const LineRecord& line, DayNumber today = kToday, std::uint32_t viewDays = 0) {
    ScanSettings settings;
    settings.today = today;
    settings.viewDays = viewDays;
    settings.lineName = line.name;
    settings.threads = 1;
    return settings;
}

std::vector<std::string> Described(const SessionList& sessions) {
    std::vector<std::string> rows;
    for (const SessionRecord& s : sessions.entries()) rows.push_back(DescribeSession(s));
    return rows;
}

std::vector<std::string> Described(const SessionFiles& files) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < files.count(); ++i) {
        const SessionFile& f = files.entry(i);
        rows.push_back(std::to_string(f.session()) + " " + std::to_string(f.line()) + " " + std::string(files.name(f)) +
                       " " + std::to_string(f.size) + (f.direction == FileDirection::Sent ? " sent" : " received") +
                       (f.part ? " part" : ""));
    }
    return rows;
}

// A fresh start: each line's log scanned in turn, then sorted by date and time; with `files`,
// each line's files.
SessionList FreshStart(const LineList& lines, std::vector<LogFollowPoint>* points = nullptr,
                       LoadedFiles* files = nullptr, DayNumber today = kToday, std::uint32_t viewDays = 0) {
    SessionList sessions;
    for (const LineRecord& line : lines.entries()) {
        ReadOnlyFile file;
        EXPECT_TRUE(file.open(line.log.str()));
        LogScan scan(file, Settings(line, today, viewDays), sessions, files ? &files->addLine(line.name) : nullptr);
        if (scan.begin(scan.findStartPosition())) scan.runToEnd();
        if (points) points->push_back(FollowPointAfter(scan, file));
    }
    sessions.sort(SessionEarlier);
    return sessions;
}

void Append(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(FollowedSessions, TwoGrowingLogsGiveTheListOfAFreshStart) {
    // Both logs cover the same day, so sessions of the two lines interleave, some at the same
    // second.
    const std::vector<std::string> logs = {Generated(loggen::LineKind::DialUp, 21),
                                           Generated(loggen::LineKind::DialUp, 22)};
    std::vector<std::unique_ptr<TempLog>> temps;
    LineList lines;
    for (std::size_t i = 0; i < logs.size(); ++i) {
        temps.push_back(std::make_unique<TempLog>(""));
        lines.buffer.name = i == 0 ? "Line 1" : "Line 2";
        lines.buffer.log = temps.back()->path();
        lines.append();
    }
    std::mt19937_64 random(7);
    std::vector<std::size_t> written(logs.size(), 0);
    std::vector<LogFollowPoint> points;
    LoadedFiles files;
    SessionList sessions = FreshStart(lines, &points, &files);
    for (int look = 0; look < 200; ++look) {
        const std::size_t i = random() % logs.size();
        const std::size_t cut = std::min(logs[i].size(), written[i] + random() % 2000);
        Append(lines.entry(i + 1).log.str(), std::string_view(logs[i]).substr(written[i], cut - written[i]));
        written[i] = cut;
        ReadOnlyFile file;
        ASSERT_TRUE(file.open(lines.entry(i + 1).log.str()));
        const LogFollowStep step = FollowLog(file, Settings(lines.entry(i + 1)), points[i]);
        points[i] = step.next;
        MergeFollowedSessions(sessions, lines, lines.entry(i + 1).name, step);
        MergeFollowedFiles(files.line(i).files, step);
        LoadedFiles fresh;
        ASSERT_EQ(Described(sessions), Described(FreshStart(lines, nullptr, &fresh))) << "look " << look;
        for (std::size_t l = 0; l < logs.size(); ++l)
            ASSERT_EQ(Described(files.line(l).files), Described(fresh.line(l).files)) << "look " << look;
    }
    EXPECT_GT(sessions.count(), 20u);
    EXPECT_GT(files.fileCount(), sessions.count());
}

TEST(FollowedSessions, SessionsThatAgeOutOfTheDaysLimitAreDroppedWhenTheDayTurns) {
    // Three days of log under a limit of two days: at midnight the older of the two days goes.
    TempLog log(Generated(loggen::LineKind::DialUp, 23, 3));
    LineList lines;
    lines.buffer.name = "Line 1";
    lines.buffer.log = log.path();
    lines.append();
    constexpr std::uint32_t kDays = 2;
    SessionList sessions = FreshStart(lines, nullptr, nullptr, kToday, kDays);
    const std::vector<std::string> before = Described(sessions);
    EXPECT_FALSE(HasAgedSessions(sessions, kDays, kToday));
    DropAgedSessions(sessions, kDays, kToday);
    EXPECT_EQ(Described(sessions), before);
    ASSERT_TRUE(HasAgedSessions(sessions, kDays, kToday + 1));
    DropAgedSessions(sessions, kDays, kToday + 1);
    EXPECT_EQ(Described(sessions), Described(FreshStart(lines, nullptr, nullptr, kToday + 1, kDays)));
    EXPECT_LT(sessions.count(), before.size());
    EXPECT_GT(sessions.count(), 0u);
    // Without a limit nothing ages.
    EXPECT_FALSE(HasAgedSessions(sessions, 0, kToday + 100));
}
