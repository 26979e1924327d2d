// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drives the setup wizard's step windows as an operator would: each prepared action is run
// on the next step window that opens, from inside its event loop. A window still open after
// its action (a failed check returned early), or one that opens with no action left, is
// hidden, which ends its event loop, so a failing test never hangs.

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "config/ui/wizard_frame.h"

namespace mibrox {

using StepAction = std::function<void(WizardFrame&)>;

class WizardDriver final : public QObject {
public:
    WizardDriver() { qApp->installEventFilter(this); }
    ~WizardDriver() override { qApp->removeEventFilter(this); }

    std::deque<StepAction> actions;
    int windowsWithoutAction = 0;
    std::vector<QString> stepNumbers;  // "Шаг №" of every window shown

    bool eventFilter(QObject* object, QEvent* event) override {
        auto* frame = qobject_cast<WizardFrame*>(object);
        if (frame && event->type() == QEvent::Show) QTimer::singleShot(0, frame, [this, frame] { act(*frame); });
        return false;
    }

private:
    void act(WizardFrame& frame) {
        const auto* number = frame.findChild<QLabel*>(QStringLiteral("stepNumber"));
        stepNumbers.push_back(number ? number->text() : QString());
        if (actions.empty()) {
            ++windowsWithoutAction;
        } else {
            const StepAction action = std::move(actions.front());
            actions.pop_front();
            action(frame);
        }
        if (frame.isVisible()) frame.hide();
    }
};

template <class Widget>
Widget& Child(QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) qFatal("no control %s", name);
    return *widget;
}

inline void Press(QWidget& window, const char* button) {
    QTest::mouseClick(&Child<QPushButton>(window, button), Qt::LeftButton);
}

// Key presses for each character of `text`, Cyrillic ones included.
inline void KeyIn(QWidget& widget, const QString& text) {
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(c), {});
}

// Replaces the entry's text by typing, as the operator would.
inline void Type(QWidget& window, const char* entry, const QString& text) {
    auto& edit = Child<QLineEdit>(window, entry);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    KeyIn(edit, text);
}

inline QString TextOf(QWidget& window, const char* entry) { return Child<QLineEdit>(window, entry).text(); }

inline const StepAction kNext = [](WizardFrame& frame) { Press(frame, "nextButton"); };

}  // namespace mibrox
