// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a log in stretches on several threads must give exactly what reading it line by line
// gives: the same sessions with every field, the same byte count, percentage and end state,
// wherever the stretches begin (in a session body, on a start line inside a body, after a
// Ctrl-Z) and whatever handshake time a session inherits from the lines before it; and the
// same files of those sessions.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/log_scan.h"
#include "core/pictures.h"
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

// A session with a handshake line and files both ways; without the handshake line its speed
// comes from the handshake time of an earlier session.
std::string HydraSession(const char* start, bool handshake) {
    std::string s = L('^', start, "CONNECT 33600/ARQ/V34") + L(' ', start, "EMSI data receive") +
                    L('=', start, "   Address : 2:5020/52") + L(':', start, "     SysOp : Ivan Petrov from Moscow");
    if (handshake) s += L(' ', start, "Handshake time - 3 seconds");
    s += L(' ', start, "Establishing Hydra transfer protocol") +
         L(' ', start, "Sending 'D:\\FIDO\\OUTBOUND\\000003DE.MO0' (12,874b)") +
         L(' ', start, "3318 CPS, Sent '000003DE.MO0'") + L(' ', start, "Receiving '0000FC22.MO0' (99,000b)") +
         L(' ', start, "3318 CPS, Received 'D:\\FIDO\\PROTINB\\0000FC22.MO0'");
    return s;
}

std::string WithoutLineEnd(const std::string& text) { return text.substr(0, text.size() - 2); }

std::string SessionEnd(const char* time) { return L('*', time, "Session completed successfully"); }

std::string Noise(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += L(' ', "06:00:00", "[WZ] pending: 0, incomplete: 1");
    return text;
}

std::string Generated(loggen::LineKind kind, std::uint64_t seed) {
    loggen::Options o;
    o.seed = seed;
    o.kind = kind;
    o.endDate = {2001, 3, 12};
    o.days = 12;
    o.cyrillic = {CodePage::Windows1251, CodePage::Cp866};
    std::ostringstream out;
    loggen::GenerateLog(o, out);
    return out.str();
}

// A kept file as text: its session, line, direction, name, size and part.
std::string DescribeFile(const SessionFiles& files, const SessionFile& f) {
    return std::to_string(f.session()) + " " + std::to_string(f.line()) + " " +
           (f.direction == FileDirection::Sent ? "sent " : "received ") + std::string(files.name(f)) + " " +
           std::to_string(f.size) + (f.part ? " part" : "");
}

struct Outcome {
    std::vector<std::string> sessions;
    std::vector<std::string> files;
    std::vector<std::uint32_t> speeds;
    LogScan::State state = LogScan::State::Reading;
    ByteCount bytesRead = 0;
    int percent = 0;

    bool operator==(const Outcome&) const = default;
};

struct Reading {
    unsigned threads = 1;
    ByteCount stretchBytes = 0;
    std::uint32_t viewDays = 0;
    std::size_t blockSize = kLogBlockSize;
    enum class Portions {
        None,
        Timed,    // in timed portions, as the progress window reads
        Hurried,  // every portion's time is up at once: a stretch not yet done is never waited for
    };
    Portions portions = Portions::None;
};

Outcome Scan(const std::string& path, const Reading& how) {
    ReadOnlyFile file;
    EXPECT_TRUE(file.open(path));
    ScanSettings settings;
    settings.viewDays = how.viewDays;
    settings.today = kToday;
    settings.lineName = "Line 1";
    settings.blockSize = how.blockSize;
    settings.threads = how.threads;
    settings.stretchBytes = how.stretchBytes;
    if (how.portions == Reading::Portions::Hurried)
        settings.clockMilliseconds = [now = std::int64_t{0}]() mutable { return now += 1000; };
    SessionList sessions;
    SessionFiles files;
    LogScan scan(file, settings, sessions, &files);
    Outcome outcome;
    if (scan.begin(scan.findStartPosition())) {
        if (how.portions != Reading::Portions::None) {
            while (scan.runPortion(1000, 20) == LogScan::State::Reading) {
            }
        } else {
            scan.runToEnd();
        }
    }
    for (const SessionRecord& s : sessions.entries()) {
        outcome.sessions.push_back(DescribeSession(s));
        outcome.speeds.push_back(s.cps);
    }
    for (std::size_t i = 0; i < files.count(); ++i) outcome.files.push_back(DescribeFile(files, files.entry(i)));
    outcome.state = scan.state();
    outcome.bytesRead = scan.bytesRead();
    outcome.percent = scan.percent();
    return outcome;
}

struct Case {
    const char* name;
    std::string log;
};

std::vector<Case> Cases() {
    const std::string two = HydraSession("07:00:00", true) + SessionEnd("07:05:00");
    return {
        {"generated dial-up log", Generated(loggen::LineKind::DialUp, 7)},
        {"generated IP log", Generated(loggen::LineKind::Ip, 11)},
        {"second session inherits the handshake time", Noise(2) + two + Noise(3) + HydraSession("08:00:00", false) +
                                                           SessionEnd("08:04:00") + Noise(2) +
                                                           HydraSession("09:00:00", false) + SessionEnd("09:01:00")},
        {"start line inside a session body",
         Noise(1) + HydraSession("07:00:00", true) + L('^', "07:01:00", "CONNECT 2400") +
             L(' ', "07:01:00", "EMSI data receive") + SessionEnd("07:02:00") + Noise(2) + two},
        // Read alone, the end line ends the first session; a stretch that begins in that session
        // takes it for a start line and the next session's start line into it.
        {"end line marked as a start line", Noise(1) + HydraSession("07:00:00", true) +
                                                L('^', "07:05:00", "Session completed successfully") + two + Noise(1) +
                                                two},
        {"Ctrl-Z in the middle", Noise(1) + two + "\x1A" + Noise(2) + two + two},
        {"log ends inside a session", Noise(1) + two + HydraSession("08:00:00", true) + Noise(5)},
        {"BBS callers and a log switch",
         Noise(1) + L('^', "07:00:00", "CONNECT 2400") + L(' ', "07:00:01", "Starting BBS") +
             L(' ', "07:09:00", "BBS user left") + two + L('^', "08:00:00", "CONNECT 9600") +
             L(' ', "08:00:01", "EMSI data receive") + L(' ', "08:00:02", "Using log file D:\\LOG\\NEW.LOG") + two},
        {"end line without line end", Noise(1) + two + Noise(2) + WithoutLineEnd(two)},
        {"third line of a BBS session without line end", Noise(1) + two + L('^', "08:00:00", "CONNECT 2400") +
                                                             L(' ', "08:00:01", "Starting BBS") +
                                                             WithoutLineEnd(L(' ', "08:20:00", "BBS user left"))},
        {"start line as the last line", Noise(1) + two + Noise(2) + L('^', "09:00:00", "Starting BBS")},
        // Read in two stretches, the second begins in the first body, before a start line there:
        // the session it takes that line for is dropped at the hand-over, and the speeds of
        // the two sessions after it are worked out again from the handshake time before it.
        {"start line inside a long body, then sessions without a handshake",
         Noise(1) + HydraSession("07:00:00", true) + Noise(40) + L('^', "07:01:00", "CONNECT 2400") +
             L(' ', "07:01:00", "EMSI data receive") + SessionEnd("07:02:00") + Noise(2) +
             HydraSession("08:00:00", false) + SessionEnd("08:04:00") + Noise(1) + HydraSession("09:00:00", false) +
             SessionEnd("09:01:00")},
    };
}

}  // namespace

TEST(LogStretchScan, StretchesReadLikeOneLineAfterAnother) {
    const std::vector<Reading> readings = {
        {8, 64 << 10},    // a few stretches
        {64, 1},          // a stretch at nearly every line
        {64, 1, 0, 300},  // small blocks
        {2, 1},           // two stretches, the second from the middle of the log
        {8, 1 << 10, 0, kLogBlockSize, Reading::Portions::Timed},
        {8, 1 << 10, 3},  // the last three days
    };
    for (const Case& c : Cases()) {
        TempLog log(c.log);
        for (const Reading& how : readings) {
            Reading alone = how;
            alone.threads = 1;
            const Outcome expected = Scan(log.path(), alone);
            EXPECT_EQ(Scan(log.path(), how), expected)
                << c.name << ": " << how.threads << " threads, stretches of " << how.stretchBytes << " bytes";
        }
    }
}

// The scan reaches the second third while the first stretch is done and the second, all of
// sessions, is still being read: the sessions taken over are not read again when it goes on.
TEST(LogStretchScan, StretchesTakenOverBeforeAWaitAreNotReadAgain) {
    const std::string longLines = [] {
        std::string text;
        while (text.size() < (2 << 20)) text += std::string(1000, 'x') + "\r\n";
        return text;
    }();
    const std::string two = HydraSession("07:00:00", true) + SessionEnd("07:05:00");
    std::string sessions;
    while (sessions.size() < (2 << 20)) sessions += two;
    TempLog log(Noise(1) + longLines + two + longLines + two + two + sessions);
    const Reading hurried{3, 1, 0, kLogBlockSize, Reading::Portions::Hurried};
    Reading alone = hurried;
    alone.threads = 1;
    const Outcome expected = Scan(log.path(), alone);
    for (int run = 0; run < 5; ++run) {
        const Outcome outcome = Scan(log.path(), hurried);
        ASSERT_EQ(outcome.sessions.size(), expected.sessions.size()) << "run " << run;
        EXPECT_EQ(outcome, expected) << "run " << run;
    }
}

TEST(LogStretchScan, TheFixturesHoldWhatTheySay) {
    const std::vector<Case> cases = Cases();
    const std::vector<std::size_t> sessions = {3, 2, 3, 1, 1, 4, 2, 2, 1, 3};
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        TempLog log(cases[i + 2].log);
        EXPECT_EQ(Scan(log.path(), {}).sessions.size(), sessions[i]) << cases[i + 2].name;
    }
    // 111 874 bytes from the first session's handshake at 07:00:00 to 08:04:00 and 09:01:00.
    TempLog inherited(cases[2].log);
    const Outcome inheritedOutcome = Scan(inherited.path(), {});
    EXPECT_EQ(inheritedOutcome.speeds, (std::vector<std::uint32_t>{372, 29, 15}));
    // Each of those sessions sent one file and received one; the generated logs move many.
    EXPECT_EQ(inheritedOutcome.files.size(), 6u);
    for (std::size_t i = 0; i < 2; ++i) {
        TempLog generated(cases[i].log);
        const Outcome outcome = Scan(generated.path(), {});
        EXPECT_GT(outcome.files.size(), outcome.sessions.size()) << cases[i].name;
    }
}

TEST(LogStretchScan, CancelStopsTheStretchesAndAddsNothing) {
    TempLog log(Generated(loggen::LineKind::DialUp, 3));
    ReadOnlyFile file;
    ASSERT_TRUE(file.open(log.path()));
    ScanSettings settings;
    settings.threads = 8;
    settings.stretchBytes = 4 << 10;
    SessionList sessions;
    LogScan scan(file, settings, sessions);
    ASSERT_TRUE(scan.begin(0));
    scan.runPortion(1000);
    const std::size_t before = sessions.count();
    scan.cancel();
    EXPECT_EQ(scan.runPortion(1000), LogScan::State::Cancelled);
    EXPECT_EQ(sessions.count(), before);
}
