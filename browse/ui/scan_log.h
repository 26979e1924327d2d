#pragma once
// The scan of one line's log under its progress window.

#include "core/log_follow.h"
#include "core/read_only_file.h"

namespace mibrox {

// Scans the log at CurrentLogPath into SessionQueue (SES:LINE = LineQueue.buffer.name) for
// ViewDays back from Today(). Opens `file` through OpenFileChecked and closes it when leaving.
// A cancelled scan keeps the sessions appended so far. With `followPoint`, it receives where
// a later look at the grown log goes on.
void ScanLog(ReadOnlyFile& file, LogFollowPoint* followPoint = nullptr);

}  // namespace mibrox
