// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/session_statistics.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace mibrox {
namespace {

// Entry numbers of fixed-width texts, found by their padded bytes (equal padded bytes are equal
// texts): open addressing with linear probing in a table kept at most half full.
template <std::size_t N>
class TextIndex {
public:
    // The number of `text`, or `next` when it is new (`added` then tells so).
    std::pair<std::uint32_t, bool> find(const FixedText<N>& text, std::uint32_t next) {
        // Growing before the search guarantees an unused slot, without which the probing of a new
        // text would not end. It also makes the first 64 slots; once 32 are used, the next call
        // doubles them, as 33 * 2 is more than 64.
        if ((count_ + 1) * 2 > slots_.size()) grow();
        // The slot count is 64 doubled some number of times, a power of two, so the mask acts as a
        // remainder.
        std::size_t slot = Hash(text.data()) & (slots_.size() - 1);
        for (;; slot = (slot + 1) & (slots_.size() - 1)) {
            Slot& s = slots_[slot];
            // Entries are never removed, so the first unused slot proves that the text is new.
            if (!s.used) {
                s = {text, next, true};
                ++count_;
                return {next, true};
            }
            if (std::memcmp(s.text.data(), text.data(), N) == 0) return {s.entry, false};
        }
    }

private:
    struct Slot {
        FixedText<N> text;
        std::uint32_t entry = 0;
        bool used = false;
    };

    // Eight bytes at a time, multiplied and folded.
    static std::size_t Hash(const char* bytes) {
        std::uint64_t hash = 0x9e3779b97f4a7c15u;
        std::size_t i = 0;
        for (; i + 8 <= N; i += 8) {
            std::uint64_t word;
            // Copied rather than read through a cast, as the text need not be aligned for a 64-bit
            // word.
            std::memcpy(&word, bytes + i, 8);
            hash = (hash ^ word) * 0xff51afd7ed558ccdu;
            hash ^= hash >> 32;
        }
        for (; i < N; ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3u;
        // Folds high bits into the low ones, from which the slot is taken.
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
        // find counts the entries again as it puts them back under their old numbers. The new
        // table has at least twice the slots, so these calls do not grow it once more.
        count_ = 0;
        for (const Slot& s : old)
            if (s.used) find(s.text, s.entry);
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

struct FileCounts {
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
};

FileCounts CountFiles(const SessionRecord& session, const LoadedFiles* files) {
    FileCounts counts;
    if (files == nullptr) return counts;
    files->forEachFileOf(session, [&](const SessionFiles&, const SessionFile& file) {
        ++(file.direction == FileDirection::Sent ? counts.sent : counts.received);
    });
    return counts;
}

// A party's figures while the list is read, with its latest session that named a sysop.
struct PartyWork {
    PartyFigures figures;
    const SessionRecord* sysopSession = nullptr;
    DayNumber sysopDate = 0;  // that session's date and time, at hand without reading it again
    ClockValue sysopTime = 0;
};

// The parties of one key field. The work keeps pointers to session records, which stay in
// place while the list is read.
template <std::size_t N>
class PartyCollector {
public:
    void add(const FixedText<N>& key, const SessionRecord& session, const FileCounts& files) {
        const auto [entry, added] = index_.find(key, static_cast<std::uint32_t>(work_.size()));
        if (added) {
            work_.emplace_back();
            work_.back().figures.key = key.str();
        }
        PartyWork& party = work_[entry];
        party.figures.tally.add(session);
        party.figures.filesReceived += files.received;
        party.figures.filesSent += files.sent;
        if (session.date != 0) {
            if (party.figures.first == 0 || session.date < party.figures.first) party.figures.first = session.date;
            party.figures.last = std::max(party.figures.last, session.date);
        }
        // Sessions without a key (callers that gave no address) share one row, which names
        // no sysop: any of them would be a stranger's name for the others.
        if (session.sysop.isBlank() || key.isBlank()) return;
        const bool later = !party.sysopSession || session.date > party.sysopDate ||
                           (session.date == party.sysopDate && session.time >= party.sysopTime);
        if (!later) return;
        party.sysopSession = &session;
        party.sysopDate = session.date;
        party.sysopTime = session.time;
    }

    // Most received bytes first, then by key.
    std::vector<PartyFigures> result() {
        std::vector<PartyFigures> parties;
        parties.reserve(work_.size());
        // The figures are moved out, so the collector is used up by this call.
        for (PartyWork& party : work_) {
            if (party.sysopSession) party.figures.sysop = party.sysopSession->sysop.str();
            parties.push_back(std::move(party.figures));
        }
        std::sort(parties.begin(), parties.end(), [](const PartyFigures& a, const PartyFigures& b) {
            if (a.tally.received != b.tally.received) return a.tally.received > b.tally.received;
            // The key settles ties, so that the order does not depend on how std::sort treats
            // equal elements.
            return a.key < b.key;
        });
        return parties;
    }

private:
    TextIndex<N> index_;
    std::vector<PartyWork> work_;
};

}  // namespace

void SessionTally::add(const SessionRecord& session) {
    ++sessions;
    const char mark = session.status.padded()[0];
    if (mark == '+') ++completed;
    if (mark == '-') ++aborted;
    sent += session.send;
    received += session.reseved;
    if (mark == '+' && (session.send != 0 || session.reseved != 0)) {
        speedSum += session.cps;
        ++speedSessions;
    }
}

SessionTally& SessionTally::operator+=(const SessionTally& other) {
    sessions += other.sessions;
    completed += other.completed;
    aborted += other.aborted;
    sent += other.sent;
    received += other.received;
    // Sums and counts are added rather than averages: one session at 1000 and two at 400 give 1800
    // / 3 = 600, where averaging 1000 and 400 would give 700.
    speedSum += other.speedSum;
    speedSessions += other.speedSessions;
    return *this;
}

std::uint64_t SessionTally::averageCps() const { return speedSessions == 0 ? 0 : speedSum / speedSessions; }

SessionStatistics CollectStatistics(const SessionList& sessions, const LoadedFiles* files) {
    SessionStatistics statistics;
    std::unordered_map<DayNumber, std::size_t> dayIndex;
    std::size_t sameDay = 0;  // index of the day of the session before: lists come sorted by date
    PartyCollector<decltype(SessionRecord::address)::width> nodes;
    PartyCollector<decltype(SessionRecord::line)::width> lines;
    for (const SessionRecord& session : sessions.entries()) {
        if (session.date == 0) {
            statistics.undated.add(session);
        } else {
            if (sameDay == statistics.datedDays.size() || statistics.datedDays[sameDay].day != session.date) {
                auto [place, added] = dayIndex.try_emplace(session.date, statistics.datedDays.size());
                if (added) statistics.datedDays.push_back({session.date, {}});
                sameDay = place->second;
            }
            statistics.datedDays[sameDay].tally.add(session);
        }
        if (session.time == 0) statistics.untimed.add(session);
        else statistics.hours[static_cast<std::size_t>(TimeFromClock(session.time).hours)].add(session);
        const FileCounts fileCounts = CountFiles(session, files);
        nodes.add(session.address, session, fileCounts);
        lines.add(session.line, session, fileCounts);
    }
    std::sort(statistics.datedDays.begin(), statistics.datedDays.end(),
              [](const DayFigures& a, const DayFigures& b) { return a.day < b.day; });
    statistics.totals = statistics.undated;
    for (const DayFigures& day : statistics.datedDays) statistics.totals += day.tally;
    if (!statistics.datedDays.empty()) {
        statistics.firstDay = statistics.datedDays.front().day;
        statistics.lastDay = statistics.datedDays.back().day;
    }
    statistics.nodes = nodes.result();
    statistics.lines = lines.result();
    return statistics;
}

void ForEachCalendarDay(const SessionStatistics& statistics, const std::function<void(const DayFigures&)>& visit) {
    // A first day of 0 means that no session had a date, so nothing is visited.
    if (statistics.firstDay == 0) return;
    auto dated = statistics.datedDays.begin();
    for (DayNumber day = statistics.firstDay; day <= statistics.lastDay; ++day) {
        // One pointer is enough because the dated days are sorted and unique: with days 10 and 12,
        // the visits are 10, an empty 11, then 12.
        if (dated != statistics.datedDays.end() && dated->day == day) {
            visit(*dated);
            ++dated;
        } else {
            visit(DayFigures{day, {}});
        }
    }
}

}  // namespace mibrox
