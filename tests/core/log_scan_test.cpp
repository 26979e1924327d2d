// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log_scan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/test_operator.h"
#include "core/pictures.h"
#include "tests/support/log_files.h"

using namespace mibrox;
using mibrox::testing::LogLine;
using mibrox::testing::TempLog;

namespace {

// Fixed reference day for ages and day limits. ScanRun hands it to the scan as `settings.today`,
// so the expected results do not depend on the machine's clock. The literal "12-Mar-2001" in the
// tests below is this same day.
const DayNumber kToday = DayFromCivil(2001, 3, 12);

// Builds one complete session of four lines: "^" opens it at `start` and "*" closes it at `end`,
// both on the same date. The two times give the expected sessionTime in hundredths of a second:
// 07:00:00 to 07:01:00 is 60 s, so 6000.
std::string Session(const std::string& date, const char* start, const char* end) {
    return LogLine('^', date, start, "CONNECT 33600/ARQ/V34") + LogLine(' ', date, start, "EMSI data receive") +
           LogLine('=', date, start, "   Address : 2:5020/52") +
           LogLine('*', date, end, "Session completed successfully");
}

// These lines carry a blank marker and neither open nor close a session, so they can pad a log or
// lengthen a session body without changing the number of sessions.
std::string Noise(const std::string& date, int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += LogLine(' ', date, "00:00:01", "[WZ] pending: 0, incomplete: 1");
    return text;
}

// `days` days ending today; each day starts with noise lines (more than the bisection's
// 300-byte slack), then `sessions` sessions.
std::string DaysLog(int days, int sessions) {
    std::string log;
    // Oldest day first: with `days` 3 the dates are kToday - 2, kToday - 1 and kToday. A day's
    // text depends only on its date and on `sessions`, so a shorter log is exactly the tail of a
    // longer one with the same `sessions`. The tests that splice bytes into a log rely on this.
    for (int d = days - 1; d >= 0; --d) {
        const std::string date = FormatDateD8(kToday - d);
        // A scan consumes the line it starts at without examining it. The noise gives the search a
        // harmless line to start at; a start right at the day's first "^" line would lose that
        // session.
        log += Noise(date, 8);
        for (int s = 0; s < sessions; ++s) log += Session(date, "10:00:00", "10:05:00");
    }
    return log;
}

// Keeps together what one scan needs: the log on disk, the open file, the settings and the session
// list, and records the percentages reported. The callback captures `this`, so a ScanRun must stay
// where it was built.
struct ScanRun {
    explicit ScanRun(std::string_view log, std::uint32_t viewDays = 0, std::size_t blockSize = kLogBlockSize)
        : temp(log) {
        // EXPECT and not ASSERT, because Google Test's fatal assertions return from the function
        // and cannot be used in a constructor.
        EXPECT_TRUE(file.open(temp.path()));
        settings.viewDays = viewDays;
        settings.today = kToday;
        settings.lineName = "Line 1";
        settings.blockSize = blockSize;
        scan = std::make_unique<LogScan>(file, settings, sessions);
        scan->setPercentCallback([this](int p) { percents.push_back(p); });
    }

    TempLog temp;
    ReadOnlyFile file;
    ScanSettings settings;
    SessionList sessions;
    // Declared after the file, the settings and the session list it was built from, so it is
    // destroyed before them.
    std::unique_ptr<LogScan> scan;
    std::vector<int> percents;
};

// Reduces a session list to its dates in list order. Comparing two results checks the number of
// sessions, their days and their order, but not their times or bodies.
std::vector<DayNumber> Dates(const SessionList& sessions) {
    std::vector<DayNumber> dates;
    for (const SessionRecord& s : sessions.entries()) dates.push_back(s.date);
    return dates;
}

}  // namespace

TEST(LogScan, FirstLineIsConsumedUnexamined) {
    const std::string session = Session("12-Mar-2001", "07:00:00", "07:01:00");
    {
        // The "^" line is the log's first line and is consumed, so nothing opens a session and the
        // three lines left add none.
        ScanRun run(session);
        ASSERT_TRUE(run.scan->begin(0));
        run.scan->runToEnd();
        EXPECT_EQ(run.scan->state(), LogScan::State::Completed);
        EXPECT_EQ(run.sessions.count(), 0u);
    }
    {
        const std::string log = Noise("12-Mar-2001", 1) + session + session;
        ScanRun run(log);
        ASSERT_TRUE(run.scan->begin(0));
        run.scan->runToEnd();
        EXPECT_EQ(run.sessions.count(), 2u);
        // Started at the second session's "^" line: that line is never examined.
        ScanRun fromSecond(log);
        // Byte positions count from 1 while string indexes count from 0, hence the + 1. If rfind
        // returns 100, the line starts at position 101.
        ASSERT_TRUE(fromSecond.scan->begin(static_cast<BytePosition>(log.rfind("^ ")) + 1));
        fromSecond.scan->runToEnd();
        EXPECT_EQ(fromSecond.sessions.count(), 0u);
    }
}

TEST(LogScan, EmptyAndOneLineLogs) {
    {
        ScanRun run("");
        EXPECT_FALSE(run.scan->begin(0));
        // With no first line to consume, begin() returns false and leaves the scan Cancelled, not
        // Completed, and no percentage is reported.
        EXPECT_EQ(run.scan->state(), LogScan::State::Cancelled);
        EXPECT_TRUE(run.percents.empty());
    }
    {
        ScanRun run("\x1A");  // only a Ctrl-Z: no line either
        EXPECT_FALSE(run.scan->begin(0));
    }
    {
        ScanRun run(Noise("12-Mar-2001", 1));
        ASSERT_TRUE(run.scan->begin(0));
        // begin() has already consumed the only line, so the first portion finds nothing more and
        // completes. 100 is the single percentage reported over both calls.
        EXPECT_EQ(run.scan->runPortion(), LogScan::State::Completed);
        EXPECT_EQ(run.percents, std::vector<int>{100});
    }
}

// Text without a line end at the end of the log is its last line, unless the log changes size
// during the scan: then it is a line the mailer is still writing, and the scan ends at the last
// whole line.
TEST(LogScan, UnterminatedLastLineIsALineUnlessTheLogIsBeingWritten) {
    const std::string date = "12-Mar-2001";
    const std::string whole = Noise(date, 1) + Session(date, "07:00:00", "07:01:00");
    const std::string growing = Session(date, "08:00:00", "08:01:00");
    const std::string cut = growing.substr(0, growing.size() - 2);  // the end line without CR LF
    // This session has no "*" line. Its length runs from the "^" line to the "Initialising modem"
    // line: 09:00:00 to 09:20:00 is 1200 s, so 120000 hundredths. Losing the unterminated third
    // line would therefore lose the session.
    const std::string bbs = LogLine('^', date, "09:00:00", "CONNECT 14400") +
                            LogLine(' ', date, "09:00:05", "Starting \"DOOR.BAT\"") +
                            LogLine(' ', date, "09:20:00", "Initialising modem");
    struct Case {
        const char* name;
        std::string log;
        std::string appendedDuringTheScan;
        std::size_t sessions;
        Hundredths lastSessionTime;
    };
    // In the second case the appended CR changes the size of the log, so the cut "*" line is not
    // taken, the second session never closes and the last entry is that of `whole`. In the fourth
    // case every line of both sessions is whole, and only the "^ 12-Mar" fragment is left out.
    const Case cases[] = {
        {"end line without CR LF", whole + cut, "", 2, 6000},
        {"end line being written", whole + cut, "\r", 1, 6000},
        {"end line with CR LF", whole + growing, "", 2, 6000},
        {"end line with CR LF, the next line being written", whole + growing, "^ 12-Mar", 2, 6000},
        {"third line of a BBS session without CR LF", whole + bbs.substr(0, bbs.size() - 2), "", 2, 120000},
    };
    // Blocks of 7 bytes are shorter than a log line, so each line has to be put together from
    // several reads. The results must match those of the normal block size.
    for (const std::size_t blockSize : {std::size_t{7}, kLogBlockSize}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(blockSize));
            ScanRun run(c.log, 0, blockSize);
            if (!c.appendedDuringTheScan.empty()) {
                // ScanRun has already opened the file, so the growth comes after the open and
                // before the first read. The temporary stream is destroyed at the end of this
                // statement, which puts the bytes in the file before begin() runs.
                std::ofstream(run.temp.path(), std::ios::binary | std::ios::app) << c.appendedDuringTheScan;
            }
            ASSERT_TRUE(run.scan->begin(0));
            run.scan->runToEnd();
            EXPECT_EQ(run.sessions.count(), c.sessions);
            EXPECT_FALSE(run.scan->readFailed());
            // Entries are numbered from 1, so entry(count()) is the last one. This check stops the
            // test before an empty list would lead to entry(0).
            ASSERT_GE(run.sessions.count(), 1u);
            EXPECT_EQ(run.sessions.entry(run.sessions.count()).sessionTime, c.lastSessionTime);
        }
    }
}

TEST(LogScan, PortionsReadTheBudgetThenStopAtAYieldPoint) {
    const std::string log = DaysLog(1, 40);
    ScanRun whole(log);
    ASSERT_TRUE(whole.scan->begin(0));
    whole.scan->runToEnd();
    ASSERT_EQ(whole.sessions.count(), 40u);

    ScanRun run(log);
    ASSERT_TRUE(run.scan->begin(0));
    // begin() reads the first line itself. Its bytes are taken off below so that only what the
    // portion read is held against the budget.
    const ByteCount firstLine = run.scan->bytesRead();
    ASSERT_EQ(run.scan->runPortion(1000), LogScan::State::Reading);
    const ByteCount afterOne = run.scan->bytesRead() - firstLine;
    // The budget is a minimum: the portion reads at least 1000 bytes and then goes on to a point
    // where it may stop. Here that is the next session end, which with four-line sessions is less
    // than 400 bytes further.
    EXPECT_GE(afterOne, 1000);
    EXPECT_LT(afterOne, 1000 + 400);  // on to the next session end, not further
    EXPECT_GT(run.sessions.count(), 0u);
    // Starts at 1 for the portion run above. The loop adds one for each further portion that
    // returns Reading, so the portion that completes the scan is not counted.
    int portions = 1;
    while (run.scan->runPortion(1000) == LogScan::State::Reading) ++portions;
    EXPECT_GT(portions, 5);
    EXPECT_EQ(run.sessions.count(), whole.sessions.count());

    // Given time, one portion goes on to the end.
    ScanRun fast(log);
    ASSERT_TRUE(fast.scan->begin(0));
    // With a time allowance as the second argument, reaching 1000 bytes does not end the portion
    // while time is left.
    EXPECT_EQ(fast.scan->runPortion(1000, 600000), LogScan::State::Completed);
    EXPECT_EQ(fast.sessions.count(), 40u);
}

TEST(LogScan, PortionEndsOnTimeInALongRunOfSkippedLines) {
    // 6000 lines without a session, then sessions, one of them with a long body.
    const std::string date = FormatDateD8(kToday);
    std::string longSession = LogLine('^', date, "11:00:00", "CONNECT 33600/ARQ/V34") +
                              LogLine(' ', date, "11:00:00", "EMSI data receive") + Noise(date, 3000) +
                              LogLine('*', date, "11:30:00", "Session completed successfully");
    const std::string noise = Noise(date, 6000);
    const std::string log = noise + Session(date, "10:00:00", "10:05:00") + longSession + Noise(date, 10);
    ScanRun whole(log);
    ASSERT_TRUE(whole.scan->begin(0));
    whole.scan->runToEnd();
    ASSERT_EQ(whole.sessions.count(), 2u);

    // Every look at the clock finds 5 ms more gone: a 20 ms portion ends at the fourth look.
    std::int64_t looks = 0;
    // `looks` is declared before `run`, so it outlives the scan whose clock refers to it.
    ScanRun run(log);
    run.settings.clockMilliseconds = [&looks] { return 5 * looks++; };
    // The scan is built again so that it gets the settings with the test clock. The percent
    // callback was set on the replaced scan, so `percents` stays empty in this run.
    run.scan = std::make_unique<LogScan>(run.file, run.settings, run.sessions);
    ASSERT_TRUE(run.scan->begin(0));
    ASSERT_EQ(run.scan->runPortion(1000, 20), LogScan::State::Reading);
    // The portion passed its 1000 bytes and stopped before half of the noise, which holds no
    // session end. Running out of time must therefore also let a portion stop between skipped
    // lines.
    EXPECT_LT(run.scan->bytesRead(), static_cast<ByteCount>(noise.size()) / 2);
    EXPECT_GT(run.scan->bytesRead(), 1000);
    int portions = 1;
    while (run.scan->runPortion(1000, 20) == LogScan::State::Reading) ++portions;
    EXPECT_GE(portions, 6);
    // No portion ended inside a session body: both sessions are whole.
    ASSERT_EQ(run.sessions.count(), 2u);
    EXPECT_EQ(run.sessions.entry(2).logCount, whole.sessions.entry(2).logCount);
    // The opening line, the "EMSI data receive" line, 3000 noise lines and the closing line make
    // 3003. A body cut by the end of a portion would give a smaller count.
    EXPECT_EQ(run.sessions.entry(2).logCount, 3003);
    EXPECT_EQ(run.sessions.entry(2).sessionTime, whole.sessions.entry(2).sessionTime);

    // Without a time limit the run of skipped lines is one portion.
    ScanRun untimed(log);
    ASSERT_TRUE(untimed.scan->begin(0));
    ASSERT_EQ(untimed.scan->runPortion(1000), LogScan::State::Reading);
    // The 1000 bytes are used up early in the noise, but without a time limit the portion reads
    // through all of it before it finds a place to stop.
    EXPECT_GT(untimed.scan->bytesRead(), static_cast<ByteCount>(noise.size()));
}

TEST(LogScan, PercentChangesOnlyWithTheWholePercentage) {
    const std::string log = DaysLog(2, 30);
    ScanRun run(log);
    ASSERT_TRUE(run.scan->begin(0));
    run.scan->runToEnd();
    ASSERT_FALSE(run.percents.empty());
    // Strictly rising values mean that no percentage is reported twice, however many lines fall
    // within the same percent.
    for (std::size_t i = 1; i < run.percents.size(); ++i) EXPECT_GT(run.percents[i], run.percents[i - 1]);
    EXPECT_EQ(run.percents.back(), 100);
    EXPECT_EQ(run.scan->percent(), 100);
    // The total includes the first line, which begin() consumed before any portion ran.
    EXPECT_EQ(run.scan->bytesRead(), static_cast<ByteCount>(log.size()));

    // Counted from the start position: a scan from the middle ends below 100.
    ScanRun half(log);
    const BytePosition middle = static_cast<BytePosition>(log.find("^ ", log.size() / 2)) + 1;
    ASSERT_TRUE(half.scan->begin(middle));
    half.scan->runToEnd();
    // The bytes from `middle` to the end are divided by the size of the whole log, not of the part
    // scanned. With 1000 bytes and `middle` at 501, (1000 - 501 + 1) * 100 / 1000 gives 50.
    EXPECT_EQ(half.scan->percent(), static_cast<int>((log.size() - middle + 1) * 100 / log.size()));
    EXPECT_LT(half.scan->percent(), 100);
}

TEST(LogScan, CancelKeepsTheSessionsSoFar) {
    ScanRun run(DaysLog(1, 40));
    ASSERT_TRUE(run.scan->begin(0));
    run.scan->runPortion(1000);
    const std::size_t sessions = run.sessions.count();
    run.scan->cancel();
    EXPECT_EQ(run.scan->state(), LogScan::State::Cancelled);
    // Cancelling is final: a further portion reports Cancelled again and adds no session.
    EXPECT_EQ(run.scan->runPortion(1000), LogScan::State::Cancelled);
    EXPECT_EQ(run.sessions.count(), sessions);
}

TEST(LogScan, ReadFailureWarnsCompletesAndDropsTheOpenSession) {
    const std::string date = "12-Mar-2001";
    const std::string log = Noise(date, 1) + Session(date, "07:00:00", "07:01:00") +
                            LogLine('^', date, "08:00:00", "CONNECT 33600") +
                            LogLine(' ', date, "08:00:01", "EMSI data receive") + Noise(date, 200) +
                            LogLine('*', date, "08:10:00", "Session completed successfully");
    TestOperator op;
    // The block must be smaller than the log. The first 4096 bytes hold the noise line, the whole
    // first session and the start of the second, whose 200 noise lines run past the block. The end
    // of the second session therefore needs another read.
    ScanRun run(log, 0, 4096);
    ASSERT_TRUE(run.scan->begin(0));
    run.file.close();  // the next block cannot be read
    run.scan->runToEnd();
    // A failed read still ends the scan as Completed. Only readFailed() tells it apart from a scan
    // that reached the end of the log.
    EXPECT_EQ(run.scan->state(), LogScan::State::Completed);
    EXPECT_TRUE(run.scan->readFailed());
    EXPECT_EQ(run.sessions.count(), 1u);
    ASSERT_EQ(op.boxes.size(), 1u);
    EXPECT_EQ(op.boxes[0].caption, "Record Retrieval Error");
    EXPECT_EQ(
        op.boxes[0].text,
        "Error: (File Not Open (37)) attempting to access a record from the log file.  Returning to previous window.");
}

TEST(LogScanStart, ViewDaysAndTheFirstLine) {
    struct Case {
        const char* name;
        std::uint32_t viewDays;
        int firstLineAge;
        bool searched;
    };
    // A limit of 0 means no limit. The unsearched cases show that a first line slightly past the
    // limit, such as 4 days old with a limit of 3, still gives position 0, a scan from the
    // beginning.
    const Case cases[] = {
        {"no limit", 0, 30, false},
        {"first line 4 days old, limit 3", 3, 4, false},
        {"first line today, limit 1", 1, 0, false},
        {"first line 2 days old, limit 1", 1, 2, false},
        {"first line 30 days old, limit 3", 3, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One day more than the age, because today counts as a day: an age of 4 needs 5 days for
        // the first line to be dated kToday - 4.
        const std::string log = DaysLog(c.firstLineAge + 1, 10);
        ScanRun run(log, c.viewDays);
        const BytePosition start = run.scan->findStartPosition();
        if (c.searched) {
            // With 31 days and a limit of 3, about 28/31 or 90% of the log is too old. Asking for
            // more than 80% leaves the search about three days of slack.
            EXPECT_GT(start, static_cast<BytePosition>(log.size() * 8 / 10));
            EXPECT_EQ(log[static_cast<std::size_t>(start) - 2], '\n');
        } else {
            EXPECT_EQ(start, 0);
        }
    }
}

TEST(LogScanStart, BisectedScanFindsTheSameSessionsAsAWholeScan) {
    const std::string log = DaysLog(40, 20);
    for (const std::uint32_t viewDays : {1u, 3u, 7u}) {
        SCOPED_TRACE(viewDays);
        ScanRun whole(log, viewDays);
        ASSERT_TRUE(whole.scan->begin(0));
        whole.scan->runToEnd();
        ScanRun bisected(log, viewDays);
        const BytePosition start = bisected.scan->findStartPosition();
        // A start of 0 or 1 would make the second scan a whole scan too, and the comparison below
        // would prove nothing.
        ASSERT_GT(start, 1);
        ASSERT_TRUE(bisected.scan->begin(start));
        bisected.scan->runToEnd();
        EXPECT_EQ(Dates(bisected.sessions), Dates(whole.sessions));
        // The whole scan also leaves out sessions older than the limit, so the start position only
        // saves reading. Today is included: a limit of 3 shows today and the two days before, 60
        // sessions.
        EXPECT_EQ(whole.sessions.count(), viewDays * 20u);
        // `log.size() / 40` is about one day's bytes. The scan may read the days shown and one
        // more, so for a limit of 1 about a twentieth of the log.
        EXPECT_LT(bisected.scan->bytesRead(), static_cast<ByteCount>(log.size() / 40 * (viewDays + 1)));
    }
}

TEST(LogScanStart, SearchEndsOnNastyLogs) {
    const std::string old = FormatDateD8(kToday - 30);
    const std::string today = FormatDateD8(kToday);
    struct Case {
        const char* name;
        std::string log;
    };
    const Case cases[] = {
        {"empty log", ""},
        {"one giant line", LogLine(' ', old, "00:00:00", std::string(200000, 'x')).substr(0, 200025)},
        {"giant first line", LogLine(' ', old, "00:00:00", std::string(100000, 'x')) + Noise(today, 20)},
        {"giant line in the middle",
         Noise(old, 50) + LogLine(' ', old, "00:00:00", std::string(100000, 'x')) + Noise(today, 50)},
        {"only line feeds", std::string(5000, '\n')},
        {"old lines, the last without line end", Noise(old, 500) + "x"},
        {"all lines old", Noise(old, 2000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanRun run(c.log, 3);
        const BytePosition start = run.scan->findStartPosition();
        EXPECT_GE(start, 0);
        // Position size + 1 is just past the last byte, the furthest start allowed. For the empty
        // log that is 1.
        EXPECT_LE(start, static_cast<BytePosition>(c.log.size()) + 1);
        if (start > 1) {
            // Position `start` is index start - 1, so the byte before it is at start - 2. A line
            // feed there proves that the scan starts at the beginning of a line. Positions 0 and 1
            // have no byte before them, hence the condition.
            EXPECT_EQ(c.log[static_cast<std::size_t>(start) - 2], '\n');
        }
    }

    // Random logs of short and long lines with dates out of order.
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        std::string log;
        const int lines = std::uniform_int_distribution<int>(1, 60)(random);
        for (int l = 0; l < lines; ++l) {
            const DayNumber day = kToday - std::uniform_int_distribution<int>(0, 40)(random);
            // About one line in four gets a text of 300 to 5000 characters and the others at most
            // 60, so the search meets both lines far longer than its 300-byte slack and groups of
            // short ones.
            const int length = std::uniform_int_distribution<int>(0, 3)(random) == 0
                                   ? std::uniform_int_distribution<int>(300, 5000)(random)
                                   : std::uniform_int_distribution<int>(0, 60)(random);
            log += LogLine(' ', FormatDateD8(day), "12:00:00", std::string(static_cast<std::size_t>(length), 'm'));
        }
        ScanRun run(log, std::uniform_int_distribution<std::uint32_t>(1, 10)(random));
        const BytePosition start = run.scan->findStartPosition();
        ASSERT_LE(start, static_cast<BytePosition>(log.size()) + 1);
        if (start > 1) {
            ASSERT_EQ(log[static_cast<std::size_t>(start) - 2], '\n');
        }
    }
}

// Runs of NUL bytes (what a crash or a preallocating writer leaves) and of undated text before,
// inside and after the last days: the days limit shows the sessions a whole scan shows within
// it, and a run before the limit does not make the search read the old part.
TEST(LogScanStart, UndatedRunsNeverHideRecentSessions) {
    const int days = 40;
    const int sessionsPerDay = 20;
    std::string undatedText;
    for (int i = 0; i < 3000; ++i) undatedText += "undated text from an editor\r\n";
    struct Run {
        const char* name;
        std::string bytes;
    };
    // Without a line end, the NUL bytes join the first line of the day that follows. That is a
    // noise line, so no session is damaged.
    const Run runs[] = {
        {"NUL bytes", std::string(300 << 10, '\0')},
        {"NUL bytes after a line end", std::string(300 << 10, '\0') + "\r\n"},
        {"undated text", undatedText},
    };
    struct Place {
        const char* name;
        int daysBeforeEnd;  // the run comes before this day's lines; 0: after the last line
        bool readsLittle;   // the search skips the old part although the run is there
    };
    const Place places[] = {
        {"long before the limit", 20, true},
        {"inside the limit", 3, true},
        {"after the last line", 0, true},
    };
    for (const Run& run : runs) {
        for (const Place& place : places) {
            SCOPED_TRACE(std::string(run.name) + ", " + place.name);
            const std::string before = DaysLog(days, sessionsPerDay);
            std::string log;
            if (place.daysBeforeEnd == 0) {
                log = before + run.bytes;
            } else {
                const std::string after = DaysLog(place.daysBeforeEnd, sessionsPerDay);
                // `after` is the tail of `before`, so this puts the run between two days without
                // losing or repeating a line. With `daysBeforeEnd` 3 the run stands before the
                // line dated kToday - 2.
                log = before.substr(0, before.size() - after.size()) + run.bytes + after;
            }
            const std::uint32_t viewDays = 7;
            ScanRun whole(log, viewDays);
            ASSERT_TRUE(whole.scan->begin(0));
            whole.scan->runToEnd();
            // Seven days of 20 sessions make 140. The check proves that the run hides nothing from
            // the whole scan before that scan serves as the reference.
            ASSERT_EQ(whole.sessions.count(), viewDays * sessionsPerDay);
            ScanRun bisected(log, viewDays);
            const BytePosition start = bisected.scan->findStartPosition();
            ASSERT_TRUE(bisected.scan->begin(start));
            bisected.scan->runToEnd();
            EXPECT_EQ(Dates(bisected.sessions), Dates(whole.sessions));
            if (place.readsLittle && run.bytes != undatedText) {
                // Allows the days shown, one day more and the run itself once, since a run inside
                // or after those days has to be read through.
                EXPECT_LT(bisected.scan->bytesRead(),
                          static_cast<ByteCount>(before.size() / days * (viewDays + 1) + run.bytes.size()));
            }
        }
    }
}

// A log whose first read finds no line is not searched: the narrower view never shows more
// than the whole one.
TEST(LogScanStart, LogWithoutAFirstLineIsNotSearched) {
    const std::string log = std::string("\x1A") + DaysLog(10, 5);
    for (const std::uint32_t viewDays : {0u, 3u}) {
        SCOPED_TRACE(viewDays);
        ScanRun run(log, viewDays);
        const BytePosition start = run.scan->findStartPosition();
        // Both limits must give the same outcome, position 0 and a begin() that fails, so that
        // setting a limit cannot bring up sessions the unlimited view lacks.
        EXPECT_EQ(start, 0);
        EXPECT_FALSE(run.scan->begin(start));
        EXPECT_EQ(run.sessions.count(), 0u);
    }
}

// A Ctrl-Z ends the log for the scan, however many dated lines follow it (an editor's end of
// file, then the mailer appending): the days limit never shows a session the whole scan does not.
TEST(LogScanStart, DatedTextAfterACtrlZIsNotSearchedInto) {
    const int days = 40;
    const int sessionsPerDay = 20;
    const std::string whole = DaysLog(days, sessionsPerDay);
    for (const int daysAfter : {2, 5, 20}) {
        SCOPED_TRACE(daysAfter);
        const std::string after = DaysLog(daysAfter, sessionsPerDay);
        // The Ctrl-Z stands in front of the last `daysAfter` days. With a limit of 7, a value of 2
        // leaves five of the days shown before it, 5 leaves two and 20 leaves none.
        const std::string log = whole.substr(0, whole.size() - after.size()) + "\x1A" + after;
        const std::uint32_t viewDays = 7;
        ScanRun reference(log, viewDays);
        ASSERT_TRUE(reference.scan->begin(0));
        reference.scan->runToEnd();
        ScanRun bisected(log, viewDays);
        const BytePosition start = bisected.scan->findStartPosition();
        // The right side is the number of bytes before the Ctrl-Z, so the start may not be at the
        // Ctrl-Z or in the dated text after it.
        EXPECT_LE(start, static_cast<BytePosition>(whole.size() - after.size()));
        // begin() may find no line at the chosen start. The list then stays empty, which is
        // correct only if the reference found no sessions either.
        if (bisected.scan->begin(start)) bisected.scan->runToEnd();
        EXPECT_EQ(Dates(bisected.sessions), Dates(reference.sessions));
    }
}
