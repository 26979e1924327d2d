// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modal progress window of one line's scan (PROGRESSWINDOW): the percentage done, a Cancel
// button, and the scan's work done in portions on the window's timer. Its texts are
// browse/line_loading's.

#include <QDialog>
#include <QString>
#include <QTimer>
#include <exception>

#include "core/log_scan.h"

class QLabel;
class QProgressBar;

namespace mibrox {

class ProgressWindow final : public QDialog {
public:
    explicit ProgressWindow(LogScan& scan);

    // Runs the window until the scan completes or is cancelled; rethrows what a portion threw.
    void run();
    // The end of the log: the completion text, the beep, and the window closes.
    void complete();
    // Cancel button, Esc and the close box.
    void reject() override;

private:
    void runPortion();

    LogScan& scan_;
    QProgressBar* bar_ = nullptr;
    QLabel* percentText_ = nullptr;
    QTimer timer_;
    std::exception_ptr failure_;
};

}  // namespace mibrox
