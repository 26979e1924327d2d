// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile logs: garbage, huge lines, logs that end anywhere, logs that grow, shrink or vanish
// while the program holds them, and things that are not logs at all. The scan always ends,
// keeps every whole session it read, and never shows a half-written one.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/test_operator.h"
#include "core/log_line_reader.h"
#include "core/log_scan.h"
#include "core/open_file_checked.h"
#include "tests/hostile/hostile_files.h"
#include "tests/hostile/mailer_log.h"

namespace mibrox::hostile {
namespace {

// Bytes of every value, NUL included, with line ends now and then; no "^", so that no start
// line can come from chance, and no Ctrl-Z, which ends a log.
std::string Garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() % 256);
        if (c == '^' || c == '\x1a') c = '\0';
    }
    return bytes;
}

// The scan of the log at `path` as the program opens it, for tests that drive it themselves.
struct OpenedScan {
    explicit OpenedScan(const std::string& path) {
        OpenFileChecked(file, path, false);
        settings.today = TodayNumber();
        scan = std::make_unique<LogScan>(file, settings, sessions);
    }
    ReadOnlyFile file;
    ScanSettings settings;
    SessionList sessions;
    std::unique_ptr<LogScan> scan;
};

void ExpectSessions(const SessionList& sessions, const std::vector<MailerSession>& expected,
                    const std::vector<BytePosition>& positions) {
    ASSERT_EQ(sessions.count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(DifferenceFrom(sessions.entry(i + 1), expected[i]), "") << "session " << i + 1;
        EXPECT_EQ(sessions.entry(i + 1).logPointer, positions[i]) << "session " << i + 1;
    }
}

TEST(HostileLog, GarbageAndNulBytesAroundSessionsLoseNothing) {
    TempFolder folder;
    const MailerSession first = IncomingSession(1);
    const MailerSession second = IncomingSession(2);
    const std::string nulLines = std::string("^\r\n^") + std::string(300, '\0') + "\r\n\0\0\0\r\n";
    std::string log = Garbage(1 << 20, 7) + "\r\n";
    const BytePosition firstAt = static_cast<BytePosition>(log.size()) + 1;
    log += first.text() + nulLines + Garbage(200000, 8) + "\r\n";
    const BytePosition secondAt = static_cast<BytePosition>(log.size()) + 1;
    log += second.text() + Garbage(5000, 9);
    const std::string path = folder.file("garbage.log");
    WriteWholeFile(path, log);
    {
        TestOperator op;
        SessionList sessions;
        ScanLogFile(path, sessions);
        ExpectSessions(sessions, {first, second}, {firstAt, secondAt});
        EXPECT_TRUE(op.boxes.empty());
        const auto lines = ReadSessionDetails(path, secondAt, second.lines.size());
        ASSERT_EQ(lines.size(), second.lines.size());
        EXPECT_EQ(lines.front().substr(0, 30), second.lines.front().substr(0, 30));
    }

    // Undated garbage reads as very old: with a days limit the search skips it.
    std::string dated = Garbage(1 << 20, 10) + "\r\n";
    for (int i = 0; i < 12; ++i) dated += NoiseLine();
    const BytePosition datedFirstAt = static_cast<BytePosition>(dated.size()) + 1;
    dated += first.text() + nulLines;
    const BytePosition datedSecondAt = static_cast<BytePosition>(dated.size()) + 1;
    dated += second.text() + NoiseLine();
    WriteWholeFile(path, dated);
    TestOperator op;
    SessionList sessions;
    ScanLogFile(path, sessions, 3);
    ExpectSessions(sessions, {first, second}, {datedFirstAt, datedSecondAt});

    // A Ctrl-Z inside the garbage ends the log there.
    WriteWholeFile(path, log.substr(0, static_cast<std::size_t>(secondAt) - 100) + "\x1a" +
                             log.substr(static_cast<std::size_t>(secondAt) - 100));
    SessionList beforeCtrlZ;
    ScanLogFile(path, beforeCtrlZ);
    ExpectSessions(beforeCtrlZ, {first}, {firstAt});
    EXPECT_TRUE(op.boxes.empty());
}

// The demo log with 300 KiB of NUL bytes (what a crash or a preallocating writer leaves) after
// its last line or in the middle of its last week: /D=7 shows every session of the last week
// that the whole log shows.
TEST(HostileLog, NulRunKeepsTheLastWeekUnderADaysLimit) {
    const std::string demo = ReadWholeFileBytes(MIBROX_TEST_DATA "/../../demo/logs/LINE1.LOG");
    ASSERT_FALSE(demo.empty());
    const std::string nul(300 << 10, '\0');
    const std::size_t weekMiddle = demo.find("\n", demo.find(" 19-Dec-2026 ")) + 1;
    ASSERT_GT(weekMiddle, 0u);
    const std::string logs[] = {demo + nul, demo.substr(0, weekMiddle) + nul + demo.substr(weekMiddle)};
    TempFolder folder;
    for (const std::string& log : logs) {
        const std::string path = folder.file("LINE1.LOG");
        WriteWholeFile(path, log);
        SessionList whole;
        ScanLogFile(path, whole);
        std::size_t lastWeek = 0;
        for (const SessionRecord& s : whole.entries()) lastWeek += TodayNumber() - s.date < 7;
        EXPECT_EQ(lastWeek, 41u);
        SessionList limited;
        ScanLogFile(path, limited, 7);
        EXPECT_EQ(limited.count(), lastWeek);
    }
}

TEST(HostileLog, TenMebibyteLineIsOneLine) {
    TempFolder folder;
    const std::string longLine = "^ 22-Dec-2026 09:59:00 CONNECT " + std::string(10 << 20, 'x') + "\r\n";
    const MailerSession session = IncomingSession(3);
    const std::string path = folder.file("long.log");
    WriteWholeFile(path, NoiseLine() + longLine + NoiseLine() + session.text());

    TestOperator op;
    SessionList sessions;
    ScanLogFile(path, sessions);
    const BytePosition at = static_cast<BytePosition>(2 * NoiseLine().size() + longLine.size()) + 1;
    ExpectSessions(sessions, {session}, {at});

    ReadOnlyFile file;
    ASSERT_TRUE(file.open(path));
    LogLineReader reader(file);
    ASSERT_TRUE(reader.readNextLine());
    ASSERT_TRUE(reader.readNextLine());
    EXPECT_EQ(reader.linePosition(), static_cast<BytePosition>(NoiseLine().size()) + 1);
    EXPECT_EQ(reader.lineByteCount(), static_cast<ByteCount>(longLine.size()));
    EXPECT_EQ(reader.line(), std::string_view(longLine).substr(0, kLogLineWidth));
    ASSERT_TRUE(reader.readNextLine());
    EXPECT_EQ(reader.line().substr(0, 5), "  22-");
}

TEST(HostileLog, TenMebibyteLogWithoutLineEndGivesNothing) {
    TempFolder folder;
    const std::string path = folder.file("one-line.log");
    for (const std::uint32_t days : {0u, 1u}) {
        // Dated, it is read from the start; undated, the days limit searches through it.
        WriteWholeFile(path, days == 0 ? "^ 22-Dec-2026 09:59:00 CONNECT To " + std::string(10 << 20, '\0')
                                       : "^" + std::string(10 << 20, '\0'));
        TestOperator op;
        SessionList sessions;
        ScanLogFile(path, sessions, days);
        EXPECT_EQ(sessions.count(), 0u);
        EXPECT_TRUE(op.boxes.empty());
    }
}

TEST(HostileLog, OnlyCaretLinesGiveNoSession) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::string line;
    };
    const Case cases[] = {
        {"bare", "^\r\n"},
        {"bare, LF only", "^\n"},
        {"dated connect", "^ 22-Dec-2026 10:00:00 CONNECT 33600\r\n"},
        // A "To" line opens a mailer session whose body never ends.
        {"TCP/IP connect", "^ 22-Dec-2026 10:00:00 CONNECT To 212.45.12.99 #24554\r\n"},
    };
    for (const Case& c : cases) {
        std::string log;
        for (int i = 0; i < 50000; ++i) log += c.line;
        const std::string path = folder.file("carets.log");
        WriteWholeFile(path, log);
        for (const std::uint32_t days : {0u, 2u}) {
            TestOperator op;
            SessionList sessions;
            ScanLogFile(path, sessions, days);
            EXPECT_EQ(sessions.count(), 0u) << c.name << ", days " << days;
            EXPECT_TRUE(op.boxes.empty()) << c.name;
        }
    }
}

// A complete session, then one that the log cuts off: only the complete one is kept.
TEST(HostileLog, LogEndingInsideEveryKindOfSessionKeepsTheWholeOnes) {
    TempFolder folder;
    const MailerSession whole = IncomingSession(10);
    const MailerSession cut = IncomingSession(11);
    std::vector<std::pair<std::string, std::string>> endings;
    for (std::size_t k = 1; k < cut.lines.size(); ++k) {
        std::string part;
        for (std::size_t i = 0; i < k; ++i) part += cut.lines[i];
        endings.emplace_back("mailer session after line " + std::to_string(k), part);
        endings.emplace_back("mailer session and Ctrl-Z after line " + std::to_string(k),
                             part + "\x1a" + cut.lines.back());
    }
    const std::string tcp = LogLine('^', kToday, "11:00:00", "CONNECT From 195.34.33.7 #24554") +
                            LogLine('=', kToday, "11:00:01", "   Address : 2:5020/77") +
                            LogLine(' ', kToday, "11:00:02", "Receiving 'X.PKT' (10b)");
    endings.emplace_back("TCP/IP session", tcp);
    endings.emplace_back("TCP/IP session mid-line", tcp + "  22-Dec-2026 11:00:03 Rec");
    endings.emplace_back("BBS-user start line", LogLine('^', kToday, "12:00:00", "CONNECT 2400"));
    endings.emplace_back("start line mid-date", "^ 22-Dec-20");

    for (const auto& [name, ending] : endings) {
        const std::string path = folder.file("cut.log");
        WriteWholeFile(path, NoiseLine() + whole.text() + ending);
        TestOperator op;
        SessionList sessions;
        ScanLogFile(path, sessions);
        ExpectSessions(sessions, {whole}, {static_cast<BytePosition>(NoiseLine().size()) + 1});
        EXPECT_TRUE(op.boxes.empty()) << name;
        if (HasFailure()) FAIL() << "log ending: " << name;
    }

    // A BBS-user session whose "Starting" line ends the log: the whole session stays first.
    const std::string path = folder.file("bbs.log");
    WriteWholeFile(path, NoiseLine() + whole.text() + LogLine('^', kToday, "12:00:00", "CONNECT 2400") +
                             LogLine(' ', kToday, "12:00:01", "Starting \"DOOR.BAT\""));
    TestOperator op;
    SessionList sessions;
    ScanLogFile(path, sessions);
    ASSERT_GE(sessions.count(), 1u);
    EXPECT_EQ(DifferenceFrom(sessions.entry(1), whole), "");
}

// The mailer is writing the last line: a session whose end line is only half there is not
// shown, and shows whole once the line is complete.
// An end line cut anywhere is no session while the mailer is writing it (the log grows during
// the scan). In a log that keeps its size the cut text is the last line, and it ends the
// session once its "Session" is there.
TEST(HostileLog, HalfWrittenEndLineIsNoSession) {
    TempFolder folder;
    const MailerSession whole = IncomingSession(20);
    const MailerSession growing = IncomingSession(21);
    const std::string& endLine = growing.lines.back();
    std::string body;
    for (std::size_t i = 0; i + 1 < growing.lines.size(); ++i) body += growing.lines[i];
    const BytePosition wholeAt = static_cast<BytePosition>(NoiseLine().size()) + 1;
    const BytePosition growingAt = wholeAt + static_cast<BytePosition>(whole.text().size());
    const std::string path = folder.file("growing.log");

    struct Cut {
        std::size_t bytes;
        bool endsASteadyLog;
    };
    // Cut inside the time, after "Session", inside "completed", before the line end.
    for (const Cut c : {Cut{18, false}, Cut{30, true}, Cut{35, true}, Cut{endLine.size() - 2, true}}) {
        const std::size_t cut = c.bytes;
        SCOPED_TRACE("end line cut after " + std::to_string(cut) + " bytes");
        const std::string cutLog = NoiseLine() + whole.text() + body + endLine.substr(0, cut);
        WriteWholeFile(path, cutLog);
        {
            TestOperator op;
            OpenedScan run(path);
            AppendToFile(path, endLine.substr(cut, 1));  // the mailer writes on
            ASSERT_TRUE(run.scan->begin(run.scan->findStartPosition()));
            run.scan->runToEnd();
            ExpectSessions(run.sessions, {whole}, {wholeAt});
        }
        WriteWholeFile(path, cutLog);
        {
            TestOperator op;
            SessionList sessions;
            ScanLogFile(path, sessions);
            ASSERT_EQ(sessions.count(), c.endsASteadyLog ? 2u : 1u);
            EXPECT_EQ(DifferenceFrom(sessions.entry(1), whole), "");
            if (c.endsASteadyLog) {
                EXPECT_EQ(sessions.entry(2).logPointer, growingAt);
            }
            if (cut == endLine.size() - 2) {  // only the line end is missing: the same session as with it
                EXPECT_EQ(DifferenceFrom(sessions.entry(2), growing), "");
            }
        }
        AppendToFile(path, endLine.substr(cut));
        TestOperator op;
        SessionList sessions;
        ScanLogFile(path, sessions);
        ExpectSessions(sessions, {whole, growing}, {wholeAt, growingAt});
    }
}

// Sessions appended at every progress step of the scan: the scan ends, and what it shows is
// exactly the first sessions of the log, each whole.
TEST(HostileLog, SessionsAppendedDuringTheScanAreReadWhole) {
    TempFolder folder;
    const std::string path = folder.file("appended.log");
    std::vector<MailerSession> written;
    std::string log = NoiseLine();
    for (int n = 0; n < 200; ++n) {
        written.push_back(IncomingSession(100 + n));
        log += written.back().text();
    }
    WriteWholeFile(path, log);
    const std::size_t initial = written.size();

    TestOperator op;
    OpenedScan run(path);
    LogScan& scan = *run.scan;
    SessionList& sessions = run.sessions;
    scan.setPercentCallback([&](int) {
        written.push_back(IncomingSession(100 + static_cast<int>(written.size())));
        AppendToFile(path, written.back().text());
    });
    ASSERT_TRUE(scan.begin(scan.findStartPosition()));
    while (scan.runPortion(1000) == LogScan::State::Reading) {
    }
    EXPECT_EQ(scan.state(), LogScan::State::Completed);
    ASSERT_GE(sessions.count(), initial);
    ASSERT_LE(sessions.count(), written.size());
    for (std::size_t i = 1; i <= sessions.count(); ++i)
        ASSERT_EQ(DifferenceFrom(sessions.entry(i), written[i - 1]), "") << "session " << i;
    EXPECT_TRUE(op.boxes.empty());
}

// The log ends inside a session, in the middle of a line the mailer is writing, and the mailer
// appends the rest of the session and a further one just after the scan has met that end: the
// scan shows the first session alone or all three, never the first and the third without the
// second.
TEST(HostileLog, SessionFinishedAfterTheLogSeemedToEndLeavesNoHole) {
    TempFolder folder;
    const std::string path = folder.file("racing.log");
    const MailerSession first = IncomingSession(50);
    const MailerSession second = IncomingSession(51);
    const MailerSession third = IncomingSession(52);
    std::string secondStart;
    std::string secondRest;
    for (std::size_t i = 0; i < second.lines.size(); ++i) (i < 6 ? secondStart : secondRest) += second.lines[i];
    secondStart += secondRest.substr(0, 20);
    secondRest.erase(0, 20);
    WriteWholeFile(path, NoiseLine() + first.text() + secondStart);

    TestOperator op;
    OpenedScan run(path);
    LogScan& scan = *run.scan;
    SessionList& sessions = run.sessions;
    bool appended = false;
    // Every whole line of the log as opened has been read, those of the open session included.
    const ByteCount opened = scan.fileSize();
    const int allLinesRead = static_cast<int>((opened - 20) * 100 / opened);
    scan.setPercentCallback([&](int percent) {
        if (percent < allLinesRead || appended) return;
        appended = true;
        AppendToFile(path, secondRest + third.text());
    });
    ASSERT_TRUE(scan.begin(scan.findStartPosition()));
    while (scan.runPortion(1000) == LogScan::State::Reading) {
    }
    ASSERT_TRUE(appended);
    ASSERT_GE(sessions.count(), 1u);
    EXPECT_EQ(DifferenceFrom(sessions.entry(1), first), "");
    if (sessions.count() > 1) {
        ASSERT_EQ(sessions.count(), 3u);
        EXPECT_EQ(DifferenceFrom(sessions.entry(2), second), "") << "a session is missing between the others";
        EXPECT_EQ(DifferenceFrom(sessions.entry(3), third), "");
    }
}

TEST(HostileLog, StartLineAtTheEndOfTheLogLeavesNoHole) {
    TempFolder folder;
    const std::string path = folder.file("just-connected.log");
    const MailerSession first = IncomingSession(60);
    const MailerSession second = IncomingSession(61);
    const MailerSession third = IncomingSession(62);
    // The log seems to end after the second session's start line and part of the next line.
    const std::string written = NoiseLine() + first.text() + second.lines[0] + second.lines[1].substr(0, 20);
    std::string rest = second.lines[1].substr(20);
    for (std::size_t i = 2; i < second.lines.size(); ++i) rest += second.lines[i];
    WriteWholeFile(path, written);

    TestOperator op;
    OpenedScan run(path);
    LogScan& scan = *run.scan;
    SessionList& sessions = run.sessions;
    ASSERT_TRUE(scan.begin(scan.findStartPosition()));
    // Portions of one byte end at each yield point: here, once the start line is examined.
    const ByteCount wholeLines = static_cast<ByteCount>(written.size()) - 20;
    while (scan.runPortion(1) == LogScan::State::Reading && scan.bytesRead() < wholeLines) {
    }
    AppendToFile(path, rest + third.text());
    while (scan.runPortion(1) == LogScan::State::Reading) {
    }
    ASSERT_GE(sessions.count(), 1u);
    EXPECT_EQ(DifferenceFrom(sessions.entry(1), first), "");
    if (sessions.count() > 1) {
        ASSERT_EQ(sessions.count(), 3u) << "a session is missing between the others";
        EXPECT_EQ(DifferenceFrom(sessions.entry(2), second), "");
    }
}

// A writer thread appends sessions, line by line as the mailer flushes them, while the scan
// runs: the scan ends cleanly and shows a prefix of the written sessions, each whole.
TEST(HostileLog, WriterThreadAppendingWhileTheScanRuns) {
    TempFolder folder;
    const std::string path = folder.file("live.log");
    constexpr std::size_t kAtStart = 2000;
    std::vector<MailerSession> sessionsToWrite;
    for (int n = 0; n < 6000; ++n) sessionsToWrite.push_back(IncomingSession(1000 + n));
    std::string start = NoiseLine();
    for (std::size_t n = 0; n < kAtStart; ++n) start += sessionsToWrite[n].text();
    WriteWholeFile(path, start);

    std::atomic<bool> writing{false};
    std::thread writer([&] {
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        for (std::size_t n = kAtStart; fd >= 0 && n < sessionsToWrite.size(); ++n) {
            for (const std::string& line : sessionsToWrite[n].lines)
                if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) break;
            writing = true;
        }
        writing = true;
        if (fd >= 0) ::close(fd);
    });
    while (!writing) std::this_thread::yield();
    TestOperator op;
    SessionList sessions;
    ScanLogFile(path, sessions);
    writer.join();

    ASSERT_GE(sessions.count(), kAtStart);
    for (std::size_t i = 1; i <= sessions.count(); ++i)
        ASSERT_EQ(DifferenceFrom(sessions.entry(i), sessionsToWrite[i - 1]), "") << "session " << i;
    EXPECT_TRUE(op.boxes.empty());

    SessionList all;
    ScanLogFile(path, all);
    EXPECT_EQ(all.count(), sessionsToWrite.size());
}

// The log shrinks after the scan: the details read gives the lines still there, no more.
TEST(HostileLog, LogTruncatedBetweenScanAndDetails) {
    TempFolder folder;
    const std::string path = folder.file("shrinking.log");
    const MailerSession first = IncomingSession(30);
    const MailerSession second = IncomingSession(31);
    WriteWholeFile(path, NoiseLine() + first.text() + second.text());
    TestOperator op;
    SessionList sessions;
    ScanLogFile(path, sessions);
    ASSERT_EQ(sessions.count(), 2u);
    const SessionRecord kept = sessions.entry(2);

    struct Case {
        std::size_t keptBytes;
        std::size_t linesLeft;
    };
    const std::size_t secondAt = NoiseLine().size() + first.text().size();
    const std::size_t threeLines = second.lines[0].size() + second.lines[1].size() + second.lines[2].size();
    const Case cases[] = {
        {secondAt + threeLines, 3},
        {secondAt + threeLines - 1, 3},  // the third line lost its line feed
        {secondAt, 0},
        {0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.keptBytes)), 0);
        const auto lines = ReadSessionDetails(path, kept.logPointer, kept.logCount);
        EXPECT_EQ(lines.size(), c.linesLeft) << "log cut to " << c.keptBytes << " bytes";
        for (const std::string& line : lines) EXPECT_EQ(line.size(), kLogLineWidth);
    }
    EXPECT_TRUE(op.boxes.empty());
}

TEST(HostileLog, LogDeletedAfterStartUp) {
    TempFolder folder;
    const std::string path = folder.file("gone.log");
    {
        TestOperator op;
        SessionList sessions;
        try {
            ScanLogFile(path, sessions);
            FAIL() << "the scan of a deleted log went on";
        } catch (const ProgramStopped& stop) {
            EXPECT_EQ(stop.exitCode, kExitFatalStop);
        }
        ASSERT_EQ(op.boxes.size(), 2u);
        EXPECT_EQ(op.boxes[0].caption, "File Access Error");
        EXPECT_EQ(op.boxes[0].text, "File (" + path + ") could not be opened.  Error: File Not Found (2).");
        EXPECT_EQ(op.boxes[1].caption, "Halt");
        EXPECT_EQ(op.boxes[1].text, "Disk Error");
        EXPECT_EQ(sessions.count(), 0u);
    }
    {
        TestOperator op;
        EXPECT_THROW(ReadSessionDetails(path, 1, 11), ProgramStopped);
        ASSERT_EQ(op.boxes.size(), 2u);
        EXPECT_EQ(op.boxes[0].caption, "File Creation Error");
        EXPECT_EQ(op.boxes[0].text,
                  "Error: (File Not Found (2)) creating " + path + ".  Press OK to end this application.");
        EXPECT_EQ(op.boxes[1].caption, "Halt");
        EXPECT_EQ(op.boxes[1].text, "File Creation Error!");
    }
    EXPECT_EQ(StampOf(path), FileStamp{}) << "a missing log must never be created";
}

TEST(HostileLog, DirectoryNamedAsLogIsRefused) {
    TempFolder folder;
    TestOperator op;
    SessionList sessions;
    EXPECT_THROW(ScanLogFile(folder.path(), sessions), ProgramStopped);
    ASSERT_EQ(op.boxes.size(), 2u);
    EXPECT_EQ(op.boxes[0].text, "File (" + folder.path() + ") could not be opened.  Error: Is a folder (" +
                                    std::to_string(EISDIR) + ").");
    EXPECT_EQ(op.boxes[1].text, "Disk Error");
}

TEST(HostileLog, EmptyDeviceNamedAsLogGivesNoSession) {
    TestOperator op;
    SessionList sessions;
    ScanLogFile("/dev/null", sessions, 0);
    ScanLogFile("/dev/null", sessions, 7);
    EXPECT_EQ(sessions.count(), 0u);
    EXPECT_TRUE(op.boxes.empty());
}

// A device without end or a pipe without writer named as a log: the scan ends (refused or
// read as empty) and shows nothing. Each runs in a child process that is killed if it hangs.
TEST(HostileLog, EndlessDeviceOrPipeNamedAsLogEnds) {
    TempFolder folder;
    const std::string fifo = folder.file("pipe.log");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& path : {std::string("/dev/zero"), fifo}) {
        const std::string failure = RunWithHangGuard(20, [&path] {
            TestOperator op;
            SessionList sessions;
            try {
                ScanLogFile(path, sessions);
            } catch (const ProgramStopped&) {
            }
            return sessions.count() == 0 ? std::string() : std::string("sessions were shown");
        });
        EXPECT_EQ(failure, "") << path;
    }
}

std::string UnreadableLogCheck(const std::string& path) {
    TestOperator op;
    SessionList sessions;
    try {
        ScanLogFile(path, sessions);
        return "the scan of an unreadable log went on";
    } catch (const ProgramStopped&) {
    }
    const std::string want = "File (" + path + ") could not be opened.  Error: Access Denied (5).";
    if (op.boxes.size() != 2) return std::to_string(op.boxes.size()) + " boxes instead of 2";
    if (op.boxes[0].text != want) return "first box: " + op.boxes[0].text;
    if (op.boxes[1].text != "Disk Error") return "second box: " + op.boxes[1].text;
    return {};
}

TEST(HostileLog, LogWithoutReadPermission) {
    TempFolder folder;
    const std::string path = folder.file("secret.log");
    WriteWholeFile(path, IncomingSession(40).text());
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    // Root reads every file: the check runs as an unprivileged user then.
    const std::string failure =
        RunningAsRoot() ? RunAsNobody([&] { return UnreadableLogCheck(path); }) : UnreadableLogCheck(path);
    EXPECT_EQ(failure, "");
}

// The log is only ever read: a scan and a details read of a read-only log in a read-only
// folder leave its bytes, time and mode as they were, and every descriptor on it is read-only.
TEST(HostileLog, LogIsNeverWritten) {
    TempFolder folder;
    const std::string subfolder = folder.file("logs");
    ASSERT_EQ(::mkdir(subfolder.c_str(), 0755), 0);
    const std::string path = subfolder + "/LINE1.LOG";
    std::string log = NoiseLine();
    for (int n = 0; n < 500; ++n) log += IncomingSession(n).text();
    WriteWholeFile(path, log);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(subfolder.c_str(), 0555), 0);
    const FileStamp before = StampOf(path);

    auto expectReadOnlyDescriptors = [&path](const char* when) {
        const std::vector<int> flags = OpenFlagsOf(path);
        EXPECT_FALSE(flags.empty()) << when << ": the log is not open";
        for (const int f : flags) {
            EXPECT_EQ(f & O_ACCMODE, O_RDONLY) << when;
            EXPECT_EQ(f & (O_APPEND | O_TRUNC | O_CREAT), 0) << when;
        }
    };

    TestOperator op;
    OpenedScan run(path);
    LogScan& scan = *run.scan;
    SessionList& sessions = run.sessions;
    int checks = 0;
    scan.setPercentCallback([&](int) {
        if (++checks % 25 == 1) expectReadOnlyDescriptors("during the scan");
    });
    ASSERT_TRUE(scan.begin(scan.findStartPosition()));
    scan.runToEnd();
    run.file.close();
    ASSERT_EQ(sessions.count(), 500u);
    EXPECT_GT(checks, 0);

    ReadOnlyFile details;
    OpenFileChecked(details, path, true);
    expectReadOnlyDescriptors("during the details read");
    LogLineReader reader(details);
    reader.seek(sessions.entry(250).logPointer);
    for (int i = 0; i < sessions.entry(250).logCount; ++i) ASSERT_TRUE(reader.readNextLine());
    details.close();

    EXPECT_TRUE(OpenFlagsOf(path).empty()) << "the log is left open";
    EXPECT_EQ(StampOf(path), before);
    EXPECT_EQ(ReadWholeFileBytes(path), log);
    EXPECT_TRUE(op.boxes.empty());
}

}  // namespace
}  // namespace mibrox::hostile
