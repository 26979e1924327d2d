// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Acting on a modal window from inside its own event loop, for tests of windows that are
// opened and waited for by one call.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace mibrox {

// Runs `act` on the modal window that the next call opens, once its event loop runs. `act`
// normally closes the window; if it is still open afterwards (a failed check returned early)
// it is hidden, which ends its event loop, so a failing test never hangs. Nothing happens
// after this object is gone.
class OnModalWindow {
public:
    explicit OnModalWindow(std::function<void(QWidget&)> act) : act_(std::move(act)) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* window = QApplication::activeModalWidget();
            if (!window) return;
            ran_ = true;
            act_(*window);
            if (window->isVisible()) window->hide();
        });
        timer_.start(0);
    }
    bool ran() const { return ran_; }

private:
    std::function<void(QWidget&)> act_;
    QTimer timer_;
    bool ran_ = false;
};

}  // namespace mibrox
