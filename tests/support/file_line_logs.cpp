// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/file_line_logs.h"

#include "tests/support/log_files.h"

namespace mibrox::testing {
namespace {

// Stamps a line with the day the tests treat as today; the other helpers build on it, so a whole
// log shares one date unless Yesterday is used.
std::string L(char mark, const char* time, const std::string& message) {
    return LogLine(mark, "22-Dec-2026", time, message);
}
std::string Yesterday(char mark, const char* time, const std::string& message) {
    return LogLine(mark, "21-Dec-2026", time, message);
}

// Opens a session with five lines that all carry the same time. It writes no ending: the caller
// adds the file lines and then Completed or Aborted, or leaves the session open on purpose.
std::string Start(const char* time) {
    return L('^', time, "CONNECT 33600/ARQ/V34") + L(' ', time, "EMSI data receive") +
           L('=', time, "   Address : 2:5020/52") + L(':', time, "     SysOp : Ivan Petrov from Moscow") +
           L(' ', time, "Handshake time - 3 seconds");
}
std::string Completed(const char* time) { return L('*', time, "Session completed successfully"); }
std::string Aborted(const char* time) { return L('*', time, "Session aborted"); }
// Writes the pair of lines for one whole received file. Only the first holds the size and the
// second gives the name behind a folder, so an expected entry with bare name and size needs both.
// The times are fixed, even in sessions that start at 11:00:00; the expected entries contain no
// time.
std::string Receive(const std::string& name, const char* size) {
    return L(' ', "10:00:01", "Receiving '" + name + "' (" + size + "b)") +
           L(' ', "10:00:02", "3318 CPS, Received 'D:\\FIDO\\INBOUND\\" + name + "'");
}
// `path` is the full local name and `sentAs` the name in the closing line, which is the one an
// expected entry carries. As with Receive, the size stands only in the first line.
std::string Send(const std::string& path, const char* size, const std::string& sentAs) {
    return L(' ', "10:00:03", "Sending '" + path + "' (" + size + "b)") +
           L(' ', "10:00:04", "3318 CPS, Sent '" + sentAs + "'");
}

// Short names that keep the table of expected entries below readable.
constexpr FileDirection In = FileDirection::Received;
constexpr FileDirection Out = FileDirection::Sent;

}  // namespace

// Each case holds a title, the log text and the file entries it must give, in the order of their
// lines. An entry starts with its session's index, counted from zero over the sessions that are
// kept: in the days-limit case yesterday's session drops out, so NEW.PKT belongs to session 0. The
// flag after the size is true when less than the announced file was moved in that session.
std::vector<FileLineLog> FileLineLogs() {
    // Sizes count what was transferred: resuming at 115,596 of 268,812 bytes gives 153,216, and
    // resuming at 2,048 of 12,874 gives 10,826. A file stored in part counts the 115,596 bytes of
    // its own line, not the announced size. A file without a closing line, such as NODEDIFF.A52,
    // gives no entry, and neither does a session that the log ends in.
    std::vector<FileLineLog> logs = {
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
             Receive("\xCE\xF2\xF7\xB8\xF2 \xE7\xE0 \xE3\xEE\xE4.txt", "1,000") +
             // A name a spreadsheet would take for a formula.
             Receive("=1+2.txt", "10") + Completed("10:01:00"),
         {{0, In, "Andrey's photos.zip", 48211, false, "Received"},
          {0, In, "\xCE\xF2\xF7\xB8\xF2 \xE7\xE0 \xE3\xEE\xE4.txt", 1000, false, "Received"},
          {0, In, "=1+2.txt", 10, false, "Received"}}},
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
    // The scan takes a log's first line for the tail of a line before it.
    for (FileLineLog& log : logs) log.log = L(' ', "09:00:00", "[WZ] pending: 0") + log.log;
    // The line put in front belongs to no session, so the session indexes in the table stay valid
    // as written.
    return logs;
}

}  // namespace mibrox::testing
