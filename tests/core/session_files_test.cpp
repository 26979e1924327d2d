// The files a scan keeps for each session: one small log per file line kind, each with the
// files it must give (session, direction, name as the log writes it, size, part) and the line
// that recorded each; then the store itself over following and stretches' pieces.

#include "core/session_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log_scan.h"
#include "core/pictures.h"
#include "tests/support/log_files.h"

using namespace mibrox;
using mibrox::testing::LogLine;
using mibrox::testing::TempLog;

namespace {

const DayNumber kToday = DayFromCivil(2026, 12, 22);

std::string L(char mark, const char* time, const std::string& message) {
    return LogLine(mark, "22-Dec-2026", time, message);
}
std::string Yesterday(char mark, const char* time, const std::string& message) {
    return LogLine(mark, "21-Dec-2026", time, message);
}

std::string Start(const char* time) {
    return L('^', time, "CONNECT 33600/ARQ/V34") + L(' ', time, "EMSI data receive") +
           L('=', time, "   Address : 2:5020/52") + L(':', time, "     SysOp : Ivan Petrov from Moscow") +
           L(' ', time, "Handshake time - 3 seconds");
}
std::string Completed(const char* time) { return L('*', time, "Session completed successfully"); }
std::string Aborted(const char* time) { return L('*', time, "Session aborted"); }
std::string Receive(const std::string& name, const char* size) {
    return L(' ', "10:00:01", "Receiving '" + name + "' (" + size + "b)") +
           L(' ', "10:00:02", "3318 CPS, Received 'D:\\FIDO\\INBOUND\\" + name + "'");
}
std::string Send(const std::string& path, const char* size, const std::string& sentAs) {
    return L(' ', "10:00:03", "Sending '" + path + "' (" + size + "b)") +
           L(' ', "10:00:04", "3318 CPS, Sent '" + sentAs + "'");
}

struct Expected {
    std::size_t session;  // 0-based among the log's sessions
    FileDirection direction;
    std::string name;
    ByteCount size;
    bool part;
    std::string recordedBy;  // a word of the line that recorded it
};

struct Case {
    const char* name;
    std::string log;
    std::vector<Expected> files;
    std::uint32_t viewDays = 0;
};

constexpr FileDirection In = FileDirection::Received;
constexpr FileDirection Out = FileDirection::Sent;

std::vector<Case> Cases() {
    return {
        {"received whole",
         Start("10:00:00") + Receive("NODELIST.Z52", "123,456") + Completed("10:01:00"),
         {{0, In, "NODELIST.Z52", 123456, false, "Received"}}},
        {"received in part",
         Start("10:00:00") + L(' ', "10:00:01", "Receiving '0000FC22.MO1' (268,812b)") +
             L('*', "10:00:02",
               "3211 CPS, Part of '0000FC22.MO1' (115,596b) is temporarily stored as "
               "'D:\\FIDO\\INTEMP\\badwazoo.0A3'") +
             Aborted("10:01:00"),
         {{0, In, "0000FC22.MO1", 115596, true, "Part of"}}},
        {"received resumed from an offset",
         Start("10:00:00") + L(' ', "10:00:01", "Receiving '0000FC22.MO1' (268,812b)") +
             L(' ', "10:00:01", "Receiving from offset 115,596") +
             L(' ', "10:00:02", "3211 CPS, Received 'D:\\FIDO\\INBOUND\\0000FC22.MO1'") + Completed("10:01:00"),
         {{0, In, "0000FC22.MO1", 268812 - 115596, true, "Received"}}},
        {"sent, then a renamed one",
         Start("10:00:00") + Send("D:\\FIDO\\OUTBOUND\\000003DE.MO0", "12,874", "000003DE.MO0") +
             L(' ', "10:00:05", "Sending 'D:\\FIDO\\OUTBOUND\\139c0034.out' -> '3AAC70F1.PKT' (2,868b)") +
             L(' ', "10:00:06", "Sent deleted '3AAC70F1.PKT'") + Completed("10:01:00"),
         {{0, Out, "000003DE.MO0", 12874, false, "Sent"}, {0, Out, "3AAC70F1.PKT", 2868, false, "Sent"}}},
        {"sent resumed from an offset",
         Start("10:00:00") + L(' ', "10:00:03", "Sending 'D:\\FIDO\\OUTBOUND\\000003DE.MO0' (12,874b)") +
             L(' ', "10:00:03", "Transmitting from offset 2,048") +
             L(' ', "10:00:04", "3318 CPS, Sent '000003DE.MO0'") + Completed("10:01:00"),
         {{0, Out, "000003DE.MO0", 12874 - 2048, true, "Sent"}}},
        {"both ways in the order of their lines, aborted in the middle of a file",
         Start("10:00:00") + Send("D:\\FIDO\\OUTBOUND\\000003DE.MO0", "12,874", "000003DE.MO0") +
             Receive("3AAC70F1.PKT", "2,868") + L(' ', "10:00:05", "Receiving 'NODEDIFF.A52' (52,000b)") +
             Aborted("10:00:06"),
         {{0, Out, "000003DE.MO0", 12874, false, "Sent"}, {0, In, "3AAC70F1.PKT", 2868, false, "Received"}}},
        {"names with blanks and Cyrillic letters",
         Start("10:00:00") + Receive("Andrey's photos.zip", "48,211") +
             // "Отчёт за год.txt" in windows-1251, as the log holds it.
             Receive("\xCE\xF2\xF7\xB8\xF2 \xE7\xE0 \xE3\xEE\xE4.txt", "1,000") + Completed("10:01:00"),
         {{0, In, "Andrey's photos.zip", 48211, false, "Received"},
          {0, In, "\xCE\xF2\xF7\xB8\xF2 \xE7\xE0 \xE3\xEE\xE4.txt", 1000, false, "Received"}}},
        {"the same name in two sessions",
         Start("10:00:00") + Receive("NODELIST.Z52", "123,456") + Completed("10:01:00") + Start("11:00:00") +
             Receive("NODELIST.Z52", "123,456") + Completed("11:01:00"),
         {{0, In, "NODELIST.Z52", 123456, false, "Received"}, {1, In, "NODELIST.Z52", 123456, false, "Received"}}},
        {"a session closed by a new log, and one the log ends in",
         Start("10:00:00") + Receive("3AAC70F1.PKT", "2,868") + L(' ', "10:00:05", "Using log file D:\\LOG\\NEW.LOG") +
             Start("11:00:00") + Receive("NODELIST.Z52", "123,456"),
         {{0, In, "3AAC70F1.PKT", 2868, false, "Received"}}},
        {"a session before the days limit",
         Yesterday('^', "10:00:00", "CONNECT 33600") + Yesterday(' ', "10:00:00", "EMSI data receive") +
             Receive("OLD.PKT", "100") + Yesterday('*', "10:01:00", "Session completed successfully") +
             Start("11:00:00") + Receive("NEW.PKT", "200") + Completed("11:01:00"),
         {{0, In, "NEW.PKT", 200, false, "Received"}},
         1},
    };
}

struct Scanned {
    SessionList sessions;
    SessionFiles files;
};

// The scan takes a log's first line for the tail of a line before it: a log begins with one.
std::string WithFirstLine(const std::string& text) { return L(' ', "09:00:00", "[WZ] pending: 0") + text; }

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
    for (const Case& c : Cases()) {
        Scanned scanned;
        const std::string log = WithFirstLine(c.log);
        ScanText(log, c.viewDays, scanned);
        ASSERT_EQ(scanned.files.count(), c.files.size()) << c.name;
        for (std::size_t i = 0; i < c.files.size(); ++i) {
            const Expected& want = c.files[i];
            const SessionFile& got = scanned.files.entry(i);
            ASSERT_LT(want.session, scanned.sessions.count()) << c.name;
            EXPECT_EQ(got.session, scanned.sessions.entry(want.session + 1).logPointer) << c.name << " " << i;
            EXPECT_EQ(got.direction, want.direction) << c.name << " " << i;
            EXPECT_EQ(scanned.files.name(got), want.name) << c.name << " " << i;
            EXPECT_EQ(got.size, want.size) << c.name << " " << i;
            EXPECT_EQ(got.part, want.part) << c.name << " " << i;
            const std::string recording = log.substr(static_cast<std::size_t>(got.line - 1));
            const std::string line = recording.substr(0, recording.find('\n'));
            EXPECT_NE(line.find(want.recordedBy), std::string::npos) << c.name << " " << i << ": " << line;
        }
    }
}

TEST(SessionFiles, ASessionsFilesAreFoundByItsPosition) {
    Scanned scanned;
    ScanText(WithFirstLine(Cases()[7].log) + Start("12:00:00") + Completed("12:01:00"), 0, scanned);
    ASSERT_EQ(scanned.sessions.count(), 3u);
    for (std::size_t s = 1; s <= 3; ++s) {
        const auto [first, last] = scanned.files.ofSession(scanned.sessions.entry(s).logPointer);
        EXPECT_EQ(last - first, s < 3 ? 1u : 0u) << s;
        for (std::size_t i = first; i < last; ++i)
            EXPECT_EQ(scanned.files.entry(i).session, scanned.sessions.entry(s).logPointer);
    }
}

// Following drops the files of the sessions read again and appends the new ones; their names
// go where the dropped ones were, and a copy between stores keeps every name.
TEST(SessionFiles, RemovingFromASessionAndAppendingKeepsEveryName) {
    SessionFiles files;
    for (int s = 1; s <= 300; ++s)
        for (int f = 0; f < 3; ++f)
            files.add({s * 100, s * 100 + f + 1, s + f, 0, 0, f == 1 ? Out : In, f == 2},
                      std::string(static_cast<std::size_t>(200 + f), static_cast<char>('A' + s % 26)));
    files.removeFrom(150 * 100);
    EXPECT_EQ(files.count(), 149u * 3);
    SessionFiles more;
    more.add({150 * 100, 150 * 100 + 1, 7, 0, 0, Out, false}, "NEW.PKT");
    files.appendFrom(more, 0);
    ASSERT_EQ(files.count(), 149u * 3 + 1);
    EXPECT_EQ(files.name(files.entry(files.count() - 1)), "NEW.PKT");
    for (std::size_t i = 0; i + 1 < files.count(); ++i) {
        const SessionFile& f = files.entry(i);
        EXPECT_EQ(files.name(f),
                  std::string(static_cast<std::size_t>(200 + i % 3), static_cast<char>('A' + f.session / 100 % 26)));
    }
    SessionFiles copy;
    copy.appendFrom(files, files.firstFrom(100 * 100));
    EXPECT_EQ(copy.count(), files.count() - 99 * 3);
    EXPECT_EQ(copy.name(copy.entry(0)), files.name(files.entry(99 * 3)));
}
