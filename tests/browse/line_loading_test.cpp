// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the lines as the window and the export share it: the check of every log with the
// text of each unopenable one, the order of a runner's steps, and one sorted list of all lines.

#include "browse/line_loading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_operator.h"
#include "config/program_state.h"
#include "core/today.h"
#include "tests/support/file_line_logs.h"
#include "tests/support/log_files.h"

namespace mibrox {
namespace {

using testing::LogLine;
using testing::TempLog;

// One incoming session per time, each on the given date.
std::string Sessions(std::string_view date, const std::vector<std::string_view>& times) {
    // One header line opens the log, then each time adds four lines. All four carry that same
    // time, so a session starts and ends in the same second.
    std::string log = LogLine(' ', date, "00:00:00", "Using log file D:\\ARGUS\\LOG\\LINE.LOG");
    for (const std::string_view time : times) {
        log += LogLine('^', date, time, "CONNECT 31200/ARQ");
        log += LogLine(' ', date, time, "EMSI data receive");
        log += LogLine('=', date, time, "   Address : 2:5020/1");
        log += LogLine('*', date, time, "Session completed successfully");
    }
    return log;
}

void AddLine(std::string_view name, std::string_view log) {
    LineQueue.buffer.name = name;
    LineQueue.buffer.log = log;
    LineQueue.append();
}

// Records the steps it is asked for.
class RecordingRunner final : public LineScanRunner {
public:
    // The scan must already have begun when prepare is called, and CurrentLineName must already
    // name its line.
    void prepare(LogScan& scan) override {
        steps += "prepare " + CurrentLineName.str() + "; ";
        EXPECT_EQ(scan.state(), LogScan::State::Reading);
    }
    void run(LogScan& scan) override {
        steps += "run; ";
        scan.runToEnd();
    }
    void end() override { steps += "end; "; }
    std::string steps;
};

// The program's lists and the override of today are global, so they are put back after a test as
// well as set before it.
class LineLoading : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramLists();
        SetTodayOverride(DayFromCivil(2026, 12, 22));
    }
    void TearDown() override {
        ResetProgramLists();
        SetTodayOverride(std::nullopt);
    }
    TestOperator op;
};

TEST_F(LineLoading, UnopenableLogsAreToldInLineOrder) {
    const TempLog log(Sessions("21-Dec-2026", {"10:00:00"}));
    const std::string missing = log.path() + ".missing";
    AddLine("Line 1", missing);
    AddLine("Line 2", log.path());
    AddLine("Line 3", "/nonexistent/folder/LINE3.LOG");
    std::vector<std::string> told;
    EXPECT_FALSE(CheckAllLines([&](const std::string& text) { told.push_back(text); }));
    EXPECT_EQ(told, (std::vector<std::string>{"File Not Found : " + missing + " (Line 1)",
                                              "Path Not Found : /nonexistent/folder/LINE3.LOG (Line 3)"}));
    EXPECT_EQ(LineQueue.count(), 3u);
    EXPECT_FALSE(LogFile.isOpen());

    LinesFromCommandLine = true;  // logs named on the command line: the unopenable ones are left out
    told.clear();
    EXPECT_FALSE(CheckAllLines([&](const std::string& text) { told.push_back(text); }));
    EXPECT_EQ(told.size(), 2u);
    ASSERT_EQ(LineQueue.count(), 1u);
    EXPECT_EQ(LineQueue.entry(1).name, "Line 2");
    EXPECT_TRUE(CheckAllLines([](const std::string&) { FAIL() << "every log opens"; }));
}

TEST_F(LineLoading, EveryLineIsScannedAndAllSessionsSorted) {
    const TempLog first(Sessions("21-Dec-2026", {"09:00:00", "11:00:00"}));
    const TempLog empty("");
    const TempLog second(Sessions("21-Dec-2026", {"10:00:00"}));
    AddLine("Line 1", first.path());
    AddLine("Empty", empty.path());
    AddLine("Line 2", second.path());
    // ScanAllLines must empty the queue first: this entry is absent from the rows expected below.
    SessionQueue.buffer.line = "left from before";
    SessionQueue.append();

    RecordingRunner runner;
    std::vector<LogFollowPoint> points;
    ScanAllLines(runner, &points);
    // The empty log has nothing to run, so "run" is left out for it, yet it still gets prepare,
    // end and a follow point.
    EXPECT_EQ(runner.steps, "prepare Line 1; run; end; prepare Empty; end; prepare Line 2; run; end; ");
    EXPECT_EQ(points.size(), 3u);
    EXPECT_FALSE(LogFile.isOpen());
    std::vector<std::string> rows;
    for (const SessionRecord& s : SessionQueue.entries()) rows.push_back(s.line.str() + " " + std::to_string(s.time));
    EXPECT_EQ(rows, (std::vector<std::string>{"Line 1 " + std::to_string(ClockFromTime(9, 0, 0)),
                                              "Line 2 " + std::to_string(ClockFromTime(10, 0, 0)),
                                              "Line 1 " + std::to_string(ClockFromTime(11, 0, 0))}));
}

// The files are kept for a runner that keeps them (the window's), not for one that does not
// (an export of a table without files); the sessions are the same either way.
TEST_F(LineLoading, FilesAreKeptWhenTheRunnerKeepsThem) {
    class FilelessRunner final : public LineScanRunner {
    public:
        void prepare(LogScan&) override {}
        void run(LogScan& scan) override { scan.runToEnd(); }
        bool keepsFiles() const override { return false; }
    };
    const testing::FileLineLog withFiles = testing::FileLineLogs().front();
    const TempLog log(withFiles.log);
    AddLine("Line 1", log.path());
    RecordingRunner keeping;
    ScanAllLines(keeping);
    EXPECT_EQ(SessionFileStore.fileCount(), withFiles.files.size());
    const std::size_t sessions = SessionQueue.count();
    FilelessRunner fileless;
    ScanAllLines(fileless);
    EXPECT_EQ(SessionFileStore.fileCount(), 0u);
    EXPECT_EQ(SessionQueue.count(), sessions);
    EXPECT_GT(sessions, 0u);
}

TEST(ScanTexts, TitlePercentAndCompletion) {
    // The line's name goes in as windows-1251 bytes and comes out within a UTF-8 title.
    EXPECT_EQ(ScanTitle("\xCB\xE8\xED\xE8\xFF 1"), "Просмотр лога по Линия 1");
    // The number is padded to three places, so the text keeps its length from 0 to 100.
    EXPECT_EQ(PercentText(0), "  0% завершено");
    EXPECT_EQ(PercentText(42), " 42% завершено");
    EXPECT_EQ(PercentText(100), "100% завершено");
    EXPECT_EQ(kScanCompletedText, "Данные обработаны.");
}

}  // namespace
}  // namespace mibrox
