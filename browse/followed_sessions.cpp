// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/followed_sessions.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/recognizer.h"

namespace mibrox {

bool ChangesSessions(const SessionList& sessions, const FixedText<80>& lineName, const LogFollowStep& step) {
    if (step.change == LogChange::None) return false;
    if (step.change == LogChange::Replaced) return true;
    std::vector<const SessionRecord*> replaced;
    for (const SessionRecord& s : sessions.entries())
        if (s.line == lineName && s.logPointer >= step.replaceFrom) replaced.push_back(&s);
    // Unequal counts settle it, and equal ones keep entry(i + 1) below within the step's list.
    if (replaced.size() != step.sessions.count()) return true;
    // The list is in date and time order, so the line's sessions are put into log order before
    // they are compared pair by pair with the step's.
    std::stable_sort(replaced.begin(), replaced.end(),
                     [](const SessionRecord* a, const SessionRecord* b) { return a->logPointer < b->logPointer; });
    for (std::size_t i = 0; i < replaced.size(); ++i)
        if (*replaced[i] != step.sessions.entry(i + 1)) return true;
    return false;
}

void MergeFollowedSessions(SessionList& sessions, const LineList& lines, const FixedText<80>& lineName,
                           const LogFollowStep& step) {
    if (step.change == LogChange::None) return;
    // A fresh start appends the lines in their order and sorts stably by date and time.
    std::unordered_map<std::string_view, std::size_t> lineOrder;
    // emplace keeps the first number when a name occurs twice.
    for (std::size_t i = 1; i <= lines.count(); ++i) lineOrder.emplace(lines.entry(i).name.padded(), i);
    const auto order = [&](const SessionRecord& s) {
        const auto found = lineOrder.find(s.line.padded());
        // A line that is not in the list sorts after those that are: with 3 lines it gets 4.
        return found == lineOrder.end() ? lines.count() + 1 : found->second;
    };
    const auto earlier = [&](const SessionRecord& a, const SessionRecord& b) {
        if (a.date != b.date) return a.date < b.date;
        if (a.time != b.time) return a.time < b.time;
        const std::size_t lineA = order(a);
        const std::size_t lineB = order(b);
        return lineA != lineB ? lineA < lineB : a.logPointer < b.logPointer;
    };
    // A replaced log gives up all sessions of its line, any other change only those at or after
    // replaceFrom; the sessions of other lines stay.
    const auto replaced = [&](const SessionRecord& s) {
        return s.line == lineName && (step.change == LogChange::Replaced || s.logPointer >= step.replaceFrom);
    };

    std::vector<const SessionRecord*> added;
    for (const SessionRecord& s : step.sessions.entries()) added.push_back(&s);
    // The merge below passes over both lists once, so the added sessions must follow the same
    // order as the old ones.
    std::stable_sort(added.begin(), added.end(),
                     [&](const SessionRecord* a, const SessionRecord* b) { return earlier(*a, *b); });

    SessionList merged;
    auto next = added.begin();
    for (const SessionRecord& s : sessions.entries()) {
        if (replaced(s)) continue;
        // An added session goes in only when it is strictly earlier, so on a full tie the kept one
        // stays first. With 10:00 and 12:00 kept and 11:00 added on the same day, 11:00 waits at
        // 10:00 and goes in before 12:00.
        for (; next != added.end() && earlier(**next, s); ++next) {
            merged.buffer = **next;
            merged.append();
        }
        merged.buffer = s;
        merged.append();
    }
    for (; next != added.end(); ++next) {
        merged.buffer = **next;
        merged.append();
    }
    // merged.buffer carried the records into append(), so the caller's own buffer is put back
    // before the list is handed over.
    merged.buffer = sessions.buffer;
    sessions = std::move(merged);
}

bool HasAgedSessions(const SessionList& sessions, std::uint32_t viewDays, DayNumber today) {
    for (const SessionRecord& s : sessions.entries())
        if (OutsideDaysLimit(s.date, viewDays, today)) return true;
    return false;
}

void DropAgedSessions(SessionList& sessions, std::uint32_t viewDays, DayNumber today) {
    // With no aged session the list stays as it is and no copy is built.
    if (!HasAgedSessions(sessions, viewDays, today)) return;
    SessionList kept;
    for (const SessionRecord& s : sessions.entries()) {
        if (OutsideDaysLimit(s.date, viewDays, today)) continue;
        kept.buffer = s;
        kept.append();
    }
    kept.buffer = sessions.buffer;
    sessions = std::move(kept);
}

void MergeFollowedFiles(SessionFiles& files, const LogFollowStep& step) {
    if (step.change == LogChange::None) return;
    // The old files go before the new ones are appended; clear() afterwards would take the new
    // ones too.
    if (step.change == LogChange::Replaced) files.clear();
    else files.removeFrom(step.replaceFrom);
    files.appendFrom(step.files, 0);
}

}  // namespace mibrox
