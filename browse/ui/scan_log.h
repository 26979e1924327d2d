// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scan of one line's log under its progress window: the window's way of running the scans
// of browse/line_loading.

#include <memory>

#include "browse/line_loading.h"
#include "core/log_follow.h"
#include "core/read_only_file.h"

namespace mibrox {

class ProgressWindow;

// Runs each scan under its own modal progress window, made when the scan is and closed when it
// is over.
class ProgressWindowRunner final : public LineScanRunner {
public:
    ProgressWindowRunner();
    ~ProgressWindowRunner() override;
    ProgressWindowRunner(const ProgressWindowRunner&) = delete;
    ProgressWindowRunner& operator=(const ProgressWindowRunner&) = delete;

    void prepare(LogScan& scan) override;
    void run(LogScan& scan) override;
    void end() override;

private:
    std::unique_ptr<ProgressWindow> window_;
};

// Scans the log at CurrentLogPath into SessionQueue (SES:LINE = LineQueue.buffer.name) for
// ViewDays back from Today() under its progress window (ScanCurrentLine of
// browse/line_loading). A cancelled scan keeps the sessions appended so far. With
// `followPoint`, it receives where a later look at the grown log goes on.
void ScanLog(ReadOnlyFile& file, LogFollowPoint* followPoint = nullptr);

}  // namespace mibrox
