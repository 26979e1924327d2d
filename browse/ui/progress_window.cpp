// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/progress_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "browse/line_loading.h"
#include "common/operator.h"
#include "common/ui/dialog_units.h"
#include "common/ui/program_icon.h"
#include "config/program_state.h"

namespace mibrox {
namespace {

// Drives a scan in small pieces inside a modal event loop: each tick of timer_ calls runPortion,
// and the percent callback set in the constructor moves the bar and the text. The loop ends
// through complete, once the scan reports Completed, or through reject, which cancels the scan.
// The scan is held by reference, so it must outlive the window's work.
constexpr int kTimerMilliseconds = 10;
constexpr ByteCount kBatchBudget = 1000;
constexpr int kPortionMilliseconds = 20;

}  // namespace

ProgressWindow::ProgressWindow(LogScan& scan) : scan_(scan) {
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(QStringLiteral("Просмотр лога ..."));
    setWindowIcon(ProgramIcon());
    setModal(true);
    const DialogUnits du(*this);
    setFixedSize(du.toPixels(QSize(142, 59)));

    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    bar_->setGeometry(du.toPixels(QRect(15, 15, 111, 12)));

    auto* line = new QLabel(QString::fromStdString(ScanTitle(CurrentLineName.clipped())), this);
    line->setAlignment(Qt::AlignCenter);
    line->setGeometry(du.toPixels(QRect(0, 3, 141, 10)));

    percentText_ = new QLabel(QStringLiteral("0% завершено"), this);
    percentText_->setAlignment(Qt::AlignCenter);
    percentText_->setGeometry(du.toPixels(QRect(0, 30, 141, 10)));

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setGeometry(du.toPixels(QRect(45, 42, 50, 15)));
    connect(cancel, &QPushButton::clicked, this, &ProgressWindow::reject);

    // Set after bar_ and percentText_ exist, because the callback writes to both.
    scan_.setPercentCallback([this](int percent) {
        bar_->setValue(percent);
        percentText_->setText(QString::fromStdString(PercentText(percent)));
    });

    timer_.setInterval(kTimerMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &ProgressWindow::runPortion);
}

void ProgressWindow::run() {
    timer_.start();
    exec();
    // Cancelling leaves the timer running, so it is stopped here before a stored exception is
    // thrown on to the caller.
    timer_.stop();
    if (failure_) std::rethrow_exception(failure_);
}

// Also works without run, for a scan that has already completed: the timer is then idle and
// stopping it does nothing.
void ProgressWindow::complete() {
    timer_.stop();
    percentText_->setText(
        QString::fromUtf8(kScanCompletedText.data(), static_cast<qsizetype>(kScanCompletedText.size())));
    // setText only schedules a paint, and the window closes before the event loop could draw it.
    percentText_->repaint();
    Beep();
    accept();
}

void ProgressWindow::reject() {
    scan_.cancel();
    QDialog::reject();
}

void ProgressWindow::runPortion() {
    try {
        if (scan_.runPortion(kBatchBudget, kPortionMilliseconds) == LogScan::State::Completed) complete();
    } catch (...) {
        // A stop raised inside the event loop is carried out of it (tests turn stops into
        // exceptions).
        failure_ = std::current_exception();
        timer_.stop();
        // The base version is called, so that a scan that threw is not cancelled as well.
        QDialog::reject();
    }
}

}  // namespace mibrox
