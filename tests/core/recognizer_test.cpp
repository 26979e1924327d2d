// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/recognizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "tests/support/log_files.h"

using namespace mibrox;
using mibrox::testing::LogLine;
using mibrox::testing::TempLog;

namespace {

// Every line built with L has this date, even in tests whose times pass midnight. The clock then
// runs backwards within one date, so the expected durations there follow from the times alone.
constexpr const char* kDay = "12-Mar-2001";

// A line of 12 March 2001.
std::string L(char mark, const char* time, std::string_view message) { return LogLine(mark, kDay, time, message); }

// Gives hundredths of a second counted from 1 at midnight, so the difference of two results is a
// duration in hundredths.
ClockValue At(int h, int m, int s) { return ClockFromTime(h, m, s); }

// Runs the recognizer over a log the way the scan does: every line not claimed by a session
// is examined. Small blocks put line ends across block boundaries.
struct Recognition {
    // The default 0 sets no limit on the age of sessions. Today is fixed to the date of the test
    // lines, so the results don't depend on the day the tests run.
    explicit Recognition(std::uint32_t viewDays = 0, DayNumber today = DayFromCivil(2001, 3, 12)) {
        context.viewDays = viewDays;
        context.today = today;
        context.lineName = "Line 1";
    }

    // Must return void, because ASSERT_TRUE leaves the function by a plain return. If the file
    // can't be opened, the sessions and yields stay empty and the checks in the test fail.
    void run(std::string_view log) {
        TempLog temp(log);
        ReadOnlyFile file;
        ASSERT_TRUE(file.open(temp.path()));
        LogLineReader reader(file, 61);
        while (reader.readNextLine()) yields.push_back(ExamineLine(reader, context));
    }

    // Has to stand before context, which is initialised from it: members are built in the order of
    // declaration and destroyed in reverse.
    SessionList sessions;
    RecognizerContext context{sessions};
    // Holds one value per call of ExamineLine, not per line of the log. The lines a session takes
    // are read inside the call for its start line and leave no value of their own.
    std::vector<bool> yields;
};

// Fifteen lines: two before the start line, twelve of the session from CONNECT to the end line,
// and one after it. The tests count on these numbers.
std::string OutgoingHydraSession() {
    return L(' ', "07:02:58", "Calling 2:5020/52") + L(' ', "07:02:59", "Dialling 555-0152") +
           L('^', "07:03:01", "CONNECT 33600/ARQ/V34") + L(' ', "07:03:01", "EMSI data send") +
           L(' ', "07:03:02", "EMSI data receive") + L('=', "07:03:04", "   Address : 2:5020/52 2:5020/52.1") +
           L(':', "07:03:04", "     SysOp : Sergei Volkov from Moscow, Russia") +
           L(' ', "07:03:05", "Handshake time - 3 seconds") +
           L(' ', "07:03:05", "Establishing Hydra transfer protocol") +
           L(' ', "07:03:06", "Sending 'D:\\FIDO\\OUTBOUND\\000003DE.MO0' (12,874b)") +
           L(' ', "07:03:10", "3101 CPS, Sent deleted '000003DE.MO0'") +
           L(' ', "07:03:11", "Receiving '0000FC22.MO0' (268,812b)") +
           L(' ', "07:04:30", "3318 CPS, Received 'D:\\FIDO\\PROTINB\\0000FC22.MO0'") +
           L('*', "07:05:05", "Session completed successfully") + L(' ', "07:05:06", "Initialising modem");
}

// A mailer session around `body`, ending with `end` at `endTime`.
std::string MailerSession(const char* start, const std::string& body, const char* endTime,
                          std::string_view end = "Session completed successfully") {
    // The EMSI line right after the start line is what makes this a mailer session and not a BBS
    // one. No handshake line is included, so a test about speed has to put one into the body.
    return L('^', start, "CONNECT 33600/ARQ/V34") + L(' ', start, "EMSI data receive") + body + L('*', endTime, end);
}

}  // namespace

TEST(Recognizer, OutgoingEmsiSessionFillsEveryField) {
    Recognition r;
    const std::string log = OutgoingHydraSession();
    r.run(log);
    ASSERT_EQ(r.sessions.count(), 1u);
    const SessionRecord& s = r.sessions.entry(1);
    EXPECT_EQ(s.line, "Line 1");
    EXPECT_EQ(s.date, DayFromCivil(2001, 3, 12));
    EXPECT_EQ(s.time, At(7, 3, 1));
    // From 07:03:01 to 07:05:05 is 124 seconds, or 12400 hundredths.
    EXPECT_EQ(s.sessionTime, 12400);
    // "EMSI data send" alone doesn't give this direction: after a plain CONNECT with no dialling
    // lines before it, the test of start lines below expects a blank type.
    EXPECT_EQ(s.type, "OUT");
    EXPECT_EQ(s.protocol, "Hydra");
    // The line lists two addresses and only the first is kept. In the same way the sysop's name
    // ends before " from ".
    EXPECT_EQ(s.address, "2:5020/52");
    EXPECT_EQ(s.sysop, "Sergei Volkov");
    EXPECT_EQ(s.send, 12874u);
    EXPECT_EQ(s.reseved, 268812u);
    // 12,874 sent and 268,812 received make 281,686 bytes. The handshake line is at 07:03:05, so
    // 120 seconds count and not the 124 of the whole session: 28,168,600 / 12,000 gives 2347.
    EXPECT_EQ(s.cps, 281686u * 100 / 12000);  // from the handshake line to the end line
    // The status has five columns: the sign for the way the session ended, then its letters, then
    // blanks.
    EXPECT_EQ(s.status.padded(), "+E   ");
    EXPECT_EQ(s.logCount, 12);
    // Positions in the log count from 1 and find counts from 0. The first "^ " is the mark of the
    // start line, where the session begins, not the dialling lines before it.
    EXPECT_EQ(s.logPointer, static_cast<BytePosition>(log.find("^ ")) + 1);
    // Yield only where the session was appended.
    EXPECT_EQ(r.yields, (std::vector<bool>{false, false, true, false}));
}

TEST(Recognizer, BbsSessionOfThreeLinesAlsoOverMidnight) {
    Recognition r;
    r.run(L(' ', "23:59:20", "RING") + L('^', "23:59:30", "CONNECT 14400/ARQ") +
          L(' ', "23:59:40", "Starting \"C:\\BBS\\DOOR.BAT\"") +
          LogLine(' ', "13-Mar-2001", "00:00:10", "Exit code = 0") +
          LogLine(' ', "13-Mar-2001", "00:00:11", "Initialising modem"));
    ASSERT_EQ(r.sessions.count(), 1u);
    const SessionRecord& s = r.sessions.entry(1);
    EXPECT_EQ(s.sysop, "BBS User");
    EXPECT_TRUE(s.address.isBlank());
    EXPECT_TRUE(s.type.isBlank());
    EXPECT_TRUE(s.status.isBlank());
    EXPECT_EQ(s.line, "Line 1");
    // The start line, the "Starting" line and the one after it. What that third line says doesn't
    // matter to a BBS session; it only gives the end time.
    EXPECT_EQ(s.logCount, 3);
    // From 23:59:30 to 00:00:10 on the next day is 40 seconds.
    EXPECT_EQ(s.sessionTime, 4000);
    EXPECT_EQ(s.send + s.reseved + s.cps, 0u);
    EXPECT_EQ(r.yields, (std::vector<bool>{false, false, false}));  // a BBS session does not yield
}

TEST(Recognizer, ToAndFromStartLinesGiveTheDirection) {
    struct Case {
        const char* connect;
        const char* next;
        const char* type;
        const char* sysop;
    };
    // "From" and "To" count only at their fixed column and only when a mailer line follows. In the
    // last row "Starting" makes the session a BBS one, and its type stays blank although the start
    // line says "From".
    const Case cases[] = {
        {"CONNECT From 195.34.33.7 #24554", "Establishing BinkP transfer protocol", "IN", ""},
        {"CONNECT To 212.45.12.99 #24554", "Establishing BinkP transfer protocol", "OUT", ""},
        {"CONNECT To 212.45.12.99 #24554", "EMSI data receive", "OUT", ""},
        {"CONNECT 33600 Tokyo", "EMSI data send", "", ""},  // "To" not at column 32
        {"CONNECT From 195.34.33.7 #24554", "Starting \"DOOR.BAT\"", "", "BBS User"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.connect) + " / " + c.next);
        Recognition r;
        // Outside a session the "Using log file" line has no effect; inside one it closes the
        // session, as a later test shows.
        r.run(L(' ', "10:00:00", "Using log file D:\\ARGUS\\LOG\\IP_1.LOG") + L('^', "10:00:01", c.connect) +
              L(' ', "10:00:01", c.next) + L('=', "10:00:02", "   Address : 2:5020/1") +
              L('*', "10:00:09", "Session completed successfully"));
        // Holds for the BBS row too: that session takes three lines up to the address, and the end
        // line left over adds nothing.
        ASSERT_EQ(r.sessions.count(), 1u);
        const SessionRecord& s = r.sessions.entry(1);
        EXPECT_EQ(s.type, c.type);
        EXPECT_EQ(s.sysop, c.sysop);
        // The protocol is on the second line itself, so that line has to be read for its fields as
        // well as for the kind of session.
        if (std::string_view(c.next).starts_with("Establishing")) {
            EXPECT_EQ(s.protocol, "BinkP");
        }
    }
}

TEST(Recognizer, GiveUpLineIsNotExaminedAgain) {
    Recognition r;
    const std::string log = L('^', "07:00:00", "CONNECT 2400") + L('^', "07:00:01", "CONNECT 33600/ARQ/V34") +
                            L(' ', "07:00:02", "EMSI data receive") +
                            L('*', "07:00:09", "Session completed successfully");
    r.run(log);
    // The first start line is followed by another one and gives up. By then the second has already
    // been read, so the session it would begin is never recorded. Four lines give three results,
    // because the first call took two of them.
    EXPECT_EQ(r.sessions.count(), 0u);
    EXPECT_EQ(r.yields, (std::vector<bool>{true, false, false}));  // the second "^" line is skipped over
}

TEST(Recognizer, StatusLetters) {
    // Between them, the three received files and the processed request give the letters N, E, T
    // and R. The lower-case "mo1" shows that the extension is compared without regard to case.
    const std::string files = L(' ', "07:03:06", "Receiving '3AAC70F1.PKT' (2,868b)") +
                              L(' ', "07:03:07", "Received 'D:\\FIDO\\PROTINB\\3AAC70F1.PKT'") +
                              L(' ', "07:03:08", "Receiving '0000FC22.mo1' (1,000b)") +
                              L(' ', "07:03:09", "Received 'D:\\FIDO\\PROTINB\\0000FC22.MO1'") +
                              L(' ', "07:03:10", "Receiving 'ABCD1234.TIC' (500b)") +
                              L(' ', "07:03:11", "Received 'D:\\FIDO\\PROTINB\\ABCD1234.TIC'") +
                              L(' ', "07:03:12", "File request \"NODELIST\" processed");
    struct Case {
        std::string body;
        const char* end;
        const char* status;
    };
    // The sign comes from the end line: plus for "completed successfully", minus for "aborted",
    // none for the other endings, which still close the session. The letters come from the body,
    // so the same files give the same letters with any sign. A file name without an extension adds
    // no letter.
    const Case cases[] = {
        {files, "Session completed successfully", "+NETR"},
        {files, "Session aborted", "-NETR"},
        {files, "Session with 2:5020/52 when dialled 2:5020/53 - disconnecting", "NETR"},
        {L(' ', "07:03:06", "Receiving '0000FC22.SU0' (10b)") + L(' ', "07:03:07", "Received 'D:\\IN\\0000FC22.SU0'"),
         "Session completed successfully", "+E"},
        {L(' ', "07:03:06", "Receiving 'AB' (10b)") + L(' ', "07:03:07", "Received 'D:\\IN\\AB'"), "Session aborted",
         "-"},
        {"", "Session completed successfully", "+"},
        {L(' ', "07:03:12", "Can't fulfill file request \"X\""), "Session ended", ""},
        // A request that was not served is no R, nor is "processed" on a line of its own kind.
        {L(' ', "07:03:12", "Can't fulfill file request \"NODELIST\""), "Session completed successfully", "+"},
        {L(' ', "07:03:12", "File request \"NODELIST\" refused"), "Session completed successfully", "+"},
        {L(' ', "07:03:12", "Tosser: 12 packets were processed"), "Session completed successfully", "+"},
        {L(' ', "07:03:12", "Can't fulfill password-equipped (\"pwd\") file request \"X\""), "Session aborted", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        Recognition r;
        r.run(MailerSession("07:03:01", c.body, "07:04:00", c.end));
        // Every end text here must close a session, also the ones that give no sign.
        ASSERT_EQ(r.sessions.count(), 1u);
        EXPECT_EQ(r.sessions.entry(1).status, c.status);
    }
}

TEST(Recognizer, SentFileOffsetsAreTakenOncePerFile) {
    Recognition r;
    r.run(MailerSession("07:03:01",
                        L(' ', "07:03:06", "Sending 'D:\\FIDO\\FILES\\NODELIST.Z71' (100,000b)") +
                            L('?', "07:03:07", "Resending from offset 20,000 (newblklen=1024)") +
                            L(' ', "07:03:08", "Transmitting from offset 30,000") +
                            L('?', "07:03:09", "Resending from offset 40,000 (newblklen=1024)") +
                            L(' ', "07:03:20", "Sent 'NODELIST.Z71'") +
                            L(' ', "07:03:21", "Sending 'D:\\FIDO\\FILES\\NODEDIFF.A71' (5,000b)") +
                            L(' ', "07:03:22", "Transmitting from offset 1,000") +
                            L(' ', "07:03:23", "Sent 'NODEDIFF.A71'"),
                        "07:04:00"));
    ASSERT_EQ(r.sessions.count(), 1u);
    // Only the first offset of a file counts: 100,000 less 20,000 is 80,000, and the later 30,000
    // and 40,000 change nothing. The next file starts afresh, so its own offset applies: 5,000
    // less 1,000 is 4,000.
    EXPECT_EQ(r.sessions.entry(1).send, 80000u + 4000u);
    ASSERT_EQ(r.context.sentFiles.count(), 2u);
    EXPECT_EQ(r.context.sentFiles.entry(1).name, "NODELIST.Z71");
    EXPECT_EQ(r.context.sentFiles.entry(1).size, 80000u);
    // A file that was resumed from an offset is marked as a part, and its size is what this
    // session moved, not the length of the file.
    EXPECT_EQ(r.context.sentFiles.entry(1).part, 1);
    EXPECT_EQ(r.context.sentFiles.entry(2).size, 4000u);
}

TEST(Recognizer, RenamedSentFileAndUnmatchedCandidates) {
    Recognition r;
    r.run(MailerSession("07:03:01",
                        L(' ', "07:03:06", "Sending 'D:\\FIDO\\OUTBOUND\\139c0034.out' -> '3AAC70F1.PKT' (2,868b)") +
                            L(' ', "07:03:07", "Sent deleted '3AAC70F1.PKT'") +
                            L(' ', "07:03:08", "Sending 'D:\\FIDO\\OUTBOUND\\00000742.WE0' (9,999b)") +
                            L('*', "07:03:09", "Remote will accept '00000742.WE0' later") +
                            L(' ', "07:03:10", "Sending 'D:\\FIDO\\OUTBOUND\\00000743.WE0' (1,000b)") +
                            L(' ', "07:03:11", "Sent '00000743.WE0'") + L(' ', "07:03:12", "Sent '00000743.WE0'"),
                        "07:04:00"));
    ASSERT_EQ(r.sessions.count(), 1u);
    // A candidate without its "Sent" line is replaced; a name sent twice counts twice.
    EXPECT_EQ(r.sessions.entry(1).send, 2868u + 1000u + 1000u);
    // The name after the arrow is the one the "Sent" line repeats. Keeping the local name
    // 139c0034.out would leave the two lines without a match and the 2,868 bytes uncounted.
    EXPECT_EQ(r.context.sentFiles.entry(1).name, "3AAC70F1.PKT");
}

TEST(Recognizer, ReceiveOffsetAndTemporarilyStoredPart) {
    Recognition r;
    r.run(MailerSession(
        "07:03:01",
        L(' ', "07:03:06", "Receiving '0000FC22.MO1' (200,000b)") + L(' ', "07:03:06", "Receiving from offset 50,000") +
            L('*', "07:03:30",
              "3211 CPS, Part of '0000FC22.MO1' (115,596b) is temporarily stored as 'D:\\FIDO\\INTEMP\\badwazoo.0A3'") +
            L(' ', "07:03:31", "Receiving '0000FC23.TU0' (10,000b)") +
            L(' ', "07:03:31", "Receiving from offset 4,000") +
            L(' ', "07:03:40", "Received 'D:\\FIDO\\PROTINB\\0000FC23.TU0'") +
            L(' ', "07:03:41", "Receiving '0000FC24.TH0' (7,000b)") +
            L(' ', "07:03:42", "Received 'D:\\FIDO\\PROTINB\\0000FC24.TH0'"),
        "07:04:00", "Session aborted"));
    ASSERT_EQ(r.sessions.count(), 1u);
    ASSERT_EQ(r.context.receivedFiles.count(), 3u);
    // The stored part includes the 50,000 bytes that were there before this session, so 115,596
    // less 50,000 leaves 65,596 received now. The announced 200,000 isn't used for a part.
    EXPECT_EQ(r.context.receivedFiles.entry(1).size, 115596u - 50000u);
    EXPECT_EQ(r.context.receivedFiles.entry(2).size, 6000u);
    EXPECT_EQ(r.context.receivedFiles.entry(3).size, 7000u);  // the offset was cleared
    // 65,596, 6,000 and 7,000 make 78,596: the part kept for later counts as received, although
    // the session was aborted.
    EXPECT_EQ(r.sessions.entry(1).reseved, 65596u + 6000u + 7000u);
    EXPECT_EQ(r.sessions.entry(1).status, "-E");
}

TEST(Recognizer, EachSessionStartsWithEmptyFileListsAndSkipsReceivingFileWas) {
    Recognition r;
    r.run(MailerSession("07:03:01",
                        L(' ', "07:03:06", "Receiving 'A.PKT' (1,000b)") +
                            L(' ', "07:03:07", "Received 'D:\\FIDO\\PROTINB\\A.PKT'") +
                            L(' ', "07:03:08", "Sending 'D:\\FIDO\\OUT\\S.PKT' (500b)") +
                            L(' ', "07:03:09", "Sent 'S.PKT'"),
                        "07:03:10") +
          MailerSession("08:00:01",
                        L(' ', "08:00:02", "Receiving 'B.PKT' (2,000b)") +
                            L(' ', "08:00:03", "Receiving file was 'X.PKT' (9,000b)") +
                            L(' ', "08:00:04", "3000 CPS, Received 'D:\\FIDO\\PROTINB\\B.PKT'"),
                        "08:00:05"));
    ASSERT_EQ(r.sessions.count(), 2u);
    // The first session has a file each way, so anything left in either list would show up in the
    // totals of the second.
    EXPECT_EQ(r.sessions.entry(1).reseved, 1000u);
    EXPECT_EQ(r.sessions.entry(1).send, 500u);
    // "Receiving file was" looks like the start of a new file. Taken for one, it would put X.PKT
    // in the place of B.PKT, and the "Received" line that follows would no longer match.
    EXPECT_EQ(r.sessions.entry(2).reseved, 2000u);
    EXPECT_EQ(r.sessions.entry(2).send, 0u);
    // The context holds the files of the latest session only, so they must be used before the next
    // session begins.
    ASSERT_EQ(r.context.receivedFiles.count(), 1u);
    EXPECT_EQ(r.context.receivedFiles.entry(1).name, "B.PKT");
    EXPECT_EQ(r.context.sentFiles.count(), 0u);
}

TEST(Recognizer, Speed) {
    struct Case {
        const char* handshake;
        // The time of the end line. The speed counts from the time stamp of the handshake line up
        // to it.
        const char* end;
        const char* size;
        std::uint32_t cps;
        int files = 1;  // received files of that size
    };
    // The speed is all bytes times 100 over the hundredths elapsed: 50,000 bytes in 10 seconds
    // give 5,000. With equal times there is nothing to divide by, and the total stands as the
    // speed. Two files of 4,000,000,000 bytes in one second pass 32 bits and stop at
    // 4,294,967,295.
    const Case cases[] = {
        {"07:03:05", "07:03:05", "1,000", 1000},                 // end time equals the handshake time: the total
        {"07:03:05", "07:03:15", "50,000", 5000},                // 10 seconds
        {"23:59:55", "00:00:05", "50,000", 5000},                // across midnight
        {"07:03:05", "07:03:15", "10,000,000", 1000000},         // beyond 16 bits
        {"07:03:05", "07:03:06", "4000000000", 4000000000u},     // 4 GB in a second
        {"07:03:05", "07:03:06", "4000000000", 4294967295u, 2},  // saturates at 32 bits
        {"07:03:05", "07:03:15", "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.handshake) + " - " + c.end);
        std::string files;
        for (int i = 0; i < c.files; ++i) {
            // Each file gets its own name, A.PKT and then B.PKT, so that every "Received" line
            // matches the "Receiving" line before it.
            const std::string name = std::string(1, char('A' + i)) + ".PKT";
            files += L(' ', "07:03:06", "Receiving '" + name + "' (" + std::string(c.size) + "b)") +
                     L(' ', "07:03:07", "Received 'D:\\IN\\" + name + "'");
        }
        Recognition r;
        // The "3 seconds" in the text plays no part, only the time stamp of the line does. The
        // file lines keep 07:03:06 even in the row across midnight, so their times don't enter the
        // speed either.
        r.run(MailerSession("07:03:01", L(' ', c.handshake, "Handshake time - 3 seconds") + files, c.end));
        ASSERT_EQ(r.sessions.count(), 1u);
        EXPECT_EQ(r.sessions.entry(1).cps, c.cps);
    }
}

// A session that moves more than 4 GiB each way keeps its byte counts in full, and its speed
// is counted from them.
TEST(Recognizer, ByteCountsPastThirtyTwoBitsWithinOneSession) {
    struct File {
        bool sent;
        const char* name;
        std::uint32_t size;
    };
    // Every size fits 32 bits, the last of them exactly, but neither sum does: 7,000,000,000
    // received and 9,794,967,295 sent.
    const File files[] = {
        {false, "0000FC22.MO0", 4000000000u}, {true, "NODELIST.Z71", 3500000000u}, {false, "0000FC23.TU0", 3000000000u},
        {true, "NODEDIFF.A71", 4294967295u},  {true, "3AAC70F1.PKT", 2000000000u},
    };
    std::string body = L(' ', "07:03:05", "Handshake time - 3 seconds");
    // The expected sums are kept in 64 bits; in 32 they would wrap and could agree with a record
    // that wrapped too.
    std::uint64_t sent = 0;
    std::uint64_t received = 0;
    for (const File& f : files) {
        const std::string size = " (" + std::to_string(f.size) + "b)";
        if (f.sent) {
            body += L(' ', "07:03:06", std::string("Sending 'D:\\FIDO\\OUT\\") + f.name + "'" + size) +
                    L(' ', "07:03:07", std::string("Sent '") + f.name + "'");
            sent += f.size;
        } else {
            body += L(' ', "07:03:06", std::string("Receiving '") + f.name + "'" + size) +
                    L(' ', "07:03:07", std::string("Received 'D:\\FIDO\\IN\\") + f.name + "'");
            received += f.size;
        }
    }
    Recognition r;
    r.run(MailerSession("07:03:01", body, "07:04:45"));  // 100 seconds after the handshake
    ASSERT_EQ(r.sessions.count(), 1u);
    const SessionRecord& s = r.sessions.entry(1);
    // Checks the table itself: if someone lowers the sizes until the sums fit 32 bits, the
    // comparisons below would pass without proving anything.
    ASSERT_GT(sent, std::uint64_t{std::numeric_limits<std::uint32_t>::max()});
    ASSERT_GT(received, std::uint64_t{std::numeric_limits<std::uint32_t>::max()});
    EXPECT_EQ(static_cast<std::uint64_t>(s.send), sent);
    EXPECT_EQ(static_cast<std::uint64_t>(s.reseved), received);
    // 16,794,967,295 bytes in 100 seconds are 167,949,672 a second, below the 32-bit limit. A
    // speed counted from wrapped totals would be smaller.
    EXPECT_EQ(s.cps, (sent + received) / 100);
}

TEST(Recognizer, HandshakeTimeCarriesOverToTheNextSession) {
    Recognition r;
    r.run(
        MailerSession("07:03:01", L(' ', "07:03:05", "Handshake time - 3 seconds"), "07:04:00") +
        MailerSession("08:00:00",
                      L(' ', "08:00:01", "Receiving 'A.PKT' (3,400b)") + L(' ', "08:00:02", "Received 'D:\\IN\\A.PKT'"),
                      "08:00:05"));
    ASSERT_EQ(r.sessions.count(), 2u);
    // The second session has no handshake line, so the time still counts from 07:03:05 in the
    // first. Those 57 minutes are 342,000 hundredths, and 340,000 / 342,000 in whole numbers is 0.
    EXPECT_EQ(r.sessions.entry(2).cps, 3400 * 100 / (At(8, 0, 5) - At(7, 3, 5)));
}

TEST(Recognizer, DurationWrapsOverMidnight) {
    Recognition r;
    r.run(MailerSession("23:58:00", "", "00:01:00"));
    ASSERT_EQ(r.sessions.count(), 1u);
    // Both lines have the same date and the end time is the smaller one, so a day is added: from
    // 23:58 to 00:01 is 180 seconds.
    EXPECT_EQ(r.sessions.entry(1).sessionTime, 18000);
}

TEST(Recognizer, SessionCutByTheEndOfTheLogIsDropped) {
    Recognition r;
    r.run(OutgoingHydraSession() + L('^', "09:00:00", "CONNECT 33600/ARQ/V34") +
          L(' ', "09:00:01", "EMSI data receive") + L('=', "09:00:02", "   Address : 2:5020/1"));
    // The session cut off at the end had a start, a second line and an address, yet nothing of it
    // is recorded: a mailer session is added only when a line closes it.
    ASSERT_EQ(r.sessions.count(), 1u);
    EXPECT_EQ(r.sessions.entry(1).time, At(7, 3, 1));
    EXPECT_TRUE(r.yields.back());  // the end of the log inside a session is a yield point
}

TEST(Recognizer, UsingLogFileClosesTheSessionWithWhatWasGathered) {
    Recognition r;
    r.run(MailerSession(
        "07:03:01",
        L('=', "07:03:02", "   Address : 2:5020/52") + L(' ', "07:03:06", "Sending 'D:\\OUT\\A.PKT' (1,000b)") +
            L(' ', "07:03:07", "Sent 'A.PKT'") + L(' ', "07:10:00", "Using log file D:\\ARGUS\\LOG\\LINE1.LOG"),
        "07:11:00"));
    ASSERT_EQ(r.sessions.count(), 1u);
    const SessionRecord& s = r.sessions.entry(1);
    EXPECT_EQ(s.address, "2:5020/52");
    // This line closes the session without working out its end. The address read so far stays, but
    // the duration, the totals and the status aren't filled in, although A.PKT had been sent by
    // then.
    EXPECT_EQ(s.sessionTime, 0);
    EXPECT_EQ(s.send + s.reseved + s.cps, 0u);
    EXPECT_TRUE(s.status.isBlank());
    // Start line, EMSI line, address, two file lines and the "Using log file" line itself. The end
    // line after it belongs to no session.
    EXPECT_EQ(s.logCount, 6);
}

TEST(Recognizer, LastLineEndings) {
    // A start line that is the log's last line records nothing, whatever it reads like.
    for (const char* last :
         {"CONNECT From 195.34.33.7 #24554", "Starting BBS", "Establishing Hydra transfer protocol"}) {
        SCOPED_TRACE(last);
        Recognition r;
        // The first three lines are a complete BBS session, so each round has one session to find
        // before the start line at the end of the log.
        r.run(L('^', "07:00:00", "CONNECT 14400") + L(' ', "07:00:07", "Starting \"DOOR.BAT\"") +
              L(' ', "07:09:00", "BBS user left") + L('^', "07:10:00", last));
        ASSERT_EQ(r.sessions.count(), 1u);
        EXPECT_EQ(r.sessions.entry(1).time, At(7, 0, 0));
        // Tells the caller that the log ran out within a session.
        EXPECT_TRUE(r.context.logEndedInSession);
    }
    {  // a BBS session whose "Starting" line is the last: it ends there
        Recognition r;
        r.run(L('^', "07:00:00", "CONNECT 14400") + L(' ', "07:00:07", "Starting \"DOOR.BAT\""));
        ASSERT_EQ(r.sessions.count(), 1u);
        // With no third line to end it, the session ends at its second: 07:00:00 to 07:00:07 is
        // 700 hundredths. The count is 3 all the same, as for a complete BBS session.
        EXPECT_EQ(r.sessions.entry(1).sessionTime, 700);
        EXPECT_EQ(r.sessions.entry(1).logCount, 3);
    }
}

TEST(Recognizer, ViewDaysLimitsTheStartLines) {
    // Three complete sessions, two days before today's, one between and one today, differ only in
    // their dates, so only the limit can decide which are kept.
    const std::string log = LogLine('^', "09-Mar-2001", "07:00:00", "CONNECT 33600") +
                            LogLine(' ', "09-Mar-2001", "07:00:01", "EMSI data receive") +
                            LogLine('*', "09-Mar-2001", "07:00:09", "Session completed successfully") +
                            LogLine('^', "10-Mar-2001", "07:00:00", "CONNECT 33600") +
                            LogLine(' ', "10-Mar-2001", "07:00:01", "EMSI data receive") +
                            LogLine('*', "10-Mar-2001", "07:00:09", "Session completed successfully") +
                            LogLine('^', "12-Mar-2001", "07:00:00", "CONNECT 33600") +
                            LogLine(' ', "12-Mar-2001", "07:00:01", "EMSI data receive") +
                            LogLine('*', "12-Mar-2001", "07:00:09", "Session completed successfully");
    struct Case {
        std::uint32_t viewDays;
        std::vector<DayNumber> dates;
    };
    // Today counts as the first day. With today at 12 March, 3 days reach back to 10 March, which
    // is still included, while the 9th is left out; 1 day keeps today alone and 0 keeps
    // everything.
    const Case cases[] = {
        {0, {DayFromCivil(2001, 3, 9), DayFromCivil(2001, 3, 10), DayFromCivil(2001, 3, 12)}},
        {1, {DayFromCivil(2001, 3, 12)}},
        {3, {DayFromCivil(2001, 3, 10), DayFromCivil(2001, 3, 12)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewDays);
        Recognition r(c.viewDays);
        r.run(log);
        std::vector<DayNumber> dates;
        for (const SessionRecord& s : r.sessions.entries()) dates.push_back(s.date);
        EXPECT_EQ(dates, c.dates);
    }
}

TEST(Recognizer, FieldsWithMissingOrOddMarkers) {
    struct Case {
        const char* name;
        std::string body;
        // A plain function pointer, so the lambdas below must not capture anything. Each returns
        // text, which lets one table hold names and numbers alike.
        std::string (*field)(const Recognition&);
        std::string expected;
    };
    auto protocol = [](const Recognition& r) { return r.sessions.entry(1).protocol.str(); };
    auto sysop = [](const Recognition& r) { return r.sessions.entry(1).sysop.str(); };
    auto address = [](const Recognition& r) { return r.sessions.entry(1).address.str(); };
    auto received = [](const Recognition& r) { return std::to_string(r.sessions.entry(1).reseved); };
    auto sent = [](const Recognition& r) { return std::to_string(r.sessions.entry(1).send); };
    // Reads the entry still being gathered: the row that uses it has no "Sent" line, so nothing
    // has reached the list yet.
    auto sentName = [](const Recognition& r) { return r.context.sentFiles.buffer.name.str(); };
    // A field whose markers are incomplete stays blank or 0, with two exceptions: a sysop without
    // "from" is cut at 20 characters, and a sent path without a backslash gives the line from its
    // first column in capitals. The long address ends at column 255 (23 columns before the
    // message, 13 of label, 219 digits), which leaves no blank to mark its end. An offset above
    // the size gives 0 and doesn't wrap round.
    const Case cases[] = {
        {"protocol without its end marker", L(' ', "07:03:05", "Establishing Hydra"), protocol, ""},
        {"later protocol line wins",
         L(' ', "07:03:05", "Establishing Hydra transfer protocol") +
             L(' ', "07:03:05", "Establishing ZedZap (Zmodem/8K) transfer protocol"),
         protocol, "ZedZap (Zmodem/8K)"},
        {"sysop without from", L(':', "07:03:04", "     SysOp : Aleksandr Konstantinopolsky"), sysop,
         "Aleksandr Konstantin"},
        {"empty sysop", L(':', "07:03:04", "     SysOp :  from "), sysop, ""},
        {"address filling the line", L('=', "07:03:04", "   Address : " + std::string(219, '7')), address, ""},
        {"received name without size", L(' ', "07:03:06", "Receiving 'A.PKT'") + L(' ', "07:03:07", "Received 'A.PKT'"),
         received, "0"},
        {"negative size", L(' ', "07:03:06", "Receiving 'A.PKT' (-,123b)") + L(' ', "07:03:07", "Received 'A.PKT'"),
         received, "0"},
        {"offset above the size",
         L(' ', "07:03:06", "Sending 'D:\\OUT\\A.PKT' (100b)") +
             L(' ', "07:03:07", "Transmitting from offset 999,999") + L(' ', "07:03:08", "Sent 'A.PKT'"),
         sent, "0"},
        {"size without opening bracket",
         L(' ', "07:03:06", "Sending 'D:\\OUT\\A.PKT' 100b)") + L(' ', "07:03:08", "Sent 'A.PKT'"), sent, "0"},
        {"sent path without a backslash is the name as it stands",
         L(' ', "07:03:06", "Sending '000003DE.MO0' (12,874b)"), sentName,
         "  12-MAR-2001 07:03:06 SENDING '000003DE.MO0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recognition r;
        r.run(MailerSession("07:03:01", c.body, "07:04:00"));
        ASSERT_EQ(r.sessions.count(), 1u);
        EXPECT_EQ(c.field(r), c.expected);
    }
}

TEST(Recognizer, LogCountSaturates) {
    std::string body;
    // With the start, EMSI and end lines the session has 70,003 lines. A 16-bit count that wrapped
    // would show 4,467; it must stay at 65,535.
    for (int i = 0; i < 70000; ++i) body += L(' ', "07:03:05", "[WZ] pending: 0, incomplete: 1");
    Recognition r;
    r.run(MailerSession("07:03:01", body, "07:04:00"));
    ASSERT_EQ(r.sessions.count(), 1u);
    EXPECT_EQ(r.sessions.entry(1).logCount, 65535);
}

TEST(LogLineHelpers, NumberFindAndColumns) {
    using namespace logline;
    struct NumberCase {
        const char* text;
        std::int64_t value;
    };
    // Digits are joined whatever stands between them, so "12.5" is 125. An opening bracket makes
    // the number negative, and with several signs the expected results follow the last: "-5+3" is
    // 53 and "+-7" is -7. The longest text gives what its first ten characters, "1,234,567,",
    // hold.
    const NumberCase numbers[] = {{"12,874b", 12874},         {"(123)", -123}, {"-5+3", 53}, {"", 0}, {"b", 0},
                                  {"1,234,567,890", 1234567}, {"12.5", 125},   {"+-7", -7}};
    for (const NumberCase& c : numbers) EXPECT_EQ(Number(c.text), c.value) << c.text;

    // Twelve characters of text padded to 255 columns, the full width of a log line.
    const std::string line = "  Sending ->" + std::string(243, ' ');
    EXPECT_EQ(Find(line, " -> ", 1), 10);  // the padding counts
    // The needle ends in a blank that only the padding supplies, so once the padding is clipped
    // off there is no match. Results count from 1, which leaves 0 for "not found".
    EXPECT_EQ(Find(Clip(line), " -> ", 1), 0);
    // The word begins at column 3, and a search from column 4 must not go back to it. A start past
    // the end of the line finds nothing and is no error.
    EXPECT_EQ(Find(line, "Sending", 4), 0);
    EXPECT_EQ(Find(line, "x", 300), 0);
    // Columns below 1 are clipped to the first, and a last column before the first gives empty
    // text. Asking for 250 to 400 yields the six columns up to 255.
    EXPECT_EQ(Columns(line, -3, 3), "  S");
    EXPECT_EQ(Columns(line, 5, 4), "");
    EXPECT_EQ(Columns(line, 250, 400).size(), 6u);
    // The last column that isn't blank, here the arrow's head; the padding doesn't count.
    EXPECT_EQ(LastColumn(line), 12);
}

TEST(LogLineHelpers, SearchesAgreeWithAPlainScan) {
    // Lines and needles from a small alphabet, blank-padded, so that matches overlap the text,
    // the padding and the line's end; the width given is the text's end.
    std::mt19937 random(11);
    // With only five characters, short needles turn up often and overlap. The fixed seed above
    // makes a failure come back in the next run.
    const char alphabet[] = {' ', '-', '>', 'a', 'b'};
    auto text = [&](std::size_t size) {
        std::string t;
        for (std::size_t i = 0; i < size; ++i) t += alphabet[random() % 5];
        return t;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::string content = text(random() % 40);
        // The text has at most 39 characters, so at least 21 blanks always follow it and a match
        // can run from the text into the padding.
        const std::string line = content + std::string(60 - content.size(), ' ');
        const std::string needle = text(1 + random() % 4);
        // From -2 to 61, so that starts before the first column and just past the sixtieth are
        // tried as well.
        const int from = static_cast<int>(random() % 64) - 2;
        // The standard search serves as the reference. It counts from 0, so a start below column 1
        // is raised to 1 before the shift.
        const std::size_t at = line.find(needle, static_cast<std::size_t>(std::max(from, 1) - 1));
        const int expected = at == std::string::npos ? 0 : static_cast<int>(at) + 1;
        ASSERT_EQ(logline::Find(line, needle, from), expected) << '"' << line << "\" \"" << needle << "\" " << from;
        // The width passed is where the text ends, yet a needle that ends in blanks must still be
        // found in the padding beyond it. The answer has to equal that of Find on the whole line.
        ASSERT_EQ(logline::FindWithin(line, Clip(line).size(), needle, from), expected)
            << '"' << line << "\" \"" << needle << "\" " << from;
    }
}

TEST(LogLineHelpers, LineDateAndTime) {
    struct Case {
        const char* date;
        const char* time;
        DayNumber day;
        ClockValue clock;
    };
    // Short values are padded to 11 and 8 characters so that the message stays in its column. Date
    // and time are read separately, each giving 0 when it isn't valid.
    const Case cases[] = {
        {"12-Mar-2001", "07:03:01", DayFromCivil(2001, 3, 12), ClockFromTime(7, 3, 1)},
        {"12 mar 2001", "07.03.01", DayFromCivil(2001, 3, 12), ClockFromTime(7, 3, 1)},
        {" 5-MAR-2001", "23:59:59", DayFromCivil(2001, 3, 5), ClockFromTime(23, 59, 59)},
        {"29-Feb-2001", "24:00:00", 0, 0},
        {"12-Mar-01  ", "7:03:01 ", 0, 0},
        {"           ", "        ", 0, 0},
    };
    for (const Case& c : cases) {
        const std::string line = LogLine(' ', c.date, c.time, "x");
        EXPECT_EQ(logline::LineDate(line), c.day) << c.date;
        EXPECT_EQ(logline::LineTime(line), c.clock) << c.time;
    }
}
