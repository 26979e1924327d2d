// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program-wide values of session browsing: the row handed to the details window, the
// filter values and lists, the filter title.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/calendar.h"
#include "core/fixed_text.h"
#include "core/queue.h"

namespace mibrox {

struct LineNameEntry {
    FixedText<20> nline;
};
struct AddressEntry {
    FixedText<20> naddress;
};

inline std::int32_t SelectedRow = 0;    // row handed to the details window
inline std::uint8_t DetailsSource = 0;  // 0: SelectedRow counts in SessionQueue; 1: in FilteredSessionQueue
inline std::int32_t LogFileUseCount = 0;
// The lines (LineQueue numbers) whose last reading the operator cancelled: their sessions in
// the lists are partial until the next loading.
inline std::vector<std::size_t> CutShortLines;
// Whether the lists follow the logs now (the main list's follower is on).
inline bool FollowingOn = false;

inline std::uint8_t FilterByLine = 0;
inline std::uint8_t FilterByDate = 0;
inline std::uint8_t FilterByAddress = 0;
inline FixedText<80> FilterLine;
inline DayNumber FilterDate = 0;
inline FixedText<20> FilterAddress;
inline FixedText<3> FilterMask;
inline std::uint8_t FilterAccepted = 0;
inline FixedText<80> FilterTitle;
inline Queue<LineNameEntry> LineNameQueue;
inline Queue<AddressEntry> AddressQueue;

// Back to the state of a fresh start (tests).
inline void ResetBrowseState() {
    SelectedRow = 0;
    DetailsSource = 0;
    LogFileUseCount = 0;
    CutShortLines.clear();
    FollowingOn = false;
    FilterByLine = FilterByDate = FilterByAddress = 0;
    FilterLine.clear();
    FilterDate = 0;
    FilterAddress.clear();
    FilterMask.clear();
    FilterAccepted = 0;
    FilterTitle.clear();
    LineNameQueue = {};
    AddressQueue = {};
}

}  // namespace mibrox
