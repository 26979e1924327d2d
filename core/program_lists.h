#pragma once
// The program-wide lists and values of log analysis. One instance each, for the whole run,
// used from the one thread.

#include <cstddef>
#include <cstdint>

#include "records.h"

namespace mibrox {

inline SessionList SessionQueue;
inline SessionList FilteredSessionQueue;
inline ReceivedFileList ReceivedFileQueue;
inline SentFileList SentFileQueue;
inline LineList LineQueue;
inline FixedText<256> CurrentLogPath;
inline FixedText<256> CurrentLineName;
inline std::uint32_t ViewDays = 0;  // calendar days back to look, today included; 0 = whole log

// Makes configured line i (1-based) the one being handled: its entry in the LineQueue buffer,
// its clipped log path and name in CurrentLogPath and CurrentLineName.
inline void SelectLine(std::size_t i) {
    LineQueue.fetch(i);
    CurrentLogPath = LineQueue.buffer.log.clipped();
    CurrentLineName = LineQueue.buffer.name.clipped();
}

// Back to the state of a fresh start (tests).
inline void ResetProgramLists() {
    SessionQueue = {};
    FilteredSessionQueue = {};
    ReceivedFileQueue = {};
    SentFileQueue = {};
    LineQueue = {};
    CurrentLogPath.clear();
    CurrentLineName.clear();
    ViewDays = 0;
}

}  // namespace mibrox
