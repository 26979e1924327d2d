// The list of every line's sessions, amended look by look as two followed logs grow, must be
// the list a fresh start shows: each line scanned in turn and all sorted by date and time.

#include "browse/followed_sessions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "browse/session_locate.h"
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

std::string Generated(loggen::LineKind kind, std::uint64_t seed) {
    loggen::Options o;
    o.seed = seed;
    o.kind = kind;
    o.endDate = {2001, 3, 12};
    o.days = 1;
    std::ostringstream out;
    loggen::GenerateLog(o, out);
    return out.str();
}

ScanSettings Settings(const LineRecord& line) {
    ScanSettings settings;
    settings.today = kToday;
    settings.lineName = line.name;
    settings.threads = 1;
    return settings;
}

std::vector<std::string> Described(const SessionList& sessions) {
    std::vector<std::string> rows;
    for (const SessionRecord& s : sessions.entries()) rows.push_back(DescribeSession(s));
    return rows;
}

// A fresh start: each line's log scanned in turn, then sorted by date and time.
SessionList FreshStart(const LineList& lines, std::vector<LogFollowPoint>* points = nullptr) {
    SessionList sessions;
    for (const LineRecord& line : lines.entries()) {
        ReadOnlyFile file;
        EXPECT_TRUE(file.open(line.log.str()));
        LogScan scan(file, Settings(line), sessions);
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
    SessionList sessions = FreshStart(lines, &points);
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
        ASSERT_EQ(Described(sessions), Described(FreshStart(lines))) << "look " << look;
    }
    EXPECT_GT(sessions.count(), 20u);
}

namespace {

SessionRecord At(const char* line, BytePosition pointer, DayNumber date, ClockValue time) {
    SessionRecord s;
    s.line = line;
    s.logPointer = pointer;
    s.date = date;
    s.time = time;
    return s;
}

}  // namespace

TEST(SessionLocate, TheSameSessionElseTheNearestByDateAndTime) {
    const DayNumber day = DayFromCivil(2001, 3, 12);
    const ClockValue ten = ClockFromTime(10, 0, 0);
    SessionList sessions;
    for (const SessionRecord& s : {At("Line 1", 100, day, ten), At("Line 2", 50, day, ten),
                                   At("Line 1", 300, day, ten + 6000), At("Line 1", 500, day + 1, ten)}) {
        sessions.buffer = s;
        sessions.append();
    }
    struct Case {
        const char* what;
        SessionRecord session;
        std::size_t row;
    };
    const std::vector<Case> cases = {
        {"the same session", At("Line 2", 50, day, ten), 2},
        {"same moment, other line", At("Line 1", 100, day, ten), 1},
        {"gone, nearer the later one", At("Line 1", 200, day, ten + 4000), 3},
        {"gone, nearer the earlier one", At("Line 1", 200, day, ten + 2000), 2},
        {"before the first", At("Line 1", 1, day - 5, ten), 1},
        {"after the last", At("Line 1", 900, day + 9, ten), 4},
    };
    for (const Case& c : cases) EXPECT_EQ(LocateSession(sessions, KeyOf(c.session)), c.row) << c.what;
    EXPECT_EQ(LocateSession(SessionList{}, KeyOf(cases[0].session)), 0u);
}
