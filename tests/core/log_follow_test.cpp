// SPDX-License-Identifier: GPL-3.0-or-later
// Following a growing log must give, after every look, exactly the sessions a scan of the
// whole log as it then stands gives: the log is appended in random cuts (in the middle of a
// line, of a session, right after a line end), now and then shortened or replaced by another
// file, and after each cut the followed list is compared with a fresh scan field by field, with
// and without a days limit.

#include "core/log_follow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/log_scan.h"
#include "tests/support/log_files.h"
#include "tests/support/session_text.h"
#include "tools/loggen_lib.h"

using namespace mibrox;
using mibrox::testing::DescribeSession;
using mibrox::testing::LogLine;
using mibrox::testing::TempLog;

namespace {

const std::string kDate = "12-Mar-2001";
const DayNumber kToday = DayFromCivil(2001, 3, 12);

std::string L(char mark, const char* time, const char* message) { return LogLine(mark, kDate, time, message); }

std::string Generated(loggen::LineKind kind, std::uint64_t seed) {
    loggen::Options o;
    o.seed = seed;
    o.kind = kind;
    o.endDate = {2001, 3, 12};
    o.days = 2;
    o.cyrillic = {CodePage::Windows1251, CodePage::Koi8r};
    std::ostringstream out;
    loggen::GenerateLog(o, out);
    return out.str();
}

// Sessions whose speed comes from an earlier session's handshake time, a BBS caller, a log
// switch and a Ctrl-Z near the end.
std::string Handmade() {
    const auto hydra = [](const char* start, bool handshake, const char* end) {
        std::string s = L('^', start, "CONNECT 33600/ARQ/V34") + L(' ', start, "EMSI data receive") +
                        L('=', start, "   Address : 2:5020/52") + L(':', start, "     SysOp : Ivan Petrov");
        if (handshake) s += L(' ', start, "Handshake time - 3 seconds");
        return s + L(' ', start, "Establishing Hydra transfer protocol") +
               L(' ', start, "Sending 'D:\\FIDO\\OUTBOUND\\000003DE.MO0' (12,874b)") +
               L(' ', start, "3318 CPS, Sent '000003DE.MO0'") + L('*', end, "Session completed successfully");
    };
    std::string log = L(' ', "06:00:00", "[WZ] pending: 0, incomplete: 1");
    log += hydra("07:00:00", true, "07:05:00") + hydra("08:00:00", false, "08:04:00");
    log +=
        L('^', "08:30:00", "CONNECT 2400") + L(' ', "08:30:01", "Starting BBS") + L(' ', "08:50:00", "BBS user left");
    log += hydra("09:00:00", false, "09:01:00") + L('^', "09:30:00", "CONNECT 9600") +
           L(' ', "09:30:01", "EMSI data receive") + L(' ', "09:30:02", "Using log file D:\\LOG\\NEW.LOG");
    log += hydra("10:00:00", true, "10:02:00") + "\x1A" + hydra("11:00:00", true, "11:02:00");
    return log;
}

ScanSettings Settings(unsigned threads, ByteCount stretchBytes, std::uint32_t viewDays = 0) {
    ScanSettings settings;
    settings.today = kToday;
    settings.viewDays = viewDays;
    settings.lineName = "Line 1";
    settings.threads = threads;
    settings.stretchBytes = stretchBytes;
    return settings;
}

std::vector<std::string> Described(const SessionList& sessions) {
    std::vector<std::string> rows;
    for (const SessionRecord& s : sessions.entries()) rows.push_back(DescribeSession(s));
    return rows;
}

// The sessions a fresh start shows for the log at `path`, and the follow point it leaves.
std::vector<std::string> FreshScan(const std::string& path, const ScanSettings& settings,
                                   LogFollowPoint* point = nullptr) {
    ReadOnlyFile file;
    EXPECT_TRUE(file.open(path));
    SessionList sessions;
    LogScan scan(file, settings, sessions);
    if (scan.begin(scan.findStartPosition())) scan.runToEnd();
    if (point != nullptr) *point = FollowPointAfter(scan, file);
    return Described(sessions);
}

// The list a follower keeps: the sessions of the first scan, amended by each look.
struct Follower {
    void look(const std::string& path, const ScanSettings& settings) {
        ReadOnlyFile file;
        ASSERT_TRUE(file.open(path));
        LogFollowStep step = FollowLog(file, settings, point);
        if (step.change == LogChange::Replaced) rows.clear();
        if (step.change == LogChange::Grown) {
            while (!rows.empty() && std::stoll(rows.back()) >= step.replaceFrom) rows.pop_back();
        }
        for (const std::string& row : Described(step.sessions)) rows.push_back(row);
        point = step.next;
        lastChange = step.change;
    }

    LogFollowPoint point;
    std::vector<std::string> rows;
    LogChange lastChange = LogChange::None;
};

void Append(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Rewrite(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Another file takes the log's name (a rotation), holding `bytes`.
void Replace(const std::string& path, std::string_view bytes) {
    const std::string other = path + ".new";
    Rewrite(other, bytes);
    std::error_code error;
    std::filesystem::rename(other, path, error);  // replaces the old file on Windows too
    ASSERT_FALSE(error) << error.message();
}

// Cut positions: random bytes, and now and then the byte right after a line end.
std::vector<std::size_t> Cuts(const std::string& log, std::size_t count, std::mt19937_64& random) {
    std::vector<std::size_t> cuts;
    std::uniform_int_distribution<std::size_t> anywhere(1, log.size());
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = anywhere(random);
        if (i % 4 == 0) {
            const std::size_t lf = log.find('\n', at);
            at = lf == std::string::npos ? log.size() : lf + 1;
        }
        cuts.push_back(at);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(log.size());
    return cuts;
}

struct Case {
    const char* name;
    std::string log;
    std::size_t cuts;
    std::uint32_t viewDays = 0;
};

}  // namespace

TEST(LogFollow, AppendedInRandomCutsGivesWhatAFreshScanGives) {
    const std::vector<Case> cases = {
        {"generated dial-up log", Generated(loggen::LineKind::DialUp, 5), 400},
        {"generated IP log", Generated(loggen::LineKind::Ip, 9), 400},
        {"handmade log", Handmade(), 300},
        // Under a days limit the first scan starts at the limit; the looks go on from there.
        {"generated dial-up log, today only", Generated(loggen::LineKind::DialUp, 6), 200, 1},
    };
    std::mt19937_64 random(18);
    std::size_t looks = 0;
    for (const Case& c : cases) {
        // The first scan reads in stretches on several threads; each look goes on alone.
        const ScanSettings first = Settings(4, 1 << 10, c.viewDays);
        const ScanSettings alone = Settings(1, 0, c.viewDays);
        TempLog log("");
        Follower follower;
        std::size_t written = 0;
        bool started = false;
        for (const std::size_t cut : Cuts(c.log, c.cuts, random)) {
            Append(log.path(), std::string_view(c.log).substr(written, cut - written));
            written = cut;
            if (!started) {
                follower.rows = FreshScan(log.path(), first, &follower.point);
                started = true;
            } else {
                follower.look(log.path(), alone);
                ++looks;
            }
            LogFollowPoint fresh;
            ASSERT_EQ(follower.rows, FreshScan(log.path(), alone, &fresh)) << c.name << ", cut at byte " << cut;
            // A scan in stretches leaves off where one reading line after line does.
            LogFollowPoint inStretches;
            FreshScan(log.path(), first, &inStretches);
            EXPECT_EQ(inStretches.resume.position, fresh.resume.position) << c.name << ", cut at byte " << cut;
            EXPECT_EQ(inStretches.resume.handshakeTime, fresh.resume.handshakeTime)
                << c.name << ", cut at byte " << cut;
        }
        EXPECT_FALSE(follower.rows.empty()) << c.name;
        // The limit left out the older day.
        if (c.viewDays != 0) {
            EXPECT_LT(follower.rows.size(), FreshScan(log.path(), Settings(1, 0)).size()) << c.name;
        }
    }
    EXPECT_GE(looks, 1000u);
}

TEST(LogFollow, AShortenedRewrittenOrReplacedLogIsReadWhole) {
    const std::string log = Generated(loggen::LineKind::DialUp, 3);
    const ScanSettings settings = Settings(1, 0);
    const std::size_t half = log.find('\n', log.size() / 2) + 1;
    struct Step {
        const char* what;
        void (*change)(const std::string& path, const std::string& log, std::size_t half);
    };
    const std::vector<Step> steps = {
        {"shortened", [](const std::string& path, const std::string& log,
                         std::size_t half) { Rewrite(path, std::string_view(log).substr(0, half / 2)); }},
        // Emptied and written anew by the mailer, grown past the old size before the look.
        {"rewritten longer in place", [](const std::string& path, const std::string& log,
                                         std::size_t) { Rewrite(path, Generated(loggen::LineKind::DialUp, 4) + log); }},
        {"replaced by another file", [](const std::string& path, const std::string& log,
                                        std::size_t half) { Replace(path, std::string_view(log).substr(half / 3)); }},
    };
    for (const Step& s : steps) {
        TempLog temp(std::string_view(log).substr(0, half));
        Follower follower;
        follower.rows = FreshScan(temp.path(), settings, &follower.point);
        s.change(temp.path(), log, half);
        follower.look(temp.path(), settings);
        EXPECT_EQ(follower.lastChange, LogChange::Replaced) << s.what;
        EXPECT_EQ(follower.rows, FreshScan(temp.path(), settings)) << s.what;
    }
}

TEST(LogFollow, AnUnchangedLogIsNotRead) {
    TempLog temp(Handmade());
    const ScanSettings settings = Settings(1, 0);
    Follower follower;
    follower.rows = FreshScan(temp.path(), settings, &follower.point);
    const std::vector<std::string> before = follower.rows;
    follower.look(temp.path(), settings);
    EXPECT_EQ(follower.lastChange, LogChange::None);
    EXPECT_EQ(follower.rows, before);
}

TEST(LogFollow, GoesOnFromTheLastTopLevelLineWithItsHandshakeTime) {
    // The second session has no handshake line: its speed comes from the first one's.
    const std::string first = L('^', "07:00:00", "CONNECT 33600") + L(' ', "07:00:00", "EMSI data receive") +
                              L(' ', "07:00:10", "Handshake time - 3 seconds") +
                              L('*', "07:01:00", "Session completed successfully");
    const std::string second = L('^', "08:00:00", "CONNECT 33600") + L(' ', "08:00:00", "EMSI data receive") +
                               L(' ', "08:00:00", "Sending 'C:\\OUT\\A.PKT' (1000b)") +
                               L(' ', "08:00:00", "1000 CPS, Sent 'A.PKT'");
    const std::string end = L('*', "08:01:00", "Session completed successfully");
    const std::string head = L(' ', "06:00:00", "[WZ] pending: 0");
    TempLog temp(head + first + second);
    const ScanSettings settings = Settings(1, 0);
    Follower follower;
    follower.rows = FreshScan(temp.path(), settings, &follower.point);
    ASSERT_EQ(follower.rows.size(), 1u);  // the second session is still being written
    EXPECT_EQ(follower.point.resume.position, static_cast<BytePosition>(head.size() + first.size() + 1));
    EXPECT_EQ(follower.point.resume.handshakeTime, ClockFromTime(7, 0, 10));
    Append(temp.path(), end);
    follower.look(temp.path(), settings);
    EXPECT_EQ(follower.lastChange, LogChange::Grown);
    EXPECT_EQ(follower.rows, FreshScan(temp.path(), settings));
    ASSERT_EQ(follower.rows.size(), 2u);
}

TEST(LogFollow, ACancelledScanIsNotFollowedAndAnEmptyLogIs) {
    const ScanSettings settings = Settings(1, 0);
    TempLog temp(Handmade());
    {
        ReadOnlyFile file;
        ASSERT_TRUE(file.open(temp.path()));
        SessionList sessions;
        LogScan scan(file, settings, sessions);
        ASSERT_TRUE(scan.begin(0));
        scan.cancel();
        const LogFollowPoint point = FollowPointAfter(scan, file);
        EXPECT_TRUE(point.stopped);
        Append(temp.path(), Handmade());
        ASSERT_TRUE(file.open(temp.path()));
        EXPECT_EQ(LookAtLog(file, point), LogChange::None);
    }
    TempLog empty("");
    Follower follower;
    follower.rows = FreshScan(empty.path(), settings, &follower.point);
    EXPECT_FALSE(follower.point.stopped);
    Append(empty.path(), Handmade());
    follower.look(empty.path(), settings);
    EXPECT_EQ(follower.lastChange, LogChange::Replaced);
    EXPECT_EQ(follower.rows, FreshScan(empty.path(), settings));
    EXPECT_FALSE(follower.rows.empty());
}

TEST(LogFollow, BytesWrittenOverInPlaceBeforeThePointAreSeen) {
    // The log keeps its file and its size while bytes before the resume point are written over
    // (an editor, a copy tool writing into the file), and may grow afterwards.
    const std::string log = Generated(loggen::LineKind::DialUp, 7);
    const ScanSettings settings = Settings(1, 0);
    const std::string appended = L('^', "23:58:00", "CONNECT 33600") + L(' ', "23:58:00", "EMSI data receive");
    // An edit that takes a session's "+": "completed" becomes a word the recognizer does not know.
    const auto uncomplete = [](std::string& text, std::size_t before) {
        text[text.rfind("completed", before) + 3] = 'X';
    };
    struct Case {
        const char* what;
        bool nearThePoint;  // else the log's first line is edited
        bool grows;
    };
    const std::vector<Case> cases = {
        {"a session before the point, then grown", true, true},
        {"a session before the point, not grown", true, false},
        {"the first line, then grown", false, true},
    };
    for (const Case& c : cases) {
        TempLog temp(log);
        Follower follower;
        follower.rows = FreshScan(temp.path(), settings, &follower.point);
        const std::vector<std::string> before = follower.rows;
        ASSERT_GT(follower.point.resume.position, 1) << c.what;
        std::string edited = log;
        if (c.nearThePoint) {
            // Farther back than the line end right before the point.
            uncomplete(edited, static_cast<std::size_t>(follower.point.resume.position) - 200);
        } else {
            edited[2] = edited[2] == '1' ? '2' : '1';
        }
        {
            std::fstream out(temp.path(), std::ios::binary | std::ios::in | std::ios::out);
            out.write(edited.data(), static_cast<std::streamsize>(edited.size()));
        }
        if (c.grows) Append(temp.path(), appended);
        follower.look(temp.path(), settings);
        EXPECT_EQ(follower.lastChange, LogChange::Replaced) << c.what;
        EXPECT_EQ(follower.rows, FreshScan(temp.path(), settings)) << c.what;
        // The edit took a session's "+" away.
        if (c.nearThePoint) {
            EXPECT_NE(follower.rows, before) << c.what;
        }
    }
}
