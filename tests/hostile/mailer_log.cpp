// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/hostile/mailer_log.h"

#include <cstdio>

#include "core/log_line_reader.h"
#include "core/log_scan.h"
#include "core/open_file_checked.h"
#include "core/pictures.h"

namespace mibrox::hostile {
namespace {

// Formats a time counted from 10:00:00: 0 gives "10:00:00" and 3661 gives "11:01:01". The hour
// wraps at 24, but the date in the log line would not follow, so callers must stay within the day.
std::string Clock(int secondsAfterTen) {
    const int t = 10 * 3600 + secondsAfterTen;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t / 3600 % 24, t / 60 % 60, t % 60);
    return text;
}

}  // namespace

DayNumber TodayNumber() { return DayFromCivil(2026, 12, 22); }

std::string MailerSession::text() const {
    std::string all;
    for (const std::string& line : lines) all += line;
    return all;
}

MailerSession IncomingSession(int n, std::string_view date) {
    const int start = n % 40000;
    const std::string address = "2:5020/" + std::to_string(n);
    // The sum always has four digits for n of zero or more, so the name keeps its length: n = 500
    // gives "00001500.MO0". Names repeat after 9000 sessions.
    const std::string packet = "0000" + std::to_string(1000 + n % 9000) + ".MO0";
    MailerSession s;
    s.lines = {
        LogLine('^', date, Clock(start), "CONNECT 33600/ARQ/V34/LAPM/V42BIS"),
        LogLine(' ', date, Clock(start + 2), "EMSI data receive"),
        LogLine('=', date, Clock(start + 3), "   Address : " + address + " 2:5020/9999.1"),
        LogLine(':', date, Clock(start + 3), "     SysOp : Sergei Volkov from Moscow, Russia"),
        LogLine(' ', date, Clock(start + 5), "Handshake time - 5 seconds"),
        LogLine(' ', date, Clock(start + 5), "Establishing Hydra transfer protocol"),
        LogLine(' ', date, Clock(start + 6), "Receiving '" + packet + "' (12,874b)"),
        LogLine(' ', date, Clock(start + 9), "3318 CPS, Received 'D:\\FIDO\\PROTINB\\" + packet + "'"),
        LogLine(' ', date, Clock(start + 10), "Sending 'D:\\FIDO\\OUTBOUND\\139c0034.out' -> '3AAC70F1.PKT' (2,868b)"),
        LogLine(' ', date, Clock(start + 11), "Sent deleted '3AAC70F1.PKT'"),
        LogLine('*', date, Clock(start + 15), "Session completed successfully"),
    };
    // The values from here on restate what the lines above say and must be changed together with
    // them. The sysop is only the part before " from".
    s.address = address;
    s.sysop = "Sergei Volkov";
    s.time = ReadTime(Clock(start));
    // In hundredths of a second: the closing line comes 15 seconds after CONNECT, hence 1500.
    s.sessionTime = 1500;
    // The sizes come from the "(2,868b)" and "(12,874b)" of the file lines, without the thousands
    // comma.
    s.send = 2868;
    s.reseved = 12874;
    s.status = "+E";
    return s;
}

std::string NoiseLine(std::string_view date) {
    return LogLine(' ', date, "09:00:00", "[WZ] pending: 0, incomplete: 0");
}

// Gathers every mismatch instead of stopping at the first, so one failed check shows the whole
// picture, for example: sent is "0", not "2868". The type is compared with a fixed "IN" because
// only incoming sessions are built here.
std::string DifferenceFrom(const SessionRecord& record, const MailerSession& session) {
    std::string d;
    auto expect = [&d](std::string_view what, const std::string& got, const std::string& want) {
        if (got != want) d += std::string(what) + " is \"" + got + "\", not \"" + want + "\"; ";
    };
    expect("address", std::string(record.address.clipped()), session.address);
    expect("sysop", std::string(record.sysop.clipped()), session.sysop);
    expect("time", FormatTimeT4(record.time), FormatTimeT4(session.time));
    expect("duration", std::to_string(record.sessionTime), std::to_string(session.sessionTime));
    expect("sent", std::to_string(record.send), std::to_string(session.send));
    expect("received", std::to_string(record.reseved), std::to_string(session.reseved));
    expect("status", std::string(record.status.clipped()), session.status);
    expect("type", std::string(record.type.clipped()), "IN");
    expect("lines", std::to_string(record.logCount), std::to_string(session.lines.size()));
    return d;
}

void ScanLogFile(const std::string& path, SessionList& sessions, std::uint32_t viewDays) {
    ReadOnlyFile file;
    OpenFileChecked(file, path, false);
    ScanSettings settings;
    settings.viewDays = viewDays;
    settings.today = TodayNumber();
    settings.lineName = "Line 1";
    // Stretches of 64 KiB on four threads, so that every hostile log is read in stretches too.
    settings.threads = 4;
    settings.stretchBytes = 64 << 10;
    LogScan scan(file, settings, sessions);
    // The portions run only if begin() accepts the start position; otherwise the file is just
    // closed.
    if (scan.begin(scan.findStartPosition())) scan.runToEnd();
    file.close();
}

// Returns fewer than `count` lines when the file ends first, which is how a shortened log shows
// up. The count is tested before each read, so no line beyond the last wanted one is consumed, and
// each line is copied into a string of its own before the next read.
std::vector<std::string> ReadSessionDetails(const std::string& path, BytePosition position, std::size_t count) {
    ReadOnlyFile file;
    OpenFileChecked(file, path, true);
    LogLineReader reader(file);
    reader.seek(position);
    std::vector<std::string> lines;
    while (lines.size() < count && reader.readNextLine()) lines.emplace_back(reader.line());
    return lines;
}

}  // namespace mibrox::hostile
