// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The log line recognizer: decides whether a top-level log line starts a mailer or BBS-user
// session and, if it does, reads the session's lines through the line source and appends one
// session record. Positional grammar over the 255-column blank-padded line.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/log_line_reader.h"
#include "core/records.h"
#include "core/short_copy.h"

namespace mibrox {

class SessionFiles;

// A file name as a log line writes it, without padding: at most the line's 255 columns.
struct FileName {
    void assign(std::string_view text) {
        length = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), sizeof bytes));
        CopyShort(bytes, text.data(), length);
    }
    std::string_view text() const { return {bytes, length}; }

    char bytes[255];
    std::uint8_t length = 0;
};

// What a closed session's speed was computed from, for a scan that reads a log in stretches
// and learns the handshake time in force at a stretch's start only afterwards.
struct SessionSpeedInput {
    std::size_t session = 0;         // 0-based index in the session list
    BytePosition handshakeLine = 0;  // the line that set the handshake time used (0: none seen)
    std::uint64_t total = 0;         // bytes sent and received
    ClockValue end = 0;              // time of the end line
};

// Whether a line or session of `date` is older than a days limit of `viewDays` (0: none)
// allows on `today`: today's and the viewDays - 1 days before it are inside.
inline bool OutsideDaysLimit(DayNumber date, std::uint32_t viewDays, DayNumber today) {
    return viewDays != 0 && std::int64_t{today} - date >= viewDays;
}

// Bytes per second from the handshake time to the end time (over midnight when the end is
// earlier), saturated at 4294967295; the whole total when the two times are equal.
std::uint32_t SessionSpeed(std::uint64_t total, ClockValue end, ClockValue handshake);

// Everything one log's recognition works with, in three kinds.
//
// Only the handshake time (with the line that set it) is carried from one session to the
// next: a session's speed counts from the last handshake line before its end, in that session
// or an earlier one. Everything else of a session starts anew at its start line. The scan
// relies on that when it reads a large log in stretches: a stretch begins without knowing the
// handshake time in force there, and the speeds that depended on it are worked out again when
// its sessions are taken over (SessionSpeedInput). State that outlived a session would differ
// between a stretch and a reading from the beginning: a new value belongs to the session's
// part and is reset in the session's start.
struct RecognizerContext {
    explicit RecognizerContext(SessionList& output) : sessions(output) {}

    // The settings and the output of the whole scan.
    std::uint32_t viewDays = 0;  // 0 = every line may start a session
    DayNumber today = 0;
    FixedText<80> lineName;  // becomes SES:LINE
    SessionList& sessions;   // its buffer is the session being built
    // When set, every session closed by its end line adds what its speed was computed from.
    std::vector<SessionSpeedInput>* speedInputs = nullptr;
    // When set, every session appended adds its received and sent files.
    SessionFiles* files = nullptr;
    // Set when the log ended after a start line or inside a session body: lines the mailer
    // appends later continue that session and are not top-level lines, so the scan ends there.
    bool logEndedInSession = false;

    // Carried from one session to the next.
    ClockValue handshakeTime = 0;
    BytePosition handshakeLine = 0;  // position of the line that set it (0: none yet)

    // The session being read: set anew at each start line.
    ReceivedFileList receivedFiles;
    SentFileList sentFiles;
    // With the files kept: the names of the file being received and sent, as the log writes them.
    FileName receivingName;
    FileName sendingName;
    bool directionMark = false;
    FixedText<2> directionColumns;  // columns 32-33 of a start line with "To" or "From"
    ByteCount receiveOffset = 0;
    char statusPlaces[5] = {' ', ' ', ' ', ' ', ' '};
    bool fileRequest = false;
};

// Examines the source's current line, a start line ('^' in column 1) that no session has claimed;
// as ExamineLine.
bool ExamineStartLine(LogLineReader& source, RecognizerContext& context);

// Examines the source's current line, which no session has claimed. True at a yield point
// (a session appended or given up, or the log ended inside a session); false when the caller
// should go on with the next line at once. Most lines start no session: they are told apart
// here, where the scan's loop reads them, without a call.
inline bool ExamineLine(LogLineReader& source, RecognizerContext& context) {
    const LineText line = source.text();
    if (line.width == 0 || line.data[0] != '^') return false;
    return ExamineStartLine(source, context);
}

// The column helpers of the recognizer, on a 255-column line; columns are 1-based.
namespace logline {

// Columns first..last inclusive; a first column below 1 counts as 1, an end before the start
// gives an empty text.
std::string_view Columns(std::string_view line, int first, int last);
// Column where `what` first begins at or after column `from`, lying wholly within `line`; 0 if none.
int Find(std::string_view line, std::string_view what, int from);
// The same on a line whose columns past `width` are known to be blanks (a faster search).
int FindWithin(std::string_view line, std::size_t width, std::string_view what, int from);
// Column of the last non-blank character (0 for a blank line).
int LastColumn(std::string_view line);
// The digits among the first 10 characters as one number, negative when the last of "-", "("
// and "+" among them is "-" or "("; 0 without digits.
std::int64_t Number(std::string_view text);
// Columns 3-13 as a day number and columns 15-22 as a clock value; 0 when not valid.
DayNumber LineDate(std::string_view line);
ClockValue LineTime(std::string_view line);

}  // namespace logline

}  // namespace mibrox
