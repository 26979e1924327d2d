#include "browse/ui/progress_window.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <exception>

#include "common/ui/about_window.h"
#include "common/ui/ansi_text.h"
#include "common/ui/dialog_units.h"
#include "config/current_line_scan.h"
#include "core/log_scan.h"
#include "core/open_file_checked.h"
#include "common/operator.h"
#include "core/pictures.h"
#include "config/program_state.h"
#include "core/today.h"

namespace mibrox {
namespace {

constexpr int kTimerMilliseconds = 10;
constexpr ByteCount kBatchBudget = 1000;
constexpr int kPortionMilliseconds = 20;

class ProgressWindow final : public QDialog {
public:
    explicit ProgressWindow(LogScan& scan) : scan_(scan) {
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

        auto* line = new QLabel(QStringLiteral("Просмотр лога по ") + FromAnsi(CurrentLineName.clipped()), this);
        line->setAlignment(Qt::AlignCenter);
        line->setGeometry(du.toPixels(QRect(0, 3, 141, 10)));

        percentText_ = new QLabel(QStringLiteral("0% завершено"), this);
        percentText_->setAlignment(Qt::AlignCenter);
        percentText_->setGeometry(du.toPixels(QRect(0, 30, 141, 10)));

        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setGeometry(du.toPixels(QRect(45, 42, 50, 15)));
        connect(cancel, &QPushButton::clicked, this, &ProgressWindow::reject);

        scan_.setPercentCallback([this](int percent) {
            bar_->setValue(percent);
            percentText_->setText(PercentText(percent));
        });

        timer_.setInterval(kTimerMilliseconds);
        connect(&timer_, &QTimer::timeout, this, &ProgressWindow::runPortion);
    }

    // Runs the window until the scan completes or is cancelled; rethrows what a portion threw.
    void run() {
        timer_.start();
        exec();
        timer_.stop();
        if (failure_) std::rethrow_exception(failure_);
    }

    // The end of the log: the completion text, the beep, and the window closes.
    void complete() {
        timer_.stop();
        percentText_->setText(QStringLiteral("Данные обработаны."));
        percentText_->repaint();
        Beep();
        accept();
    }

    // Cancel button, Esc and the close box.
    void reject() override {
        scan_.cancel();
        QDialog::reject();
    }

private:
    void runPortion() {
        try {
            if (scan_.runPortion(kBatchBudget, kPortionMilliseconds) == LogScan::State::Completed) complete();
        } catch (...) {
            // A stop raised inside the event loop is carried out of it (tests turn stops into
            // exceptions).
            failure_ = std::current_exception();
            timer_.stop();
            QDialog::reject();
        }
    }

    LogScan& scan_;
    QProgressBar* bar_ = nullptr;
    QLabel* percentText_ = nullptr;
    QTimer timer_;
    std::exception_ptr failure_;
};

// Closes the log however the scan is left.
struct CloseWhenLeaving {
    ReadOnlyFile& file;
    ~CloseWhenLeaving() { file.close(); }
};

}  // namespace

QString PercentText(int percent) {
    return QString::fromLatin1(FormatN3(percent)) + QStringLiteral("% завершено");
}

void ScanLog(ReadOnlyFile& file, LogFollowPoint* followPoint) {
    OpenFileChecked(file, CurrentLogPath.clipped(), false);
    const CloseWhenLeaving closer{file};

    LogScan scan(file, CurrentLineScanSettings(), SessionQueue);
    // Taken however the scan is left, before the log is closed.
    struct TakeFollowPoint {
        LogScan& scan;
        ReadOnlyFile& file;
        LogFollowPoint* point;
        ~TakeFollowPoint() {
            if (point) *point = FollowPointAfter(scan, file);
        }
    } const taker{scan, file, followPoint};

    ProgressWindow window(scan);
    window.show();
    const BytePosition start = scan.findStartPosition();
    if (!scan.begin(start)) return;  // an empty log: nothing to show, no completion text
    if (scan.state() == LogScan::State::Completed) {
        window.complete();
        return;
    }
    window.run();
}

}  // namespace mibrox
