#include "recognizer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "pictures.h"

namespace mibrox {

namespace logline {

std::string_view Columns(std::string_view line, int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, static_cast<int>(line.size()));
    if (last < first) return {};
    return line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

int Find(std::string_view line, std::string_view what, int from) {
    from = std::max(from, 1);
    if (what.empty() || static_cast<std::size_t>(from) > line.size()) return 0;
    const std::size_t at = line.find(what, static_cast<std::size_t>(from - 1));
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int LastColumn(std::string_view line) { return static_cast<int>(Clip(line).size()); }

std::int64_t Number(std::string_view text) {
    text = text.substr(0, std::min<std::size_t>(text.size(), 10));
    std::int64_t value = 0;
    bool negative = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
        else if (c == '-' || c == '(')
            negative = true;
        else if (c == '+')
            negative = false;
    }
    return negative ? -value : value;
}

void Upper(char* text, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
}

DayNumber LineDate(std::string_view line) { return ReadLogDate(Columns(line, 3, 13)); }
ClockValue LineTime(std::string_view line) { return ReadTime(Columns(line, 15, 22)); }

}  // namespace logline

namespace {

using logline::Columns;
using logline::Find;
using logline::LastColumn;
using logline::LineDate;
using logline::LineTime;
using logline::Number;

constexpr std::uint16_t kMaxCount = std::numeric_limits<std::uint16_t>::max();

std::uint32_t ToSize(std::int64_t value) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::uint32_t>::max()));
}

void CountLine(SessionRecord& session) {
    if (session.logCount < kMaxCount) ++session.logCount;
}

template <std::size_t N>
void AssignUpper(FixedText<N>& field, std::string_view text) {
    field.assign(text);
    logline::Upper(field.data(), N);
}

// The number between an opening marker at column `open` and a closing one at `close`, leaving
// `trim` columns off before the closing one; 0 when either marker is missing.
std::int64_t NumberBetween(std::string_view line, int open, int close, int trim) {
    if (open == 0 || close == 0) return 0;
    return Number(Columns(line, open + 1, close - trim));
}

// Whether the trimmed name occurs in the upper-cased line from column 29 on.
template <std::size_t N>
bool NameFound(const FixedText<N>& name, std::string_view line) {
    const std::string_view wanted = name.clipped();
    if (wanted.empty()) return false;
    char upper[kLogLineWidth];
    const std::size_t size = std::min(line.size(), kLogLineWidth);
    std::memcpy(upper, line.data(), size);
    logline::Upper(upper, size);
    return Find({upper, size}, wanted, 29) != 0;
}

// Rule P: the protocol named between "Establishing" and "transfer protocol".
void TakeProtocol(std::string_view line, SessionRecord& session) {
    const int e = Find(line, "Establishing", 24);
    const int t = Find(line, "transfer protocol", 38);
    session.protocol = Columns(line, e + 13, t - 1);
}

// Rule S: the file named on a "Sending" line becomes the sent-file candidate.
void TakeSentCandidate(std::string_view line, SentFile& sent) {
    if (const int a = Find(line, " -> ", 1); a != 0) {
        const int q = Find(line, "'", a + 5);
        AssignUpper(sent.name, Columns(line, a + 5, q - 1));
        sent.size = ToSize(NumberBetween(line, Find(line, "(", a + 5), Find(line, ")", a + 5), 1));
        return;
    }
    const int m = Find(line, ":\\", 24);
    const int n = Find(line, " (", 24);
    std::string_view path = Columns(line, m - 1, n - 2);
    if (const std::size_t slash = path.rfind('\\'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    AssignUpper(sent.name, path);
    sent.size = ToSize(NumberBetween(line, Find(line, "(", 24), Find(line, ")", 24), 2));
}

// Rule 9: a "Receiving" line names the file being received or the offset it resumes from.
void TakeReceiving(std::string_view line, RecognizerContext& context) {
    ReceivedFile& received = context.receivedFiles.buffer;
    if (Find(line, "Receiving from offset", 24) != 0) {
        const int o = Find(line, "offset", 38);
        context.receiveOffset = ToSize(Number(Columns(line, o + 7, LastColumn(line))));
        received.size = ToSize(std::int64_t{received.size} - context.receiveOffset);
        return;
    }
    const int r = Find(line, "Receiving", 24);
    const int n = Find(line, " (", 24);
    AssignUpper(received.name, Columns(line, r + 11, n - 2));
    received.size = ToSize(NumberBetween(line, Find(line, "(", 24), Find(line, ")", 24), 2));
}

// Status place of a received file's extension: its first two letters of three.
void MarkExtension(std::string_view name, char* places) {
    if (name.size() < 3) return;
    char t[2] = {name[name.size() - 3], name[name.size() - 2]};
    logline::Upper(t, 2);
    const std::string_view code(t, 2);
    if (code == "PK") places[1] = 'N';
    for (const char* day : {"MO", "TU", "WE", "TH", "FR", "SA", "SU"})
        if (code == day) places[2] = 'E';
    if (code == "TI") places[3] = 'T';
}

// Rule E: the end line closes the session with its duration, byte counts, speed and status.
void EndSession(std::string_view line, RecognizerContext& context) {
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
        MarkExtension(file.name.clipped(), places);
    }
    if (context.fileRequest) places[4] = 'R';
    constexpr std::uint64_t kMaxBytes = std::numeric_limits<std::uint32_t>::max();
    session.send = static_cast<std::uint32_t>(std::min(sent, kMaxBytes));
    session.reseved = static_cast<std::uint32_t>(std::min(received, kMaxBytes));

    const std::uint64_t total = sent + received;
    const std::int64_t h = context.handshakeTime;
    std::uint64_t speed = total;
    if (end > h) speed = total * 100 / static_cast<std::uint64_t>(end - h);
    if (end < h) speed = total * 100 / static_cast<std::uint64_t>((kDayHundredths - h) + end);
    session.cps = static_cast<std::uint16_t>(std::min<std::uint64_t>(speed, kMaxCount));

    char status[5];
    std::size_t count = 0;
    for (int i = 0; i < 5; ++i)
        if (places[i] != ' ') status[count++] = places[i];
    session.status = std::string_view(status, count);
    context.sessions.append();
}

// One line of a session body; true when it ends the session.
bool ApplyBodyRule(std::string_view line, RecognizerContext& context) {
    SessionRecord& session = context.sessions.buffer;
    SentFile& sent = context.sentFiles.buffer;
    ReceivedFile& received = context.receivedFiles.buffer;
    if (Columns(line, 27, 33) == "Address") {
        const int b = Find(line, " ", 37);
        session.address = Columns(line, 37, b - 1);
    } else if (Columns(line, 29, 33) == "SysOp") {
        const int f = Find(line, "from", 37);
        session.sysop = Columns(line, 37, f == 0 ? LastColumn(line) : f - 2);
    } else if (Find(line, "Handshake time", 24) != 0) {
        context.handshakeTime = LineTime(line);
    } else if (Find(line, "Establishing", 24) != 0) {
        TakeProtocol(line, session);
    } else if (Columns(line, 24, 30) == "Sending") {
        TakeSentCandidate(line, sent);
    } else if (sent.part == 0 && Find(line, "Resending from offset", 24) != 0) {
        const int o = Find(line, "offset", 38);
        const int p = Find(line, "(", 38);
        sent.size = ToSize(std::int64_t{sent.size} - Number(Columns(line, o + 7, p - 2)));
        sent.part = 1;
    } else if (sent.part == 0 && Find(line, "Transmitting from offset", 24) != 0) {
        const int o = Find(line, "offset", 38);
        sent.size = ToSize(std::int64_t{sent.size} - Number(Columns(line, o + 7, LastColumn(line))));
        sent.part = 1;
    } else if (Find(line, "Sent", 24) != 0 && NameFound(sent.name, line)) {
        context.sentFiles.append();
        sent.part = 0;
    } else if (Columns(line, 24, 32) == "Receiving" && Find(line, "Receiving file was", 24) == 0) {
        TakeReceiving(line, context);
    } else if (Find(line, "Received", 24) != 0 && NameFound(received.name, line)) {
        context.receivedFiles.append();
        context.receiveOffset = 0;
    } else if (Find(line, "Part of", 24) != 0 && NameFound(received.name, line) &&
               Find(line, "is temporarily stored as", 29) != 0) {
        const std::int64_t size = NumberBetween(line, Find(line, "(", 24), Find(line, ")", 24), 2);
        received.size = ToSize(size - context.receiveOffset);
        context.receivedFiles.append();
        context.receiveOffset = 0;
    } else if (Find(line, "File request", 24) != 0 && Find(line, "processed", 37) != 0) {
        context.fileRequest = true;
    } else if (Columns(line, 24, 30) == "Session") {
        EndSession(line, context);
        return true;
    } else if (Columns(line, 24, 37) == "Using log file") {
        context.sessions.append();
        return true;
    }
    return false;
}

// B: a mailer session starts; `line` is the line after the start line.
void StartMailerSession(std::string_view line, RecognizerContext& context) {
    SessionRecord& session = context.sessions.buffer;
    session.line = context.lineName;
    context.sentFiles.removeAll();
    context.receivedFiles.removeAll();
    context.sentFiles.clearBuffer();
    context.receivedFiles.clearBuffer();
    context.receiveOffset = 0;
    std::fill(std::begin(context.statusPlaces), std::end(context.statusPlaces), ' ');
    context.fileRequest = false;

    const std::string_view mark = context.directionMark ? Columns(context.startLine.padded(), 32, 33) : std::string_view{};
    const std::string_view verb = context.directionMark ? std::string_view{} : Columns(line, 34, 37);
    if (mark == "To" || verb == "send") session.type = "OUT";
    if (mark == "Fr" || verb == "rece") session.type = "IN";
}

}  // namespace

bool ExamineLine(LineSource& source, RecognizerContext& context) {
    SessionRecord& session = context.sessions.buffer;
    context.sessions.clearBuffer();
    context.directionMark = false;
    session.logCount = 1;

    std::string_view line = source.line();
    if (context.viewDays != 0 && std::int64_t{context.today} - LineDate(line) >= context.viewDays) return false;
    if (line.empty() || line[0] != '^') return false;
    const std::string_view trimmed = Clip(line);
    if (Find(trimmed, "To", 24) != 0 || Find(trimmed, "From", 24) != 0) {
        context.directionMark = true;
        context.startLine = line;
    }
    session.date = LineDate(line);
    session.time = LineTime(line);
    session.logPointer = source.linePosition();

    source.readNextLine();  // at the end of the log the start line stays current
    CountLine(session);
    line = source.line();
    if (Find(line, "Establishing", 24) != 0) TakeProtocol(line, session);
    if (Columns(line, 24, 31) == "Starting") {
        source.readNextLine();
        CountLine(session);
        line = source.line();
        session.line = context.lineName;
        session.sessionTime = Duration(session.time, LineTime(line));
        session.sysop = "BBS User";
        session.address.clear();
        context.sessions.append();
        return false;
    }
    if (Columns(line, 24, 27) != "EMSI" && !context.directionMark) return true;

    StartMailerSession(line, context);
    for (;;) {
        // A session cut off by the end of the log (or a failed read) is dropped.
        if (source.atEnd() || !source.readNextLine()) return true;
        CountLine(session);
        if (ApplyBodyRule(source.line(), context)) return true;
    }
}

}  // namespace mibrox
