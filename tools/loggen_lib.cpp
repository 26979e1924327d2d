// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/loggen_lib.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "common/ascii_text.h"

namespace mibrox::loggen {
namespace {

// Simulates a mailer's days on a clock of its own and writes the log lines it would leave.
// GenerateLog settles the number of days and the density, if need be from sample runs, and Run
// plays them through a Generator. That plans each day's events, sorts them by time and plays them
// in turn, while Writer stamps the lines and counts bytes. One Random feeds the stations, the
// plans and the sessions, so adding, removing or moving a draw changes everything that follows it
// for the same seed.
constexpr std::int64_t kDaySeconds = 86400;
constexpr std::uint32_t kCpsMinBytes = 16384;  // the mailer prints a speed only past these
constexpr std::int64_t kCpsMinSeconds = 10;
constexpr std::int64_t kLastStart = 22 * 3600;  // no event starts later on the log's last day

// SplitMix64: small, fast and the same on every platform and library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    // The state moves on by a fixed step and the mixing works on a copy, so the sequence depends
    // on nothing but the seed.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo..hi inclusive.
    std::int64_t between(std::int64_t lo, std::int64_t hi) {
        // Needs hi >= lo. For 62..217 the span is 156, so the remainder is 0..155 and the result
        // stays within both ends.
        return lo + static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    // The top 53 bits fill a double's precision and scale to a value from 0 up to but not
    // including 1. A probability of 0 thus fails and 1 succeeds, and either way one number is
    // drawn.
    bool chance(double p) { return static_cast<double>(next() >> 11) * 0x1.0p-53 < p; }
    template <class T, std::size_t N>
    const T& pick(const std::array<T, N>& items) {
        return items[next() % N];
    }

private:
    std::uint64_t state_;
};

// "1,310,720": the mailer groups digits by three with commas whatever the locale.
std::string Grouped(std::uint64_t n) {
    std::string digits = std::to_string(n);
    std::string out;
    // A comma goes where the digits still to come are a multiple of three. In "1310720" that is
    // before index 1 (six left) and index 4 (three left); the test for i > 0 keeps "310720" from
    // starting with a comma.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// The width is a minimum filled with zeros: 0xAB at width 3 gives "0AB". Longer values are not
// cut, so callers mask or bound what they pass when the name must have a fixed length.
std::string Hex(std::uint64_t value, int width, bool upper = true) {
    char buf[32];
    std::snprintf(buf, sizeof buf, upper ? "%0*llX" : "%0*llx", width, static_cast<unsigned long long>(value));
    return buf;
}

constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// "22-Dec-2026 07:03:03", the stamp the mailer also uses inside messages.
std::string Stamp(std::int64_t seconds) {
    // Seconds count from the start of day number 0. A remainder of 25383 gives 7 hours, then 423
    // minutes modulo 60 = 3, and 3 seconds: 07:03:03.
    const auto day = static_cast<DayNumber>(seconds / kDaySeconds);
    const int s = static_cast<int>(seconds % kDaySeconds);
    const CivilDate d = CivilFromDay(day);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%s-%04d %02d:%02d:%02d", d.day, kMonths[d.month - 1], d.year, s / 3600,
                  s / 60 % 60, s % 60);
    return buf;
}

// ---------------------------------------------------------------------------------------------
// Remote stations.

constexpr std::array<const char*, 16> kLatinFirst = {"Sergei", "Oleg",     "Andrey", "Dmitry",  "Igor",       "Alexey",
                                                     "Yuri",   "Vladimir", "Pavel",  "Mikhail", "Konstantin", "Eugene",
                                                     "Roman",  "Victor",   "Boris",  "Anatoly"};
constexpr std::array<const char*, 15> kLatinLast = {"Volkov",  "Smirnov", "Kuznetsov", "Popov",   "Sokolov",
                                                    "Lebedev", "Kozlov",  "Novikov",   "Morozov", "Petrov",
                                                    "Fedorov", "Orlov",   "Belov",     "Zaitsev", "Rozhdestvensky"};
constexpr std::array<const char*, 15> kCyrillicFirst = {"Сергей",     "Олег",    "Андрей",   "Дмитрий", "Игорь",
                                                        "Алексей",    "Юрий",    "Владимир", "Павел",   "Михаил",
                                                        "Константин", "Евгений", "Роман",    "Пётр",    "Фёдор"};
constexpr std::array<const char*, 15> kCyrillicLast = {"Волков",         "Смирнов", "Кузнецов", "Попов",    "Соколов",
                                                       "Лебедев",        "Козлов",  "Новиков",  "Морозов",  "Ёлкин",
                                                       "Рождественский", "Жуков",   "Щукин",    "Чернышёв", "Юдин"};
constexpr std::array<const char*, 10> kLatinPlaces = {
    "Moscow, Russia", "Saint Petersburg", "Novosibirsk", "Kiev, Ukraine", "Minsk, Belarus",
    "Ekaterinburg",   "Samara",           "Kazan",       "Tver",          "Zelenograd"};
constexpr std::array<const char*, 9> kCyrillicPlaces = {"Москва",       "Санкт-Петербург", "Новосибирск",
                                                        "Екатеринбург", "Самара",          "Казань",
                                                        "Тверь",        "Зеленоград",      "Нижний Новгород"};
constexpr std::array<const char*, 12> kStations = {
    "Black Cat BBS", "Old Modem Station", "The Night Owl",  "Polar Lights", "Moscow Hub",    "Sunny Point",
    "North Gate",    "Blue Line",         "Silent Harbour", "Radio Hill",   "Vodka & Bytes", "Snow Field"};
constexpr std::array<int, 10> kNets = {5020, 5030, 5022, 463, 450, 5054, 5080, 4641, 5015, 6078};

struct MailerSoft {
    const char* emsi;     // "Mailer :" text of an EMSI session
    const char* binkp;    // the VER text of a BinkP session
    const char* appInfo;  // Hydra's AppInfo
};
// The first entry has a special role: MakeNodes gives it to about half the stations, and emsiBlock
// compares against its address to decide on the lines that only this mailer shows. Reordering the
// table would move that behaviour to another mailer.
constexpr std::array<MailerSoft, 4> kSoft = {{
    {"Argus/3.210/0", "Argus/3.210/0 binkp/1.0", "Argus,3.210,"},
    {"T-Mail/2608/1", "binkd/0.9.11/Win32 binkp/1.1", "T-Mail,2608,"},
    {"Bink+/1.00/0", "binkd/1.0.4/Linux binkp/1.1", "Bink+,1.00,"},
    {"FrontDoor/2.33.mL/0", "Radius/4.010 binkp/1.0", "FrontDoor,2.33,"},
}};

struct Node {
    std::string address;  // main AKA
    std::string akas;     // all AKAs, as the Address line shows them
    std::string station;
    std::string sysop;  // bytes as the remote sent them
    std::string place;
    std::string phone;    // as published
    std::string dialled;  // as dialled
    std::string flags;
    std::string ip;
    const MailerSoft* soft = nullptr;
    int connectSpeed = 33600;
    bool password = false;
};

// Draws the whole population of stations before the first event, so the same remotes come back
// throughout the log. Each node's soft pointer refers to the static table and stays valid when the
// node is moved.
std::vector<Node> MakeNodes(Random& rng, const Options& options) {
    constexpr int kCount = 40;
    static constexpr std::array<int, 5> kSpeeds = {33600, 31200, 28800, 26400, 14400};
    std::vector<Node> nodes;
    for (int i = 0; i < kCount; ++i) {
        Node n;
        const int net = rng.pick(kNets);
        const int number = static_cast<int>(rng.between(1, 9999));
        n.address = "2:" + std::to_string(net) + "/" + std::to_string(number);
        if (rng.chance(0.15)) n.address += "." + std::to_string(rng.between(1, 99));
        n.akas = n.address;
        if (rng.chance(0.4)) n.akas += " 2:" + std::to_string(net) + "/" + std::to_string(rng.between(1, 9999));
        if (rng.chance(0.2)) n.akas += " 21:1/" + std::to_string(rng.between(100, 999));
        n.station = rng.pick(kStations);
        // With no code pages the chance is not drawn at all, so turning Cyrillic names on changes
        // the later random choices as well as the names.
        const bool cyrillic = !options.cyrillic.empty() && rng.chance(0.45);
        if (cyrillic) {
            // The first code page is the most common one.
            CodePage page = options.cyrillic.front();
            // With three pages the first is used for 60% of these stations and the other two for
            // 20% each. Name and place share one page, as they come from the same remote.
            if (options.cyrillic.size() > 1 && rng.chance(0.4))
                page = options.cyrillic[1 + rng.next() % (options.cyrillic.size() - 1)];
            n.sysop = EncodeCyrillic(std::string(rng.pick(kCyrillicFirst)) + " " + rng.pick(kCyrillicLast), page);
            n.place = EncodeCyrillic(rng.pick(kCyrillicPlaces), page);
        } else {
            n.sysop = std::string(rng.pick(kLatinFirst)) + " " + rng.pick(kLatinLast);
            n.place = rng.pick(kLatinPlaces);
        }
        const auto local = rng.between(1000000, 9999999);
        // Adding 10000 and dropping the first digit keeps leading zeros: 1230045 splits into 123
        // and 45, 45 becomes "10045" and then "0045", giving 7-095-123-0045.
        n.phone = "7-095-" + std::to_string(local / 10000) + "-" + std::to_string(local % 10000 + 10000).substr(1);
        n.dialled = std::to_string(local);
        n.connectSpeed = rng.pick(kSpeeds);
        n.flags = std::to_string(n.connectSpeed) + (n.connectSpeed > 28800 ? ",CM,XA,V34,V42B" : ",XA,V32T,V42B");
        n.ip = std::to_string(rng.between(62, 217)) + "." + std::to_string(rng.between(1, 254)) + "." +
               std::to_string(rng.between(1, 254)) + "." + std::to_string(rng.between(1, 254));
        // Index 0 is taken half the time; the remainder plus 1 spreads the other half over entries
        // 1 to 3.
        n.soft = &kSoft[rng.chance(0.5) ? 0 : 1 + rng.next() % (kSoft.size() - 1)];
        n.password = rng.chance(0.7);
        nodes.push_back(std::move(n));
    }
    return nodes;
}

// ---------------------------------------------------------------------------------------------
// Output: stamped CR LF lines, the clock, the day starts.

class Writer {
public:
    Writer(std::ostream& out, Stats& stats, std::int64_t start) : out_(out), stats_(stats), now_(start) {}
    // The last partial buffer is written here, so the log is complete only once the Writer is
    // gone. The stream and the Stats it refers to must outlive it.
    ~Writer() { flush(); }

    // Writing a line takes no time by itself: lines share a second until the caller moves the
    // clock with pass or setNow.
    void line(char mark, std::string_view message) {
        const auto day = static_cast<DayNumber>(now_ / kDaySeconds);
        if (day != stampDay_) {
            stampDay_ = day;
            const CivilDate d = CivilFromDay(day);
            std::snprintf(date_, sizeof date_, "%02d-%s-%04d", d.day, kMonths[d.month - 1], d.year);
            // Positions are 1-based, so the first day starts at 1. They come from the running byte
            // count, not from the stream, and are therefore right while lines still wait in the
            // buffer. A day on which no line is written gets no entry.
            stats_.dayStarts.push_back({day, stats_.bytes + 1});
        }
        const int s = static_cast<int>(now_ % kDaySeconds);
        char head[32];
        // The head is 23 characters, which puts the message in column 24. "RING" therefore adds 23
        // + 4 + 2 = 29 to the byte count, the 2 being CR LF.
        const int n =
            std::snprintf(head, sizeof head, "%c %s %02d:%02d:%02d ", mark, date_, s / 3600, s / 60 % 60, s % 60);
        buffer_.append(head, static_cast<std::size_t>(n));
        buffer_.append(message);
        buffer_.append("\r\n");
        stats_.bytes += static_cast<std::uint64_t>(n) + message.size() + 2;
        ++stats_.lines;
        if (buffer_.size() >= (1u << 20)) flush();
    }
    // A negative duration counts as zero, so this call cannot turn the clock back.
    void pass(std::int64_t seconds) { now_ += std::max<std::int64_t>(seconds, 0); }
    std::int64_t now() const { return now_; }
    // Sets the time without a check; the one caller, idle, is reached only with a moment later
    // than now.
    void setNow(std::int64_t t) { now_ = t; }
    void flush() {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }

private:
    std::ostream& out_;
    Stats& stats_;
    std::string buffer_;
    std::int64_t now_;
    DayNumber stampDay_ = -1;
    char date_[16] = {};
};

// ---------------------------------------------------------------------------------------------
// Files moved in a session.

struct OutFile {
    std::string path;      // local path, as "Sending" shows it
    std::string sentName;  // the name transmitted; with `renamed` shown after " -> "
    bool renamed = false;
    const char* kill = "";  // " deleted", " truncated", "/delete" or ""
    std::uint32_t size = 0;
    std::uint32_t offset = 0;  // resumed from here
    bool refused = false;
    bool mail = false;  // counts as mail in "We have"
};

struct InFile {
    std::string name;  // as the remote sends it
    std::string path;  // where it lands ("Received")
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
    bool request = false;  // a .REQ: no "Received" line
    bool mail = false;
};

// At most one interrupted file is remembered at a time. It outlives the session that broke off:
// receiveBroken fills it, pickNode favours its station, and incomingMail uses it up to resume the
// transfer.
struct PendingPartial {
    bool active = false;
    std::size_t node = 0;
    std::string name;
    std::uint32_t size = 0;
    std::uint32_t stored = 0;
};

enum class Protocol { Hydra, ZedZap, ZedZip, DirZap, BinkP };

const char* ProtocolName(Protocol p) {
    switch (p) {
        case Protocol::Hydra: return "Hydra";
        case Protocol::ZedZap: return "ZedZap (Zmodem/8K)";
        case Protocol::ZedZip: return "ZedZip (Zmodem/1K)";
        case Protocol::DirZap: return "DirZap (Zmodem/8K/Direct)";
        case Protocol::BinkP: return "BinkP";
    }
    return "";
}

// How the session scan will count what the session moves: a sent file counts its size less
// the first resume offset once "Sent" names it; a received file its size less its offset once
// "Received" (or "Part of ... is temporarily stored") names it.
struct Tally {
    std::int64_t handshake = 0;
    std::uint64_t moved = 0;  // bytes on the wire, for the speed prefix
    // Set once an offset line has been logged for the file being sent, and cleared after its
    // "Sent" line. While it is set, further offsets leave the counted size alone.
    bool sentPart = false;
    std::uint32_t receiveOffset = 0;
    std::uint64_t sent = 0;
    std::uint64_t received = 0;
};

bool Names(std::string_view message, std::string_view name) {
    // The scan looks for the upper-case name in the upper-case line from column 29, which is
    // the sixth character of the message.
    if (name.empty() || message.size() < 5) return false;
    // In "Sent 'A.PKT'" the text searched starts at the opening quote, so the name is found. Both
    // sides are folded to upper case, so letter case does not matter for ASCII letters.
    return AsciiUpper(message.substr(5)).find(AsciiUpper(name)) != std::string::npos;
}

// ---------------------------------------------------------------------------------------------

class Generator {
public:
    Generator(const Options& options, std::ostream& out, Stats& stats, DayNumber firstDay, DayNumber lastDay)
        : options_(options),
          rng_(options.seed),
          nodes_(MakeNodes(rng_, options)),
          w_(out, stats, static_cast<std::int64_t>(firstDay) * kDaySeconds),
          stats_(stats),
          firstDay_(firstDay),
          lastDay_(lastDay) {}

    void run() {
        // Opening lines are written at midnight of the first day. The clock then runs on from day
        // to day, so a session that crosses midnight delays the next day's start.
        startThread(true);
        for (DayNumber day = firstDay_; day <= lastDay_; ++day) runDay(day);
    }

private:
    enum class Event { Mailer, FailedCall, Bbs, TooSlow, RingOnly, EmsiTimeout, PasswordFailure, Scanner, Restart };

    bool ip() const { return options_.kind == LineKind::Ip; }

    // Every event gets a random second of the day first, and only after sorting are they played.
    // Sessions take time of their own, so a planned time is the earliest start, not a promise.
    void runDay(DayNumber day) {
        const auto base = static_cast<std::int64_t>(day) * kDaySeconds;
        struct Planned {
            std::int64_t at;
            Event event;
        };
        std::vector<Planned> plan;
        auto add = [&](Event e, std::int64_t count) {
            for (std::int64_t i = 0; i < count; ++i) plan.push_back({base + rng_.between(0, kDaySeconds - 1), e});
        };
        // The upper limit is raised to the lower one if it is smaller, because between needs an
        // ordered range.
        const std::int64_t sessions =
            rng_.between(options_.minSessions, std::max(options_.minSessions, options_.maxSessions));
        add(Event::Mailer, sessions);
        const bool lastDay = day == lastDay_;
        // These offsets are 23:56:00 to 23:59:10, late enough for a transfer to carry on into the
        // next date.
        if (!lastDay && rng_.chance(0.3))
            plan.push_back({base + rng_.between(86160, 86350), Event::Mailer});  // over midnight
        if (ip()) {
            add(Event::Scanner, rng_.between(0, 3));
        } else {
            // Failed calls follow the day's traffic: 40 sessions allow 5 to 14 of them, and a day
            // without sessions 0 or 1.
            add(Event::FailedCall, rng_.between(sessions / 8, sessions / 3 + 1));
            add(Event::Bbs, rng_.between(0, 2));
            add(Event::TooSlow, rng_.chance(0.3) ? 1 : 0);
            add(Event::EmsiTimeout, rng_.chance(0.3) ? 1 : 0);
            if (options_.idleNoise) add(Event::RingOnly, rng_.between(0, 3));
        }
        add(Event::PasswordFailure, rng_.chance(0.1) ? 1 : 0);
        add(Event::Restart, rng_.chance(0.08) ? 1 : 0);
        std::sort(plan.begin(), plan.end(), [](const Planned& a, const Planned& b) { return a.at < b.at; });

        for (const Planned& p : plan) {
            // The log ends on its last day: nothing starts there late enough to run past midnight.
            if (lastDay && std::max(w_.now(), p.at) >= base + kLastStart) break;
            // If two events are planned for 10:00:00 and 10:00:40 and the first lasts until
            // 10:07:00, the second starts between 10:07:01 and 10:07:05. Idle time is added only
            // when the clock has not reached the planned moment yet.
            if (w_.now() < p.at) {
                idle(p.at);
            } else if (w_.now() >= base + kDaySeconds) {
                break;  // a day too busy to fit: the rest of its plan is dropped, time does not drift
            } else {
                w_.pass(rng_.between(1, 5));  // the next call was waiting for the line
            }
            play(p.event);
        }
    }

    void play(Event e) {
        switch (e) {
            // The two flags have opposite senses: 60% of IP sessions are incoming, while 45% of
            // dial-up sessions are calls that we make.
            case Event::Mailer: ip() ? ipSession(rng_.chance(0.6)) : dialUpSession(rng_.chance(0.45)); break;
            case Event::FailedCall: failedCall(); break;
            case Event::Bbs: bbsCaller(); break;
            case Event::TooSlow: tooSlow(); break;
            case Event::RingOnly:
                w_.line(' ', "RING");
                w_.pass(rng_.between(3, 6));
                w_.line(' ', "Not enough rings to answer");
                break;
            case Event::EmsiTimeout: emsiTimeout(); break;
            case Event::PasswordFailure: ip() ? ipPasswordFailure() : dialUpPasswordFailure(); break;
            case Event::Scanner: scanner(); break;
            case Event::Restart: restart(false); break;
        }
    }

    // Idle time up to `until`: the WaZoo queue report every two or three minutes while a
    // partial file is kept.
    void idle(std::int64_t until) {
        if (!ip() && options_.idleNoise && partial_.active) {
            // A step is at most 180 seconds, so testing for more than 180 left keeps the clock
            // from passing the target. In a gap of 400 seconds, steps of 150 and 170 print two
            // lines; at 320 the loop stops and the clock jumps to the end.
            while (w_.now() + 180 < until) {
                w_.pass(rng_.between(120, 180));
                w_.line(' ', "[WZ] pending: 0, incomplete: 1");
            }
        }
        w_.setNow(until);
    }

    void startThread(bool first) {
        w_.line(' ', "Using log file " + options_.logPath);
        // An IP log has no modem to set up, so its opening is the one line above.
        if (ip()) return;
        w_.line(' ', "Begin v3.210");
        if (first) w_.pass(1);
        modemInit();
    }

    void modemInit() {
        w_.line(' ', "Initialising modem");
        w_.pass(rng_.between(1, 2));
        w_.line(' ', "OK");
    }

    // Writes the shutdown lines, lets 20 to 900 seconds of downtime pass and, on a modem line,
    // starts up again. The flag tells whether a session was open, so that it is still counted
    // although no closing line of its own follows.
    void restart(bool insideSession) {
        w_.line('!', "Closed by Argus shutdown");
        w_.line('*', "Cancel requested");
        w_.line(' ', "End");
        w_.pass(rng_.between(20, 900));
        if (ip()) return;  // the next connection opens the log again
        // The body of a session broken here ends at "Using log file" with what it had.
        if (insideSession) ++stats_.sessions;
        startThread(false);
    }

    std::size_t pickNode() {
        // While a partial file waits, its station is chosen on purpose 60% of the time; among 40
        // stations a plain draw would seldom bring the resume about.
        if (partial_.active && rng_.chance(0.6)) return partial_.node;
        return rng_.next() % nodes_.size();
    }

    std::string connectText(const Node& n) {
        static constexpr std::array<const char*, 4> kTails = {"/ARQ/V34/LAPM/V42BIS", "/ARQ/LAPM/V42BIS",
                                                              "/ARQ/V32/LAPM", "/ARQ/V34/MNP5"};
        return "CONNECT " + std::to_string(n.connectSpeed) + rng_.pick(kTails);
    }

    void modemAnswer() {
        w_.line(' ', "RING");
        w_.pass(rng_.between(4, 9));
        w_.line(' ', "Answering call");
        w_.pass(rng_.between(12, 25));
        if (rng_.chance(0.5)) {
            w_.line('*', "CARRIER 33600");
            w_.line('*', "PROTOCOL: LAP-M");
            w_.line('*', "COMPRESSION: V.42BIS");
        }
    }

    // Stops before any result is known: dialUpSession goes on with a CONNECT line, failedCall with
    // the reason the call failed.
    void dial(const Node& n) {
        w_.line(' ', "Calling " + n.address);
        w_.pass(1);
        w_.line(' ', "Dialling " + n.dialled);
        w_.pass(rng_.between(8, 20));
        if (rng_.chance(0.5)) {
            w_.line(' ', "RINGING");
            w_.pass(rng_.between(5, 15));
        }
    }

    // The remote's EMSI data. An EMSI session logs every label, a BinkP session only the
    // filled ones.
    void emsiBlock(const Node& n, bool binkp) {
        if (rng_.chance(0.05)) w_.line('=', "Displaying info from the nodelist");
        w_.line('=', "   Station : " + n.station);
        w_.line('=', "   Address : " + n.akas);
        w_.line(':', "     SysOp : " + n.sysop + " from " + n.place);
        // An EMSI session shows the number each time, a BinkP session about half the time. Hiding
        // it as unpublished is left to stations that run the first mailer of the table.
        if (!binkp || rng_.chance(0.5))
            w_.line(':', "    Number : " +
                             (n.soft == &kSoft[0] && rng_.chance(0.3) ? std::string("-Unpublished-") : n.phone));
        w_.line(':', "     Flags : " + (binkp ? std::string("IBN,CM") : n.flags));
        w_.line(':', std::string("    Mailer : ") + (binkp ? n.soft->binkp : n.soft->emsi));
        // The remote's clock is up to five minutes off ours either way, and both time lines below
        // use this same value.
        const std::int64_t remoteClock = w_.now() + rng_.between(-300, 300);
        if (!binkp && n.soft == &kSoft[0]) {
            // XDATETIME: the remote's clock in UTC, labelled with its offset.
            const std::int64_t utc = remoteClock - 3 * 3600;
            // Date and weekday are worked out again from the UTC value, since taking off three
            // hours can change the day: 01:30 on the 22nd becomes 22:30 on the 21st.
            const auto day = static_cast<DayNumber>(utc / kDaySeconds);
            const CivilDate d = CivilFromDay(day);
            const int s = static_cast<int>(utc % kDaySeconds);
            char buf[64];
            std::snprintf(buf, sizeof buf, "EMSI Addon : XDATETIME [%s, %02d %s %04d %02d:%02d:%02d +0300]",
                          kWeekdays[Weekday(day)], d.day, kMonths[d.month - 1], d.year, s / 3600, s / 60 % 60, s % 60);
            w_.line(':', buf);
        }
        w_.line('=', "      Time : " + Stamp(remoteClock));
    }

    void passwordLine(const Node& n, bool binkp) {
        if (n.password)
            w_.line(' ',
                    binkp ? "Password-protected session (auth=CRAM-MD5)" : "Password-protected session (auth=plain)");
        else w_.line(' ', "Non-password session");
    }

    // The amounts are full file sizes announced before the transfer. Resumed or refused files do
    // not lower them, so they can exceed what is counted as sent.
    static std::string OurTraffic(std::uint64_t mail, std::uint64_t files) {
        if (mail == 0 && files == 0) return "Nothing for them";
        return "We have " + Grouped(mail) + "b of mail and " + Grouped(files) + "b of files for them";
    }

    // -- the files of one session --

    std::string arcmailExt() {
        // The weekday comes from the simulated clock, not the real one: a bundle made on
        // 22-Dec-2026, a Tuesday, ends in TU0 to TU9.
        static constexpr std::array<const char*, 7> kDays = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
        return std::string(kDays[Weekday(static_cast<DayNumber>(w_.now() / kDaySeconds))]) +
               std::to_string(rng_.between(0, 9));
    }

    // The side that calls has a reason to: our own calls carry 1 to 3 packets, while for an
    // incoming call there may be none. incomingMail mirrors this for the remote.
    std::vector<OutFile> outgoingMail(bool weCall) {
        std::vector<OutFile> files;
        const std::int64_t packets = weCall ? rng_.between(1, 3) : rng_.between(0, 2);
        for (std::int64_t i = 0; i < packets; ++i) {
            OutFile f;
            f.path = "D:\\FIDO\\OUTBOUND\\" + Hex(rng_.next() & 0xFFFFFFFF, 8, false) + ".out";
            f.sentName = Hex(rng_.next() & 0xFFFFFFFF, 8) + ".PKT";
            // Packets travel under another name than the local one, so sendFile prints both and
            // looks for the transmitted name in the "Sent" line.
            f.renamed = true;
            f.kill = " deleted";
            f.size = static_cast<std::uint32_t>(rng_.between(60, 24000));
            f.mail = true;
            files.push_back(f);
        }
        if (rng_.chance(0.4)) {
            OutFile f;
            f.sentName = Hex(rng_.next() & 0xFFFF, 8) + "." + arcmailExt();
            f.path = "D:\\FIDO\\OUTBOUND\\" + f.sentName;
            f.kill = " deleted";
            f.size = static_cast<std::uint32_t>(rng_.between(900, 420000));
            f.mail = true;
            files.push_back(f);
        }
        if (rng_.chance(0.15)) {
            static constexpr std::array<const char*, 4> kEchoes = {"NODEDIFF.A", "PNT5020.Z", "SEGMENT.A",
                                                                   "FIDONEWS.Z"};
            // The announcement file goes out right after the file it belongs to. Neither is marked
            // as mail, so both fall under "files" in the traffic line.
            const std::string tic = Hex(rng_.next() & 0xFFFFFFFF, 8) + ".TIC";
            OutFile a;
            a.sentName = std::string(rng_.pick(kEchoes)) + std::to_string(rng_.between(10, 99));
            a.path = "D:\\FIDO\\FILEBOX\\" + a.sentName;
            a.size = static_cast<std::uint32_t>(rng_.between(8000, 900000));
            OutFile t;
            t.sentName = tic;
            t.path = "D:\\FIDO\\OUTBOUND\\TIC\\" + tic;
            t.kill = " truncated";
            t.size = static_cast<std::uint32_t>(rng_.between(300, 900));
            files.push_back(a);
            files.push_back(t);
        }
        for (OutFile& f : files) {
            // Half the size is rounded down to a whole 1024: 5000 gives 2500 and then 2048. Files
            // under 2048 bytes come out at 0, which means no resume. The offset is thus at most
            // half the size.
            if (rng_.chance(0.04)) f.offset = static_cast<std::uint32_t>(f.size / 2 / 1024 * 1024);
            if (rng_.chance(0.02)) f.refused = true;
        }
        return files;
    }

    // Has a side effect: it takes over the kept partial file when the station matches, so it must
    // be called once per session. A session with another station leaves the partial waiting.
    std::vector<InFile> incomingMail(const Node& n, std::size_t node, bool weCall) {
        std::vector<InFile> files;
        const std::string inbound = n.password ? "D:\\FIDO\\PROTINB\\" : "D:\\FIDO\\INBOUND\\";
        // The unfinished file comes first and starts at the stored length. The record is freed
        // here; if the carrier drops on this file again, receiveBroken stores it anew with the
        // larger length.
        if (partial_.active && partial_.node == node) {
            InFile f;
            f.name = partial_.name;
            f.path = inbound + partial_.name;
            f.size = partial_.size;
            f.offset = partial_.stored;
            f.mail = true;
            files.push_back(f);
            partial_.active = false;
        }
        const std::int64_t packets = weCall ? rng_.between(0, 2) : rng_.between(1, 3);
        for (std::int64_t i = 0; i < packets; ++i) {
            InFile f;
            f.name = Hex(rng_.next() & 0xFFFFFFFF, 8) + ".PKT";
            f.path = inbound + f.name;
            f.size = static_cast<std::uint32_t>(rng_.between(60, 30000));
            f.mail = true;
            files.push_back(f);
        }
        if (rng_.chance(0.45)) {
            InFile f;
            f.name = Hex(rng_.next() & 0xFFFF, 8) + "." + arcmailExt();
            f.path = inbound + f.name;
            // A bundle whose name is taken already lands with the next last letter.
            if (rng_.chance(0.05) && f.name.back() < '9') {
                // A file sent as ...TU3 then lands as ...TU4. The "Received" line shows only the
                // landing path, so Names does not find the sent name and the bytes stay out of the
                // received total. A 9 is left out because the next character is no digit.
                f.path.back() = static_cast<char>(f.path.back() + 1);
            }
            f.size = static_cast<std::uint32_t>(rng_.between(1200, 600000));
            f.mail = true;
            files.push_back(f);
        }
        if (rng_.chance(0.12)) {
            InFile t;
            t.name = Hex(rng_.next() & 0xFFFFFFFF, 8) + ".TIC";
            t.path = inbound + t.name;
            t.size = static_cast<std::uint32_t>(rng_.between(300, 900));
            InFile a;
            // The first name holds an apostrophe inside a quoted field, which a reader that stops
            // at the first closing quote would cut short.
            a.name = rng_.chance(0.1) ? "Andrey's photos.zip" : "nodediff.a" + std::to_string(rng_.between(10, 99));
            a.path = inbound + a.name;
            a.size = static_cast<std::uint32_t>(rng_.between(9000, 2500000));
            files.push_back(a);
            files.push_back(t);
        }
        return files;
    }

    static std::uint64_t Sum(const std::vector<OutFile>& files, bool mail) {
        std::uint64_t s = 0;
        for (const OutFile& f : files)
            if (f.mail == mail) s += f.size;
        return s;
    }
    static std::uint64_t Sum(const std::vector<InFile>& files, bool mail) {
        std::uint64_t s = 0;
        for (const InFile& f : files)
            if (f.mail == mail && !f.request) s += f.size;
        return s;
    }

    // An average over the whole session, both directions, since the handshake: 100000 bytes in 50
    // seconds print "2000 CPS, ". The lower limit on time also keeps the division away from zero.
    std::string speedPrefix(const Tally& t) const {
        const std::int64_t elapsed = w_.now() - t.handshake;
        if (t.moved < kCpsMinBytes || elapsed < kCpsMinSeconds) return {};
        return std::to_string(t.moved / static_cast<std::uint64_t>(elapsed)) + " CPS, ";
    }

    void advanceFor(std::uint64_t bytes, int cps) {
        // Whole seconds, at least one: 300 bytes at 3000 per second give 0 and are raised to 1.
        // The speed must not be zero.
        w_.pass(std::max<std::int64_t>(1, static_cast<std::int64_t>(bytes / static_cast<std::uint64_t>(cps))));
    }

    // "Sending", an optional resume, then "Sent" or a refusal. The scan subtracts only the
    // first offset while the file's resume mark is off.
    void sendFile(const OutFile& f, Tally& t, Protocol p, int cps) {
        std::string sending = "Sending '" + f.path + "'";
        if (f.renamed) sending += " -> '" + f.sentName + "'";
        sending += " (" + Grouped(f.size) + "b)";
        w_.line(' ', sending);
        // From here on this is the size that will be counted, which may shrink; the size shown and
        // the bytes transmitted keep using the file's own values.
        std::uint32_t size = f.size;
        auto resume = [&](std::uint32_t offset, bool transmit) {
            if (transmit) w_.line(' ', "Transmitting from offset " + Grouped(offset));
            else
                w_.line('?', "Resending from offset " + Grouped(offset) +
                                 " (newblklen=" + std::to_string(p == Protocol::ZedZip ? 1024 : 8192) + ")");
            // With the mark off, an offset is taken from the counted size and the mark goes on. A
            // second offset for the same file is logged but not subtracted.
            if (!t.sentPart) {
                size = offset > size ? 0 : size - offset;
                t.sentPart = true;
            }
        };
        const bool zmodem = p == Protocol::ZedZap || p == Protocol::ZedZip || p == Protocol::DirZap;
        // Zmodem words a resume as "Resending", the other protocols as "Transmitting". Zmodem may
        // also log an offset of 0, which takes nothing off the size yet still sets the mark.
        if (f.offset > 0) resume(f.offset, !zmodem);
        else if (zmodem && rng_.chance(0.3)) resume(0, false);
        // A refusal adds neither to the bytes moved nor to the bytes sent, and as no "Sent" line
        // follows, the resume mark is left as it is.
        if (f.refused) {
            w_.pass(1);
            w_.line(' ', "Remote refused '" + f.sentName + "'");
            return;
        }
        const std::uint32_t wire = f.size - f.offset;
        if (p == Protocol::Hydra && wire > 65536 && rng_.chance(0.1)) {
            // The remote asks for a block again after an error.
            advanceFor(wire / 2, cps);
            // For 200000 bytes without an earlier offset, the midpoint 100000 rounds down to 97 *
            // 1024 = 99328. The counted size becomes 100672 although all 200000 bytes take time on
            // the line. After an earlier resume the mark is already set and nothing more is taken
            // off.
            const std::uint32_t position = (f.offset + wire / 2) / 1024 * 1024;
            w_.line('?', "Resending from offset " + Grouped(position) + " (newblklen=1024)");
            if (!t.sentPart) {
                size = position > size ? 0 : size - position;
                t.sentPart = true;
            }
            advanceFor(wire / 2, cps);
        } else {
            advanceFor(wire, cps);
        }
        // Added before the prefix is built, so the speed printed with a file includes that file.
        t.moved += wire;
        const std::string sent = speedPrefix(t) + "Sent" + f.kill + " '" + f.sentName + "'";
        w_.line(' ', sent);
        // The total grows only when the finished line really names the file, by the rule in Names;
        // a file that was not renamed is looked up by the last part of its path.
        if (Names(sent, AsciiUpper(f.renamed ? f.sentName : FileNameOf(f.path)))) t.sent += size;
        t.sentPart = false;
    }

    static std::string FileNameOf(const std::string& path) {
        const auto slash = path.rfind('\\');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }

    void receiveFile(const InFile& f, Tally& t, int cps) {
        w_.line(' ', "Receiving '" + f.name + "' (" + Grouped(f.size) + "b)");
        std::uint32_t size = f.size;
        if (f.offset > 0) {
            w_.line(' ', "Receiving from offset " + Grouped(f.offset));
            t.receiveOffset = f.offset;
            size = f.size - f.offset;
        }
        advanceFor(f.size - f.offset, cps);
        t.moved += f.size - f.offset;
        // A request counts towards the speed, as its bytes were transferred, but not towards the
        // received total, for no line names its arrival.
        if (f.request) return;
        const std::string received = speedPrefix(t) + "Received '" + f.path + "'";
        w_.line(' ', received);
        // Counts the size less the resume offset, and clears the offset only on a match, since
        // both belong to the line that names the file.
        if (Names(received, f.name)) {
            t.received += size;
            t.receiveOffset = 0;
        }
    }

    // The carrier drops while `f` comes in: a partial copy is kept when it is worth keeping.
    void receiveBroken(const InFile& f, std::size_t node, Tally& t, int cps) {
        w_.line(' ', "Receiving '" + f.name + "' (" + Grouped(f.size) + "b)");
        if (f.offset > 0) {
            w_.line(' ', "Receiving from offset " + Grouped(f.offset));
            t.receiveOffset = f.offset;
        }
        // A third of what is missing arrives before the break. For 90000 bytes that is 30000; a
        // resume from there that breaks again gets 20000 more and holds 50000.
        const std::uint32_t fresh = (f.size - f.offset) / 3;
        const std::uint32_t got = f.offset + fresh;  // what the partial copy holds
        advanceFor(fresh, cps);
        t.moved += fresh;
        w_.line(' ', "Aborting due to carrier loss");
        // Packets are dropped whatever their size, and other files are kept from 16384 bytes on. A
        // discarded file leaves nothing to resume.
        const bool keep = got >= kCpsMinBytes && f.name.find(".PKT") == std::string::npos;
        if (keep) {
            const std::string tmp = "D:\\FIDO\\INTEMP\\badwazoo." + Hex(rng_.between(1, 0xFFF), 3);
            const std::string part = speedPrefix(t) + "Part of '" + f.name + "' (" + Grouped(got) +
                                     "b) is temporarily stored as '" + tmp + "'";
            w_.line('*', part);
            if (Names(part, f.name)) {
                // Only the bytes new in this session count. In the second break of a 90000 byte
                // file, 50000 held less the offset of 30000 adds 20000, so the first part is not
                // counted twice.
                t.received += got >= t.receiveOffset ? got - t.receiveOffset : 0;
                t.receiveOffset = 0;
            }
            partial_ = {true, node, f.name, f.size, got};
        } else {
            w_.line('*', speedPrefix(t) + "Failed to receive '" + f.name + "', deleting '" + f.name + "'");
        }
        w_.line('*', "Carrier lost");
    }

    // A file request from the remote: the .REQ comes in, we answer with the files asked for.
    std::vector<OutFile> serveRequest(Tally& t, int cps) {
        static constexpr std::array<const char*, 5> kMagic = {"FILES", "NODELIST", "ARGUS", "FIDOINFO", "POINTLST"};
        InFile req;
        req.name = Hex(rng_.next() & 0xFFFFFFFF, 8) + ".REQ";
        req.size = static_cast<std::uint32_t>(rng_.between(12, 60));
        req.request = true;
        // Runs before the answer is prepared, so the request file is in the log ahead of the lines
        // about it.
        receiveFile(req, t, cps);
        std::vector<OutFile> answer;
        const std::string magic = rng_.pick(kMagic);
        if (rng_.chance(0.15)) {
            w_.line(' ', "Can't fulfill file request \"" + magic + "\"");
            return answer;
        }
        w_.line(' ', "File request \"" + magic + "\" processed");
        OutFile f;
        f.sentName = magic + (magic == "NODELIST" ? ".Z71" : ".ZIP");
        f.path = "D:\\FIDO\\FREQ\\" + f.sentName;
        f.size = static_cast<std::uint32_t>(rng_.between(20000, 1500000));
        // The file's own date lies between 1 and 100 days before the current simulated time.
        w_.line(' ', " " + f.path + " (" + Grouped(f.size) + "b, " + Stamp(w_.now() - rng_.between(86400, 8640000)) +
                         ") attached");
        w_.line(' ', "Total 1 requested file(s) attached");
        // The file is only queued here. transfer sends it after the regular files, and it is not
        // part of the "We have" amounts, which were worked out earlier.
        answer.push_back(f);
        return answer;
    }

    // The place where a session's byte counts reach the totals. Aborted sessions add theirs too,
    // because files finished before the break were transferred.
    void endSession(const Tally& t, bool completed) {
        w_.line('*', completed ? "Session completed successfully" : "Session aborted");
        ++stats_.sessions;
        stats_.sentBytes += t.sent;
        stats_.receivedBytes += t.received;
    }

    Protocol dialUpProtocol() {
        // Out of 100 draws the bounds give 55 to Hydra, 30 to ZedZap, 10 to ZedZip and 5 to
        // DirZap.
        const auto r = rng_.between(0, 99);
        if (r < 55) return Protocol::Hydra;
        if (r < 85) return Protocol::ZedZap;
        if (r < 95) return Protocol::ZedZip;
        return Protocol::DirZap;
    }

    enum class Outcome { Completed, CarrierLost, CutByRestart };

    // The transfer stage of one session; the caller logs the end unless a restart cut it.
    Outcome transfer(Protocol p, std::size_t node, std::vector<OutFile> out, std::vector<InFile> in, bool weCall,
                     Tally& t, int cps) {
        const Node& n = nodes_[node];
        // The chance is drawn before the list is tested, so the number of draws does not depend on
        // the list. A break needs an incoming file, and the code below applies it to the last one.
        const bool broken = rng_.chance(0.07) && !in.empty();
        const bool request = !weCall && rng_.chance(0.12);
        const bool cutByRestart = p != Protocol::BinkP && rng_.chance(0.004);
        if (p == Protocol::Hydra) {
            w_.line('[', std::string("Hyd: Other's AppInfo=\"") + n.soft->appInfo + "\"");
            w_.line('[', "Hyd: Other's HydraRev=01-Dec-1992, flags: C32");
        }
        std::vector<OutFile> requested;
        if (request) requested = serveRequest(t, cps);
        // Up to here at most a request has come in, which adds nothing to the sent or received
        // totals. Leaving without endSession therefore loses no counted bytes; restart counts the
        // session itself.
        if (cutByRestart) {
            restart(true);
            return Outcome::CutByRestart;
        }
        const bool zmodem = p != Protocol::Hydra && p != Protocol::BinkP;
        auto sendAll = [&](const std::vector<OutFile>& files) {
            for (const OutFile& f : files) sendFile(f, t, p, cps);
        };
        auto receiveAll = [&]() {  // false when the carrier drops
            for (std::size_t i = 0; i < in.size(); ++i) {
                if (broken && i + 1 == in.size()) {
                    receiveBroken(in[i], node, t, cps);
                    // Stopping here also keeps the caller from logging an end of batch that did
                    // not happen.
                    return false;
                }
                receiveFile(in[i], t, cps);
            }
            return true;
        };
        if (zmodem) {
            // The caller sends first.
            if (weCall) {
                // Zmodem moves one direction at a time, so each batch finishes before the other
                // starts. Requested files are missing here because only a remote that calls us
                // makes requests.
                sendAll(out);
                w_.line(' ', "SEND: End of batch");
                if (!receiveAll()) return Outcome::CarrierLost;
                w_.line(' ', "RECE: End of batch");
            } else {
                // If the carrier drops while we receive, our own batch and the requested files are
                // not sent at all.
                if (!receiveAll()) return Outcome::CarrierLost;
                w_.line(' ', "RECE: End of batch");
                sendAll(out);
                sendAll(requested);
                w_.line(' ', "SEND: End of batch");
            }
            return Outcome::Completed;
        }
        // Hydra and BinkP move both ways at once: the lines interleave.
        std::size_t i = 0, j = 0;
        while (i < out.size() || j < in.size()) {
            // Both lists keep their own order; a coin decides whose file is next while both have
            // some left. Once one is empty the other is taken straight away, without a draw.
            if (i < out.size() && (j >= in.size() || rng_.chance(0.5))) {
                sendFile(out[i++], t, p, cps);
            } else {
                if (broken && j + 1 == in.size()) {
                    // Files of ours not reached by now stay unsent, which is why the two lists
                    // share one loop.
                    receiveBroken(in[j], node, t, cps);
                    return Outcome::CarrierLost;
                }
                receiveFile(in[j++], t, cps);
            }
        }
        // Hydra runs a second batch for requested files, and its closing lines appear even when
        // that batch is empty. BinkP sends them in the running session with no such lines.
        if (p == Protocol::Hydra) {
            w_.line(' ', "RECE: End of batch");
            w_.line(' ', "Hydra transfer protocol complete");
            sendAll(requested);
            w_.line(' ', "RECE: End of batch");
            w_.line(' ', "Hydra transfer protocol complete");
        } else {
            sendAll(requested);
        }
        return Outcome::Completed;
    }

    void dialUpSession(bool weCall) {
        const std::size_t node = pickNode();
        const Node& n = nodes_[node];
        if (weCall) dial(n);
        else modemAnswer();
        // Taken before the EMSI exchange so that the handshake line can show its length: two
        // single seconds plus 1 to 4 more, so 3 to 6 seconds.
        const std::int64_t connect = w_.now();
        w_.line('^', connectText(n));
        // Ten bits on the line per byte, then 85% to 110% of that: 33600 gives 3360 and so 2856 to
        // 3696 bytes per second.
        const int cps = static_cast<int>(n.connectSpeed / 10 * rng_.between(85, 110) / 100);
        auto out = outgoingMail(weCall);
        auto in = incomingMail(n, node, weCall);
        // Worked out now because both lists are moved into transfer later. The answering side logs
        // it before sending its EMSI data, the calling side only after the protocol is chosen.
        const std::string have = OurTraffic(Sum(out, true), Sum(out, false));
        w_.pass(1);
        if (weCall) {
            w_.line(' ', "EMSI data send");
            w_.pass(1);
            w_.line(' ', "EMSI data receive");
            emsiBlock(n, false);
            if (rng_.chance(0.2))
                w_.line(' ', "Remote has " + Grouped(Sum(in, true)) + "b of mail and " + Grouped(Sum(in, false)) +
                                 "b of files for us");
            passwordLine(n, false);
        } else {
            w_.line(' ', "EMSI data receive");
            emsiBlock(n, false);
            if (rng_.chance(0.3)) w_.line(' ', "Remote has " + Grouped(Sum(in, true) + Sum(in, false)) + "b for us");
            passwordLine(n, false);
            w_.line(' ', have);
            w_.pass(1);
            w_.line(' ', "EMSI data send");
        }
        w_.pass(rng_.between(1, 4));
        Tally t;
        // Start of the period over which speedPrefix averages; the connect and EMSI time stay out
        // of it.
        t.handshake = w_.now();
        w_.line(' ', "Handshake time - " + std::to_string(w_.now() - connect) + " seconds");
        const Protocol p = dialUpProtocol();
        w_.line(' ', std::string("Establishing ") + ProtocolName(p) + " transfer protocol");
        if (weCall) w_.line(' ', have);
        const Outcome outcome = transfer(p, node, std::move(out), std::move(in), weCall, t, cps);
        // restart has already written the shutdown, counted the session and set up the modem, so
        // the ending below must not be added.
        if (outcome == Outcome::CutByRestart) return;
        const bool ok = outcome == Outcome::Completed;
        w_.pass(1);
        endSession(t, ok);
        // The mail processor runs only after a completed session that counted received bytes. Its
        // start and exit lines share one PID, and the modem is made ready between them because the
        // program runs alongside.
        if (ok && t.received > 0 && rng_.chance(0.6)) {
            const std::string pid = Hex(rng_.between(0x100, 0xFFF), 3);
            w_.line(' ', "Executing program \"D:\\FIDO\\TOSS.BAT\" Hidden/Normal (PID=" + pid + ")");
            modemInit();
            w_.pass(rng_.between(2, 20));
            w_.line(' ', "\"D:\\FIDO\\TOSS.BAT\" (PID=" + pid + ") exit code = 0. Times (run/user/kernel) = " +
                             std::to_string(rng_.between(900, 9000)) + "/" + std::to_string(rng_.between(50, 400)) +
                             "/" + std::to_string(rng_.between(10, 90)) + " msec.");
        } else {
            modemInit();
        }
    }

    // Each connection is framed by its own "Using log file" and "End" lines. The flag is the
    // opposite of weCall, hence the negations when files are built and transferred.
    void ipSession(bool incoming) {
        const std::size_t node = pickNode();
        const Node& n = nodes_[node];
        w_.line(' ', "Using log file " + options_.logPath);
        // An incoming call shows the remote's own varying port, an outgoing one the standard BinkP
        // port.
        const std::string port = incoming ? std::to_string(rng_.between(1025, 65000)) : "24554";
        w_.line('^', std::string("CONNECT ") + (incoming ? "From " : "To ") + n.ip + " #" + port);
        w_.line(' ', "Establishing BinkP transfer protocol");
        w_.line(' ', "     M_NUL : OPT NR ND CRYPT");
        emsiBlock(n, true);
        passwordLine(n, true);
        const int cps = static_cast<int>(rng_.between(20000, 400000));
        auto out = outgoingMail(!incoming);
        auto in = incomingMail(n, node, !incoming);
        const std::string have = OurTraffic(Sum(out, true), Sum(out, false));
        w_.line(' ', have);
        Tally t;
        // Without files in either list the handshake line is left out.
        if (!out.empty() || !in.empty()) {
            // BinkP measures the handshake from the connect; the line comes with the first file.
            t.handshake = w_.now();
            w_.line(' ', "Handshake time - 0 seconds");
        }
        const Outcome outcome = transfer(Protocol::BinkP, node, std::move(out), std::move(in), !incoming, t, cps);
        w_.pass(rng_.between(0, 2));
        endSession(t, outcome == Outcome::Completed);
        w_.line(' ', "End");
    }

    void failedCall() {
        // Picks among all stations evenly, without the preference for the one with a partial file,
        // and leaves that partial untouched. The draw is made even when the event turns out to be
        // an unanswered incoming call.
        const Node& n = nodes_[rng_.next() % nodes_.size()];
        if (rng_.chance(0.2)) {
            modemAnswer();
            w_.line('*', "NO CARRIER");
        } else {
            dial(n);
            static constexpr std::array<const char*, 4> kFailures = {"BUSY", "NO CARRIER", "NO ANSWER", "NO DIALTONE"};
            const std::string failure = rng_.chance(0.15) ? "Dialling timed out" : rng_.pick(kFailures);
            // A busy line is logged with a blank mark, the other failures with an asterisk.
            w_.line(failure == "BUSY" ? ' ' : '*', failure);
        }
        w_.pass(1);
        modemInit();
    }

    void bbsCaller() {
        modemAnswer();
        w_.line('^', "CONNECT 28800/ARQ/V34/LAPM/V42BIS");
        w_.pass(rng_.between(3, 15));
        w_.line(' ', "Starting \"D:\\BBS\\BBS.BAT 1\"");
        w_.pass(rng_.between(60, 2400));
        w_.line(' ', "Exit code = 0. Times (run/user/kernel) = " + std::to_string(rng_.between(60000, 2400000)) + "/" +
                         std::to_string(rng_.between(100, 3000)) + "/" + std::to_string(rng_.between(50, 900)) +
                         " msec.");
        // Counted by hand, because endSession would write a mailer's closing line, which a BBS
        // call does not have. It is part of the session total as well as of the BBS total.
        ++stats_.sessions;
        ++stats_.bbsSessions;
        w_.pass(1);
        modemInit();
    }

    // The caller is turned away before any mailer or BBS starts, so no session is counted.
    void tooSlow() {
        modemAnswer();
        w_.line('^', "CONNECT 2400");
        w_.line('*', "Connection BPS rate is too low (2400), should be at least 9600 - disconnecting");
        w_.pass(2);
        modemInit();
    }

    // A caller without a mailer: EMSI never comes. The scan still sees a mailer session (the
    // line after the connect starts with "EMSI"), aborted.
    void emsiTimeout() {
        modemAnswer();
        w_.line('^', "CONNECT 31200/ARQ/V34/LAPM/V42BIS");
        w_.pass(10);
        // Must stay the first line after the connect, since that is what marks the call as a
        // mailer session.
        w_.line('*', "EMSI retry");
        w_.pass(rng_.between(20, 40));
        w_.line('!', "EMSI timed out - disconnecting");
        // An empty tally counts the session without adding bytes.
        endSession(Tally{}, false);
        w_.pass(1);
        modemInit();
    }

    void dialUpPasswordFailure() {
        // May choose the station with the waiting partial file, but builds no file lists, so the
        // partial is still there for a later session.
        const std::size_t node = pickNode();
        const Node& n = nodes_[node];
        modemAnswer();
        w_.line('^', connectText(n));
        w_.pass(2);
        w_.line(' ', "EMSI data receive");
        emsiBlock(n, false);
        w_.line('*', "Remote presented \"OLDPWD\" when \"NEWPWD\" required for " + n.address);
        w_.line('*', "Password security violation - disconnecting");
        endSession(Tally{}, false);
        modemInit();
    }

    void ipPasswordFailure() {
        const Node& n = nodes_[rng_.next() % nodes_.size()];
        w_.line(' ', "Using log file " + options_.logPath);
        w_.line('^', "CONNECT From " + n.ip + " #" + std::to_string(rng_.between(1025, 65000)));
        w_.line(' ', "Establishing BinkP transfer protocol");
        emsiBlock(n, true);
        w_.line('!', "Remote presented invalid password (auth=CRAM-MD5) when \"SECRET\" is required for " + n.address);
        endSession(Tally{}, false);
        w_.line(' ', "End");
    }

    // Somebody probing the port: no valid address.
    void scanner() {
        w_.line(' ', "Using log file " + options_.logPath);
        w_.line('^', "CONNECT From " + std::to_string(rng_.between(1, 223)) + "." +
                         std::to_string(rng_.between(0, 255)) + "." + std::to_string(rng_.between(0, 255)) + "." +
                         std::to_string(rng_.between(1, 254)) + " #" + std::to_string(rng_.between(1025, 65000)));
        w_.line(' ', "Establishing BinkP transfer protocol");
        w_.pass(rng_.between(1, 30));
        w_.line('!', "Remote presented no valid addresses - disconnecting");
        // Counted as an aborted session although the remote gave no address; no station block is
        // written for it.
        endSession(Tally{}, false);
        w_.line(' ', "End");
    }

    const Options& options_;
    // Declared ahead of the stations because members are initialised in this order and MakeNodes
    // already draws from it.
    Random rng_;
    std::vector<Node> nodes_;
    Writer w_;
    Stats& stats_;
    DayNumber firstDay_;
    DayNumber lastDay_;
    PendingPartial partial_;
};

// Counts what is written and keeps nothing: for sizing a run before the real one.
class CountingBuffer final : public std::streambuf {
protected:
    // Claims to have taken everything, so the stream stays in a good state during a sample run.
    // The size itself is read from the Stats that Writer fills in.
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

Stats Run(const Options& options, std::ostream& out, int days) {
    Stats stats;
    const DayNumber last = DayFromCivil(options.endDate.year, options.endDate.month, options.endDate.day);
    // The day range includes both ends: 7 days ending on day L run from L - 6. The Generator is a
    // temporary that ends with this statement, so its buffer is flushed before the statistics are
    // returned.
    Generator(options, out, stats, last - days + 1, last).run();
    return stats;
}

}  // namespace

Stats GenerateLog(const Options& options, std::ostream& out) {
    Options o = options;
    int days = options.days;
    if (options.targetBytes > 0) {
        // Size the run on a sample: without a day count at the usual density, with one by
        // scaling the density.
        CountingBuffer counter;
        std::ostream sink(&counter);
        // At most 60 days are sampled to keep the cost down for long logs. With a day count of 60
        // or less, the sample has the same days and seed as the real run.
        const int sampleDays = std::clamp(days > 0 ? days : 60, 1, 60);
        // Refers to the options being adjusted, so each call plays the sample again with the
        // current session limits.
        auto bytesPerDay = [&] { return static_cast<double>(Run(o, sink, sampleDays).bytes) / sampleDays; };
        if (days <= 0) {
            // A target of 6000000 bytes at 200000 a day gives 30 days; a small target still gives
            // one day.
            days = std::max(1, static_cast<int>(std::lround(static_cast<double>(options.targetBytes) / bytesPerDay())));
        } else {
            // Noise and failed calls do not grow with the sessions: further looks correct for them.
            for (int round = 0; round < 4; ++round) {
                // If 10 days yield 80000 bytes each and 1000000 are wanted, the scale is 1.25 and
                // limits of 20 to 60 become 25 to 75. The loop ends within 3% of the target or
                // after four corrections.
                const double scale = static_cast<double>(options.targetBytes) / (bytesPerDay() * days);
                if (scale > 0.97 && scale < 1.03) break;
                // The lower limit stays at 1 or more, and the upper one is kept from falling below
                // it, so a very small target still leaves a valid range.
                o.minSessions = std::max(1, static_cast<int>(std::lround(o.minSessions * scale)));
                o.maxSessions = std::max(o.minSessions, static_cast<int>(std::lround(o.maxSessions * scale)));
            }
        }
    }
    // Applies when neither a day count nor a size was given.
    if (days <= 0) days = 30;
    return Run(o, out, days);
}

CivilDate ParseIsoDate(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The extra character catches trailing text: "2026-12-22x" fills four fields and "2026-12"
    // two, while a full date with nothing after it fills exactly three.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return {};
    // A day number of 0 is taken to mean that the calendar has no such date, and the empty result
    // tells the caller so.
    if (DayFromCivil(y, m, d) == 0) return {};
    return {y, m, d};
}

}  // namespace mibrox::loggen
