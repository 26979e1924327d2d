#include "browse/session_statistics.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace mibrox {
namespace {

// A party's figures while the list is read, with its latest session that named a sysop.
struct PartyWork {
    PartyFigures figures;
    const SessionRecord* sysopSession = nullptr;
    DayNumber sysopDate = 0;  // that session's date and time, at hand without reading it again
    ClockValue sysopTime = 0;
};

// The parties of one key field. Keys view the session records, which stay in place while the
// list is read.
class PartyCollector {
public:
    void add(std::string_view key, const SessionRecord& session) {
        auto [place, added] = index_.try_emplace(key, work_.size());
        if (added) {
            work_.emplace_back();
            work_.back().figures.key = std::string(key);
        }
        PartyWork& party = work_[place->second];
        party.figures.tally.add(session);
        if (session.date != 0) {
            if (party.figures.first == 0 || session.date < party.figures.first) party.figures.first = session.date;
            party.figures.last = std::max(party.figures.last, session.date);
        }
        if (session.sysop.isBlank()) return;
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
        for (PartyWork& party : work_) {
            if (party.sysopSession) party.figures.sysop = party.sysopSession->sysop.str();
            parties.push_back(std::move(party.figures));
        }
        std::sort(parties.begin(), parties.end(), [](const PartyFigures& a, const PartyFigures& b) {
            if (a.tally.received != b.tally.received) return a.tally.received > b.tally.received;
            return a.key < b.key;
        });
        return parties;
    }

private:
    std::unordered_map<std::string_view, std::size_t> index_;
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
    if (mark == '+' && session.send + std::uint64_t{session.reseved} > 0) {
        speedSum += session.cps;
        ++speedSessions;
    }
}

std::uint64_t SessionTally::averageCps() const { return speedSessions == 0 ? 0 : speedSum / speedSessions; }

SessionStatistics CollectStatistics(const SessionList& sessions) {
    SessionStatistics statistics;
    std::unordered_map<DayNumber, std::size_t> dayIndex;
    std::size_t sameDay = 0;  // index of the day of the session before: lists come sorted by date
    PartyCollector nodes;
    PartyCollector lines;
    for (const SessionRecord& session : sessions.entries()) {
        statistics.totals.add(session);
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
        if (session.time == 0)
            statistics.untimed.add(session);
        else
            statistics.hours[static_cast<std::size_t>(TimeFromClock(session.time).hours)].add(session);
        nodes.add(session.address.clipped(), session);
        lines.add(session.line.clipped(), session);
    }
    std::sort(statistics.datedDays.begin(), statistics.datedDays.end(),
              [](const DayFigures& a, const DayFigures& b) { return a.day < b.day; });
    if (!statistics.datedDays.empty()) {
        statistics.firstDay = statistics.datedDays.front().day;
        statistics.lastDay = statistics.datedDays.back().day;
    }
    statistics.nodes = nodes.result();
    statistics.lines = lines.result();
    return statistics;
}

void ForEachCalendarDay(const SessionStatistics& statistics, const std::function<void(const DayFigures&)>& visit) {
    if (statistics.firstDay == 0) return;
    auto dated = statistics.datedDays.begin();
    for (DayNumber day = statistics.firstDay; day <= statistics.lastDay; ++day) {
        if (dated != statistics.datedDays.end() && dated->day == day) {
            visit(*dated);
            ++dated;
        } else {
            visit(DayFigures{day, {}});
        }
    }
}

}  // namespace mibrox
