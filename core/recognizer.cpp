// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/recognizer.h"

// The lines the recognizer reads. Columns are 1-based: the mark in column 1, the date in 3-13,
// the time in 15-22 and the message from column 24 on. "Word" means the word anywhere from
// column 24 on (a marker of core/line_markers.h); "at N" means the text begins in column N.
//
// A session starts at a top-level line marked '^' (within the days limit):
//   ^ CONNECT 33600/ARQ/V34                 date, time, position; "To"/"From" on it: the direction
//   next: "Starting ..." at 24              a BBS user's session, ended by the line after it
//   next: "EMSI data send"/"... receive"     a mailer session, OUT or IN; an IP session has its
//                                           direction on the start line and may name its
//                                           protocol here ("Establishing" word)
// A mailer session's body lines, each read as the first of these it is:
//   "   Address : 2:5020/52 ..."  at 27     the first address
//   "     SysOp : Name from City" at 29     the sysop
//   "Handshake time - 3 seconds"  word      the time the speed is counted from
//   "Establishing Hydra transfer protocol"  the protocol
//   "Sending 'D:\...\X.PKT' (123b)" at 24   the file being sent, its size
//   "Resending/Transmitting from offset N"  the file being sent resumes: less of it is sent
//   "... Sent ... 'X.PKT'"        word      with the file's name: the file counts as sent
//   "Receiving 'X.PKT' (123b)"    at 24     the file being received, or "from offset N": less
//                                           of it is received ("Receiving file was" is not)
//   "... Received '...\X.PKT'"    word      with the file's name: the file counts as received
//   "Part of 'X.PKT' (12b) is temporarily stored as"  the part counts as received
//   "File request ... processed"  word      status R
//   "Session completed ..."       at 24     the end: duration, bytes, speed, status ("+" or
//                                           "-" for "aborted", N/E/T for the files received)
//   "Using log file ..."          at 24     the mailer restarted: the session ends as it is
// A session the log ends inside is dropped.

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/ascii_text.h"
#include "core/byte_scan.h"
#include "core/line_markers.h"
#include "core/pictures.h"
#include "core/session_files.h"

namespace mibrox {

namespace {

// The text without its trailing blanks.
std::string_view Trimmed(std::string_view text) {
    return text.substr(0, bytes::fast::TextWidth(text.data(), text.size()));
}

template <std::size_t N>
std::string_view Trimmed(const FixedText<N>& field) {
    return Trimmed(field.padded());
}

}  // namespace

namespace logline {

std::string_view Columns(std::string_view line, int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, static_cast<int>(line.size()));
    if (last < first) return {};
    return line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

int Find(std::string_view line, std::string_view what, int from) { return FindWithin(line, line.size(), what, from); }

int FindWithin(std::string_view line, std::size_t width, std::string_view what, int from) {
    const std::size_t n = what.size();
    const std::size_t begin = static_cast<std::size_t>(std::max(from, 1) - 1);
    // Past `width` only blanks follow, so a match can reach beyond it by the needle's own
    // trailing blanks at most.
    std::size_t trailingBlanks = 0;
    while (trailingBlanks < n && what[n - 1 - trailingBlanks] == ' ') ++trailingBlanks;
    const std::size_t limit = std::min(line.size(), std::max(std::min(width, line.size()), begin) + trailingBlanks);
    if (n == 0 || begin + n > limit) return 0;
    // Look for the needle's first non-blank (blanks are everywhere in a padded line).
    const std::size_t anchor = trailingBlanks == n ? 0 : what.find_first_not_of(' ');
    const char* const base = line.data();
    const char* const last = base + (limit - n) + anchor;
    for (const char* p = base + begin + anchor; p <= last; ++p) {
        p = static_cast<const char*>(std::memchr(p, what[anchor], static_cast<std::size_t>(last - p) + 1));
        if (p == nullptr) return 0;
        if (std::memcmp(p - anchor, what.data(), n) == 0) return static_cast<int>(p - anchor - base) + 1;
    }
    return 0;
}

int LastColumn(std::string_view line) { return static_cast<int>(Trimmed(line).size()); }

std::int64_t Number(std::string_view text) {
    text = text.substr(0, std::min<std::size_t>(text.size(), 10));
    // Selects rather than branches: digits and signs come in any order.
    std::int64_t value = 0;
    bool negative = false;
    for (const char c : text) {
        const unsigned digit = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
        value = digit < 10 ? value * 10 + digit : value;
        negative = (c == '-' || c == '(') ? true : c == '+' ? false : negative;
    }
    return negative ? -value : value;
}

DayNumber LineDate(std::string_view line) { return ReadLogDate(Columns(line, 3, 13)); }
ClockValue LineTime(std::string_view line) { return ReadTime(Columns(line, 15, 22)); }

}  // namespace logline

namespace {

using logline::Columns;
using logline::Find;
using logline::Number;

constexpr std::uint16_t kMaxCount = std::numeric_limits<std::uint16_t>::max();

ByteCount ToSize(std::int64_t value) { return std::max<std::int64_t>(value, 0); }

void CountLine(SessionRecord& session) {
    if (session.logCount < kMaxCount) ++session.logCount;
}

template <std::size_t N>
void AssignUpper(FixedText<N>& field, std::string_view text) {
    field.assign(text);
    AsciiUpper(field.data(), std::min(text.size(), N));
}

// A file's name: upper case for matching the lines that name it again; with the files kept, as
// the line writes it too.
template <class File>
void AssignName(File& file, std::string_view text, FileName& written, const RecognizerContext& context) {
    AssignUpper(file.name, text);
    if (context.files != nullptr) written.assign(text);
}

// The line at `position` recorded a file of the session: kept with it when files are kept.
void KeepFile(RecognizerContext& context, BytePosition position, FileDirection direction, const FileName& name,
              ByteCount size, bool part) {
    if (context.files == nullptr) return;
    context.files->add({context.sessions.buffer.logPointer, position, size, direction, part}, name.text());
}

// The session in the buffer is complete: appended, with its files when they are kept.
void AppendSession(RecognizerContext& context) {
    if (context.files != nullptr) context.files->keepAdded();
    context.sessions.append();
}

// The grammar's column tests on a line's text; the columns after its width are blanks.

using bytes::SameBytes;
using bytes::fast::FindByte;

// Columns first..last inclusive (only the part within the text).
std::string_view Columns(LineText line, int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, static_cast<int>(line.width));
    if (last < first) return {};
    return {line.data + first - 1, static_cast<std::size_t>(last - first + 1)};
}

// Columns `first` onward are `text` exactly; `text` ends in a non-blank. Compared a word at a
// time, the text's length known when compiling.
template <std::size_t N>
bool ColumnsAre(LineText line, int first, const char (&text)[N]) {
    const std::size_t at = static_cast<std::size_t>(first - 1);
    return at + (N - 1) <= line.width && SameBytes(line.data + at, text, N - 1);
}

int LastColumn(LineText line) { return static_cast<int>(Trimmed({line.data, line.width}).size()); }

// find() on the 255-column padded line: a match must lie within 255 columns, and the
// needle's trailing blanks may fall into the padding.
inline int FindText(LineText line, std::string_view what, int from) {
    const std::size_t n = what.size();
    const std::size_t begin = static_cast<std::size_t>(std::max(from, 1) - 1);
    if (n == 0 || begin + n > kLogLineWidth) return 0;
    std::size_t core = n;
    while (core > 0 && what[core - 1] == ' ') --core;
    // Columns p+core .. p+n-1 that lie within the text are blanks.
    const auto blankTail = [&](std::size_t p) {
        for (std::size_t i = p + core; i < std::min(p + n, line.width); ++i)
            if (line.data[i] != ' ') return false;
        return true;
    };
    if (core == 0) {
        for (std::size_t p = begin; p + n <= kLogLineWidth; ++p)
            if (blankTail(p)) return static_cast<int>(p) + 1;
        return 0;
    }
    if (begin + core > line.width) return 0;
    const char* const base = line.data;
    if (core == n && what[0] != ' ') {
        // A word without blanks at its ends lies wholly within the text.
        const char* const last = base + (line.width - n);
        for (const char* p = base + begin; p <= last; ++p) {
            p = FindByte(p, last, what[0]);
            if (p == nullptr) return 0;
            if (SameBytes(p, what.data(), n)) return static_cast<int>(p - base) + 1;
        }
        return 0;
    }
    // Look for the needle's last non-blank: blanks are common, and the dashes and colons of the
    // date and the time would stop a search for the '-' of " -> " twice on every line.
    const std::size_t anchor = core - 1;
    const char* const last = base + (line.width - core) + anchor;
    for (const char* p = base + begin + anchor; p <= last; ++p) {
        p = FindByte(p, last, what[anchor]);
        if (p == nullptr) return 0;
        const std::size_t at = static_cast<std::size_t>(p - anchor - base);
        if (at + n > kLogLineWidth) return 0;
        if (SameBytes(base + at, what.data(), core) && blankTail(at)) return static_cast<int>(at) + 1;
    }
    return 0;
}

// find() of one non-blank byte: its first occurrence in the text from column `from` on.
int FindChar(LineText line, char c, int from) {
    const std::size_t begin = static_cast<std::size_t>(std::max(from, 1) - 1);
    if (begin >= line.width) return 0;
    const char* const hit = FindByte(line.data + begin, line.data + line.width - 1, c);
    return hit ? static_cast<int>(hit - line.data) + 1 : 0;
}

// find(" ", from) on the padded line: the first blank of the text from column `from` on, or
// the first padding column after the text.
int FindBlank(LineText line, int from) {
    const std::size_t begin = static_cast<std::size_t>(std::max(from, 1) - 1);
    std::size_t at = begin;
    if (begin < line.width) {
        const char* const hit = FindByte(line.data + begin, line.data + line.width - 1, ' ');
        at = hit ? static_cast<std::size_t>(hit - line.data) : line.width;
    }
    return at < kLogLineWidth ? static_cast<int>(at) + 1 : 0;
}

template <std::size_t N>
int Find(LineText line, const char (&what)[N], int from) {
    if constexpr (N == 2) {
        return what[0] == ' ' ? FindBlank(line, from) : FindChar(line, what[0], from);
    } else {
        return FindText(line, std::string_view(what, N - 1), from);
    }
}

// Columns 1-22 of the line, blank-padded: the mark, the date and the time.
struct LineHead {
    explicit LineHead(LineText line) {
        const std::size_t n = std::min(line.width, sizeof bytes);
        std::memcpy(bytes, line.data, n);
        std::memset(bytes + n, ' ', sizeof bytes - n);
    }
    std::string_view view() const { return {bytes, sizeof bytes}; }
    char bytes[22];
};

// Columns 3-13 and 15-22 of the padded line, read as a date and a time; a line that reaches
// past column 22 is read where it stands.
DayNumber LineDate(LineText line) {
    return line.width >= sizeof LineHead::bytes ? logline::LineDate({line.data, line.width})
                                                : logline::LineDate(LineHead(line).view());
}
ClockValue LineTime(LineText line) {
    return line.width >= sizeof LineHead::bytes ? logline::LineTime({line.data, line.width})
                                                : logline::LineTime(LineHead(line).view());
}

// The number between an opening marker at column `open` and a closing one at `close`, leaving
// `trim` columns off before the closing one; 0 when either marker is missing.
std::int64_t NumberBetween(LineText line, int open, int close, int trim) {
    if (open == 0 || close == 0) return 0;
    return Number(Columns(line, open + 1, close - trim));
}

// Whether the trimmed name occurs in the upper-cased line from column 29 on. The name is upper
// case and ends in a non-blank, so only the line's text up to `width` can hold it, and a byte
// matches a name byte when it equals it or is its lower-case letter.
template <std::size_t N>
bool NameFound(const FixedText<N>& name, LineText line) {
    const std::string_view wanted = Trimmed(name);
    constexpr std::size_t kFrom = 28;
    const std::size_t width = line.width;
    if (wanted.empty() || width < kFrom + wanted.size()) return false;
    const char first = wanted[0];
    const char lowerFirst = AsciiLower(first);
    const char* const last = line.data + width - wanted.size();
    // The name mostly stands last on the line, before a closing quote: looked at there first.
    if (last > line.data + kFrom && AsciiUpperEquals(last - 1, wanted.data(), wanted.size())) return true;
    for (const char* p = line.data + kFrom; p <= last; ++p) {
        const char* const upperHit = FindByte(p, last, first);
        const char* const lowerHit =
            lowerFirst == first ? upperHit : FindByte(p, upperHit ? upperHit : last, lowerFirst);
        p = lowerHit && (!upperHit || lowerHit < upperHit) ? lowerHit : upperHit;
        if (p == nullptr) return false;
        if (AsciiUpperEquals(p + 1, wanted.data() + 1, wanted.size() - 1)) return true;
    }
    return false;
}

// The markers from column 24 on.
unsigned FindMarkers(LineText line) {
    return bytes::fast::FindMarkers<kBodyLineMarkerSearch>(line.data, line.width, 23);
}

// "Establishing Hydra transfer protocol": the protocol's name.
void ReadProtocolLine(LineText line, SessionRecord& session) {
    const int e = Find(line, "Establishing", 24);
    const int t = Find(line, "transfer protocol", 38);
    session.protocol = Columns(line, e + 13, t - 1);
}

// find(" (", 24), given c = find("(", 24): the blank-bracket pair begins right before that
// bracket or, failing that, after it.
int BlankParenAt(LineText line, int c) {
    if (c == 0) return 0;
    if (c >= 25 && line.data[c - 2] == ' ') return c - 1;
    return Find(line, " (", c);
}

// "Sending 'D:\FIDO\OUTBOUND\000003DE.MO0' (12,874b)", or with " -> 'NAME'" for the name the
// file is sent under: the file being sent, the one a later "Sent" line names.
void ReadSendingLine(LineText line, RecognizerContext& context) {
    SentFile& sent = context.sentFiles.buffer;
    if (const int a = Find(line, " -> ", 1); a != 0) {
        const int q = Find(line, "'", a + 5);
        AssignName(sent, Columns(line, a + 5, q - 1), context.sendingName, context);
        sent.size = ToSize(NumberBetween(line, Find(line, "(", a + 5), Find(line, ")", a + 5), 1));
        return;
    }
    const int m = Find(line, ":\\", 24);
    const int c = Find(line, "(", 24);
    std::string_view path = Columns(line, m - 1, BlankParenAt(line, c) - 2);
    if (const std::size_t slash = path.rfind('\\'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    AssignName(sent, path, context.sendingName, context);
    sent.size = ToSize(NumberBetween(line, c, Find(line, ")", 24), 2));
}

// "Resending from offset 2048 (10,826b left)" and "Transmitting from offset 2048": the file
// being sent resumes there, so less of it is sent; only the first such line of a file counts.
void ReadSendResumeLine(LineText line, unsigned markers, SentFile& sent) {
    const int o = Find(line, "offset", 38);
    const int last = (markers & kResendingFromOffset) ? Find(line, "(", 38) - 2 : LastColumn(line);
    sent.size = ToSize(sent.size - Number(Columns(line, o + 7, last)));
    sent.part = 1;
}

// "Receiving '0000FC22.MO0' (268,812b)": the file being received. "Receiving from offset 1024":
// it resumes there, so less of it is received.
void ReadReceivingLine(LineText line, unsigned markers, RecognizerContext& context) {
    ReceivedFile& received = context.receivedFiles.buffer;
    if (markers & kReceivingFromOffset) {
        const int o = Find(line, "offset", 38);
        context.receiveOffset = ToSize(Number(Columns(line, o + 7, LastColumn(line))));
        received.size = ToSize(received.size - context.receiveOffset);
        return;
    }
    // Columns 24-32 are "Receiving", so that is its first occurrence.
    constexpr int r = 24;
    const int c = Find(line, "(", 24);
    AssignName(received, Columns(line, r + 11, BlankParenAt(line, c) - 2), context.receivingName, context);
    received.size = ToSize(NumberBetween(line, c, Find(line, ")", 24), 2));
}

// "Part of 'X.PKT' (1,024b) is temporarily stored as '...'": the part received counts.
void ReadPartStoredLine(LineText line, BytePosition position, RecognizerContext& context) {
    const std::int64_t size = NumberBetween(line, Find(line, "(", 24), Find(line, ")", 24), 2);
    ReceivedFile& received = context.receivedFiles.buffer;
    received.size = ToSize(size - context.receiveOffset);
    KeepFile(context, position, FileDirection::Received, context.receivingName, received.size, true);
    context.receivedFiles.append();
    context.receiveOffset = 0;
}

constexpr unsigned LetterPair(char a, char b) {
    return static_cast<unsigned>(static_cast<unsigned char>(a)) << 8 | static_cast<unsigned char>(b);
}

// Status place of a received file's extension: its first two letters of three.
void MarkExtension(std::string_view name, char* places) {
    if (name.size() < 3) return;
    switch (LetterPair(AsciiUpper(name[name.size() - 3]), AsciiUpper(name[name.size() - 2]))) {
        case LetterPair('P', 'K'): places[1] = 'N'; break;
        case LetterPair('M', 'O'):
        case LetterPair('T', 'U'):
        case LetterPair('W', 'E'):
        case LetterPair('T', 'H'):
        case LetterPair('F', 'R'):
        case LetterPair('S', 'A'):
        case LetterPair('S', 'U'): places[2] = 'E'; break;
        case LetterPair('T', 'I'): places[3] = 'T'; break;
        default: break;
    }
}

// "Session completed successfully" (or "... aborted"): the session closes with its duration,
// byte counts, speed and status.
void ReadSessionEndLine(LineText line, RecognizerContext& context) {
    SessionRecord& session = context.sessions.buffer;
    char* places = context.statusPlaces;
    const ClockValue end = LineTime(line);
    session.sessionTime = Duration(session.time, end);
    const std::string_view outcome = Columns(line, 32, 38);
    if (outcome == "complet") places[0] = '+';
    if (outcome == "aborted") places[0] = '-';

    std::uint64_t sent = 0;
    for (const SentFile& file : context.sentFiles.entries()) sent += file.size;
    std::uint64_t received = 0;
    for (const ReceivedFile& file : context.receivedFiles.entries()) {
        received += file.size;
        MarkExtension(Trimmed(file.name), places);
    }
    if (context.fileRequest) places[4] = 'R';
    // The sums in full (a size has at most ten digits: no session comes near the limit).
    constexpr std::uint64_t kMaxBytes = std::numeric_limits<ByteCount>::max();
    session.send = static_cast<ByteCount>(std::min(sent, kMaxBytes));
    session.reseved = static_cast<ByteCount>(std::min(received, kMaxBytes));

    const std::uint64_t total = sent + received;
    session.cps = SessionSpeed(total, end, context.handshakeTime);
    if (context.speedInputs != nullptr)
        context.speedInputs->push_back({context.sessions.count(), context.handshakeLine, total, end});

    char status[5];
    std::size_t count = 0;
    for (int i = 0; i < 5; ++i)
        if (places[i] != ' ') status[count++] = places[i];
    session.status = std::string_view(status, count);
    AppendSession(context);
}

// One line of a mailer session's body, at `position`, read as the first line kind of the
// table at the top that it is; true when it ends the session.
bool ReadBodyLine(LineText line, BytePosition position, RecognizerContext& context) {
    SessionRecord& session = context.sessions.buffer;
    SentFile& sent = context.sentFiles.buffer;
    ReceivedFile& received = context.receivedFiles.buffer;
    if (ColumnsAre(line, 27, "Address")) {
        const int b = Find(line, " ", 37);
        session.address = Columns(line, 37, b - 1);
        return false;
    }
    if (ColumnsAre(line, 29, "SysOp")) {
        const int f = Find(line, "from", 37);
        session.sysop = Columns(line, 37, f == 0 ? LastColumn(line) : f - 2);
        return false;
    }
    const unsigned markers = FindMarkers(line);
    if (markers & kHandshakeTime) {
        context.handshakeTime = LineTime(line);
        context.handshakeLine = position;
    } else if (markers & kEstablishing) {
        ReadProtocolLine(line, session);
    } else if (ColumnsAre(line, 24, "Sending")) {
        ReadSendingLine(line, context);
    } else if (sent.part == 0 && (markers & (kResendingFromOffset | kTransmittingFromOffset))) {
        ReadSendResumeLine(line, markers, sent);
    } else if ((markers & kSent) && NameFound(sent.name, line)) {
        KeepFile(context, position, FileDirection::Sent, context.sendingName, sent.size, sent.part != 0);
        context.sentFiles.append();
        sent.part = 0;
    } else if (ColumnsAre(line, 24, "Receiving") && !(markers & kReceivingFileWas)) {
        ReadReceivingLine(line, markers, context);
    } else if ((markers & kReceived) && NameFound(received.name, line)) {
        KeepFile(context, position, FileDirection::Received, context.receivingName, received.size,
                 context.receiveOffset != 0);
        context.receivedFiles.append();
        context.receiveOffset = 0;
    } else if ((markers & kPartOf) && NameFound(received.name, line) &&
               Find(line, "is temporarily stored as", 29) != 0) {
        ReadPartStoredLine(line, position, context);
    } else if ((markers & kFileRequest) && Find(line, "processed", 37) != 0) {
        context.fileRequest = true;
    } else if (ColumnsAre(line, 24, "Session")) {
        ReadSessionEndLine(line, context);
        return true;
    } else if (ColumnsAre(line, 24, "Using log file")) {
        // The mailer started anew: the session is kept as far as it was read.
        AppendSession(context);
        return true;
    }
    return false;
}

// A mailer session starts; `line` is the line after the start line. Everything of the
// session before resets: only the handshake time carries over.
void StartMailerSession(LineText line, RecognizerContext& context) {
    SessionRecord& session = context.sessions.buffer;
    session.line = context.lineName;
    context.sentFiles.removeAll();
    context.receivedFiles.removeAll();
    if (context.files != nullptr) context.files->dropNotKept();
    context.sentFiles.clearBuffer();
    context.receivedFiles.clearBuffer();
    context.receiveOffset = 0;
    std::fill(std::begin(context.statusPlaces), std::end(context.statusPlaces), ' ');
    context.fileRequest = false;

    const std::string_view mark = context.directionMark ? context.directionColumns.padded() : std::string_view{};
    const std::string_view verb = context.directionMark ? std::string_view{} : Columns(line, 34, 37);
    if (mark == "To" || verb == "send") session.type = "OUT";
    if (mark == "Fr" || verb == "rece") session.type = "IN";
}

// "Starting ..." after a start line: a BBS user's session, which the next line ends. True when
// the log ended within it.
bool ReadBbsUserSession(LogLineReader& source, RecognizerContext& context) {
    SessionRecord& session = context.sessions.buffer;
    if (!source.readNextLine()) context.logEndedInSession = true;
    CountLine(session);
    session.line = context.lineName;
    session.sessionTime = Duration(session.time, LineTime(source.text()));
    session.sysop = "BBS User";
    session.address.clear();
    context.sessions.append();
    return context.logEndedInSession;
}

}  // namespace

std::uint32_t SessionSpeed(std::uint64_t total, ClockValue end, ClockValue handshake) {
    const std::int64_t h = handshake;
    std::uint64_t speed = total;
    if (end > h) speed = total * 100 / static_cast<std::uint64_t>(end - h);
    if (end < h) speed = total * 100 / static_cast<std::uint64_t>((kDayHundredths - h) + end);
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(speed, std::numeric_limits<std::uint32_t>::max()));
}

bool ExamineStartLine(LogLineReader& source, RecognizerContext& context) {
    // A start line outside the days limit is skipped and changes nothing else.
    LineText line = source.text();
    if (OutsideDaysLimit(LineDate(line), context.viewDays, context.today)) return false;
    SessionRecord& session = context.sessions.buffer;
    context.sessions.clearBuffer();
    context.directionMark = false;
    session.logCount = 1;
    if (Find(line, "To", 24) != 0 || Find(line, "From", 24) != 0) {
        context.directionMark = true;
        context.directionColumns = Columns(line, 32, 33);
    }
    session.date = LineDate(line);
    session.time = LineTime(line);
    session.logPointer = source.linePosition();

    // A start line that is the log's last line records nothing. What the mailer writes next
    // belongs to it, so the scan ends here instead of taking that for a top-level line.
    if (!source.readNextLine()) {
        context.logEndedInSession = true;
        return true;
    }
    CountLine(session);
    line = source.text();
    if (Find(line, "Establishing", 24) != 0) ReadProtocolLine(line, session);
    if (ColumnsAre(line, 24, "Starting")) return ReadBbsUserSession(source, context);
    // Neither a mailer's handshake nor a direction: a call that opened no session.
    if (!ColumnsAre(line, 24, "EMSI") && !context.directionMark) return true;

    StartMailerSession(line, context);
    for (;;) {
        // A session cut off by the end of the log (or a failed read) is dropped, with its files.
        if (source.atEnd() || !source.readNextLine()) {
            if (context.files != nullptr) context.files->dropNotKept();
            context.logEndedInSession = true;
            return true;
        }
        CountLine(session);
        if (ReadBodyLine(source.text(), source.linePosition(), context)) return true;
    }
}

}  // namespace mibrox
