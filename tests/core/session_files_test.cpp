// SPDX-License-Identifier: GPL-3.0-or-later
// The files a scan keeps for each session: one small log per file line kind, each with the
// files it must give (session, direction, name as the log writes it, size, part) and the line
// that recorded each; then the store itself over following and stretches' pieces.

#include "core/session_files.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/calendar.h"
#include "core/log_scan.h"
#include "tests/support/file_line_logs.h"
#include "tests/support/log_files.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

const DayNumber kToday = DayFromCivil(kFileLogYear, kFileLogMonth, kFileLogDay);
constexpr FileDirection In = FileDirection::Received;
constexpr FileDirection Out = FileDirection::Sent;

struct Scanned {
    SessionList sessions;
    SessionFiles files;
};

void ScanText(const std::string& text, std::uint32_t viewDays, Scanned& out) {
    TempLog log(text);
    ReadOnlyFile file;
    ASSERT_TRUE(file.open(log.path()));
    ScanSettings settings;
    settings.today = kToday;
    settings.viewDays = viewDays;
    settings.lineName = "Line 1";
    LogScan scan(file, settings, out.sessions, &out.files);
    if (scan.begin(scan.findStartPosition())) scan.runToEnd();
}

}  // namespace

TEST(SessionFiles, EachFileLineKindGivesItsFiles) {
    for (const FileLineLog& c : FileLineLogs()) {
        Scanned scanned;
        ScanText(c.log, c.viewDays, scanned);
        ASSERT_EQ(scanned.files.count(), c.files.size()) << c.name;
        for (std::size_t i = 0; i < c.files.size(); ++i) {
            const ExpectedFile& want = c.files[i];
            const SessionFile& got = scanned.files.entry(i);
            ASSERT_LT(want.session, scanned.sessions.count()) << c.name;
            EXPECT_EQ(got.session(), scanned.sessions.entry(want.session + 1).logPointer) << c.name << " " << i;
            EXPECT_EQ(got.direction, want.direction) << c.name << " " << i;
            EXPECT_EQ(scanned.files.name(got), want.name) << c.name << " " << i;
            EXPECT_EQ(got.size, want.size) << c.name << " " << i;
            EXPECT_EQ(got.part, want.part) << c.name << " " << i;
            const std::string recording = c.log.substr(static_cast<std::size_t>(got.line() - 1));
            const std::string line = recording.substr(0, recording.find('\n'));
            EXPECT_NE(line.find(want.recordedBy), std::string::npos) << c.name << " " << i << ": " << line;
        }
    }
}

TEST(SessionFiles, ASessionsFilesAreFoundByItsPosition) {
    const FileLineLog twoSessions = FileLineLogs()[7];
    ASSERT_EQ(std::string(twoSessions.name), "the same name in two sessions");
    const std::string withoutFiles = LogLine('^', "22-Dec-2026", "12:00:00", "CONNECT 33600") +
                                     LogLine(' ', "22-Dec-2026", "12:00:00", "EMSI data receive") +
                                     LogLine('*', "22-Dec-2026", "12:01:00", "Session completed successfully");
    Scanned scanned;
    ScanText(twoSessions.log + withoutFiles, 0, scanned);
    ASSERT_EQ(scanned.sessions.count(), 3u);
    for (std::size_t s = 1; s <= 3; ++s) {
        const auto [first, last] = scanned.files.ofSession(scanned.sessions.entry(s).logPointer);
        EXPECT_EQ(last - first, s < 3 ? 1u : 0u) << s;
        for (std::size_t i = first; i < last; ++i)
            EXPECT_EQ(scanned.files.entry(i).session(), scanned.sessions.entry(s).logPointer);
    }
}

// Following drops the files of the sessions read again and appends the new ones; their names
// go where the dropped ones were, and a copy between stores keeps every name.
TEST(SessionFiles, RemovingFromASessionAndAppendingKeepsEveryName) {
    SessionFiles files;
    for (int s = 1; s <= 300; ++s)
        for (int f = 0; f < 3; ++f)
            files.add({s * 100, s * 100 + f + 1, s + f, f == 1 ? Out : In, f == 2},
                      std::string(static_cast<std::size_t>(200 + f), static_cast<char>('A' + s % 26)));
    files.removeFrom(150 * 100);
    EXPECT_EQ(files.count(), 149u * 3);
    SessionFiles more;
    more.add({150 * 100, 150 * 100 + 1, 7, Out, false}, "NEW.PKT");
    files.appendFrom(more, 0);
    ASSERT_EQ(files.count(), 149u * 3 + 1);
    EXPECT_EQ(files.name(files.entry(files.count() - 1)), "NEW.PKT");
    for (std::size_t i = 0; i + 1 < files.count(); ++i) {
        const SessionFile& f = files.entry(i);
        EXPECT_EQ(files.name(f),
                  std::string(static_cast<std::size_t>(200 + i % 3), static_cast<char>('A' + f.session() / 100 % 26)));
    }
    SessionFiles copy;
    copy.appendFrom(files, files.firstFrom(100 * 100));
    EXPECT_EQ(copy.count(), files.count() - 99 * 3);
    EXPECT_EQ(copy.name(copy.entry(0)), files.name(files.entry(99 * 3)));
}

// A stretch's store taken over keeps its own names: the files left behind at the hand-over are
// not seen, a session's files are found in either store's part, and removing and adding go on
// across the join; a removal back into the first part drops the part taken over.
TEST(SessionFiles, TakingOverAStoreKeepsItsFilesAndNames) {
    const auto nameOf = [](BytePosition session, int f) { return std::to_string(session) + "." + std::to_string(f); };
    const auto fill = [&](SessionFiles& files, BytePosition from, BytePosition to) {
        for (BytePosition s = from; s < to; s += 100) {
            for (int f = 0; f < 2; ++f) files.add({s, s + f + 1, f, f == 0 ? In : Out, false}, nameOf(s, f));
            files.keepAdded();
        }
    };
    const auto expectFiles = [&](const SessionFiles& files, std::vector<BytePosition> sessions) {
        ASSERT_EQ(files.count(), sessions.size() * 2);
        for (std::size_t i = 0; i < files.count(); ++i) {
            const SessionFile& file = files.entry(i);
            EXPECT_EQ(file.session(), sessions[i / 2]) << i;
            EXPECT_EQ(files.name(file), nameOf(file.session(), static_cast<int>(i % 2))) << i;
        }
        for (std::size_t s = 0; s < sessions.size(); ++s)
            EXPECT_EQ(files.ofSession(sessions[s]), std::make_pair(2 * s, 2 * s + 2)) << sessions[s];
    };
    const auto range = [](BytePosition from, BytePosition to) {
        std::vector<BytePosition> sessions;
        for (BytePosition s = from; s < to; s += 100) sessions.push_back(s);
        return sessions;
    };
    const auto concat = [](std::vector<BytePosition> a, const std::vector<BytePosition>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };

    SessionFiles files;
    fill(files, 100, 5000);
    SessionFiles stretch;
    fill(stretch, 4800, 9000);  // its first sessions were read by the whole scan already
    files.takeFrom(std::move(stretch), stretch.firstFrom(5000));
    EXPECT_EQ(stretch.count(), 0u);
    expectFiles(files, concat(range(100, 5000), range(5000, 9000)));

    files.removeFrom(7000);
    fill(files, 7000, 7500);
    expectFiles(files, concat(range(100, 5000), range(5000, 7500)));

    SessionFiles last;
    fill(last, 7500, 8000);
    files.takeFrom(std::move(last), 0);
    expectFiles(files, concat(range(100, 5000), range(5000, 8000)));

    files.removeFrom(3000);
    fill(files, 3000, 3300);
    expectFiles(files, range(100, 3300));
    EXPECT_EQ(files.firstFrom(99999), files.count());
}

// Log positions are held in five bytes: those of a log's first 1 TiB come back exactly, and a
// file recorded beyond it is not kept, nor any after it, added or taken over.
TEST(SessionFiles, PositionsOfTheFirstTebibyteComeBackExactly) {
    const std::vector<BytePosition> positions = {1, 255, 256, (BytePosition{1} << 32) + 5, FilePosition::kLast};
    SessionFiles files;
    for (const BytePosition at : positions) files.add({at, at, at, In, false}, "F.PKT");
    ASSERT_EQ(files.count(), positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        EXPECT_EQ(files.entry(i).session(), positions[i]);
        EXPECT_EQ(files.entry(i).line(), positions[i]);
        EXPECT_EQ(files.entry(i).size, positions[i]);
    }
    EXPECT_FALSE(files.full());
    files.add({FilePosition::kLast, FilePosition::kLast + 1, 1, Out, false}, "BEYOND.PKT");
    files.add({FilePosition::kLast, FilePosition::kLast, 1, Out, false}, "AFTER.PKT");
    SessionFiles later;
    later.add({FilePosition::kLast, FilePosition::kLast, 1, Out, false}, "TAKEN.PKT");
    files.takeFrom(std::move(later), 0);
    EXPECT_EQ(files.count(), positions.size());
    EXPECT_TRUE(files.full());
}
