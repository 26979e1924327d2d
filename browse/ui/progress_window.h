#pragma once
// The scan of one line's log under its modal progress window (PROGRESSWINDOW): the percentage
// done, a Cancel button, and the scan's work done in portions on the window's timer.

#include <QString>

#include "core/log_follow.h"
#include "core/read_only_file.h"

namespace mibrox {

// Scans the log at CurrentLogPath into SessionQueue (SES:LINE = LineQueue.buffer.name) for
// ViewDays back from Today(). Opens `file` through OpenFileChecked and closes it when leaving.
// A cancelled scan keeps the sessions appended so far. With `followPoint`, it receives where
// a later look at the grown log goes on.
void ScanLog(ReadOnlyFile& file, LogFollowPoint* followPoint = nullptr);

// The progress text for a whole percentage: "  5% завершено", "100% завершено".
QString PercentText(int percent);

}  // namespace mibrox
