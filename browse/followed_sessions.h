// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sessions of a followed log put into the list of every line's sessions, so that the list
// is the one a fresh start shows: sorted by date and time, sessions of the same moment in the
// order of their lines and then of their log positions.

#include "core/log_follow.h"
#include "core/records.h"
#include "core/session_files.h"

namespace mibrox {

// Whether `step` changes the sessions of line `lineName` in `sessions`: a log that grew by
// lines that end no session gives the session it re-read once more, unchanged.
bool ChangesSessions(const SessionList& sessions, const FixedText<80>& lineName, const LogFollowStep& step);

// Replaces in `sessions` (sorted as at start over the lines of `lines`) the sessions of line
// `lineName` that `step` replaces, by its sessions.
void MergeFollowedSessions(SessionList& sessions, const LineList& lines, const FixedText<80>& lineName,
                           const LogFollowStep& step);

// Whether `sessions` hold any that a scan on `today` under a days limit of `viewDays` no longer
// takes (the day turned since they were read), and removes those.
bool HasAgedSessions(const SessionList& sessions, std::uint32_t viewDays, DayNumber today);
void DropAgedSessions(SessionList& sessions, std::uint32_t viewDays, DayNumber today);
// Replaces in `files` (one line's, in log order) the files of the sessions `step` replaces, by its files.
void MergeFollowedFiles(SessionFiles& files, const LogFollowStep& step);

}  // namespace mibrox
