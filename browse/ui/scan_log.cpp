// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/scan_log.h"

#include "browse/ui/progress_window.h"

namespace mibrox {

// Gives a scan a window for its lifetime: prepare makes and shows it, run drives it, or just
// closes it when the scan has already completed, and end destroys it. run uses window_ unchecked,
// so prepare must come first.
ProgressWindowRunner::ProgressWindowRunner() = default;
ProgressWindowRunner::~ProgressWindowRunner() = default;

void ProgressWindowRunner::prepare(LogScan& scan) {
    window_ = std::make_unique<ProgressWindow>(scan);
    window_->show();
}

void ProgressWindowRunner::run(LogScan& scan) {
    if (scan.state() == LogScan::State::Completed) window_->complete();
    else window_->run();
}

void ProgressWindowRunner::end() { window_.reset(); }

void ScanLog(ReadOnlyFile& file, LogFollowPoint* followPoint) {
    ProgressWindowRunner runner;
    ScanCurrentLine(file, runner, followPoint);
}

}  // namespace mibrox
