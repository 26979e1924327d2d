// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ui/wizard_frame.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QValidator>
#include <utility>

#include "common/operator.h"
#include "common/ui/dialog_units.h"
#include "common/ui/program_icon.h"
#include "config/wizard_state.h"

namespace mibrox {
namespace {

class WholeNumber final : public QValidator {
public:
    WholeNumber(unsigned long long maximum, int digits, QObject* parent)
        : QValidator(parent), maximum_(maximum), digits_(digits) {}

    // There is no intermediate state: with a maximum of 255, "25" is accepted and "256" refused at
    // the last key. Empty text is accepted so that the entry can be cleared before a new number is
    // typed. The digits are checked before the conversion, which would read other characters as 0.
    State validate(QString& input, int&) const override {
        if (input.size() > digits_) return Invalid;
        for (const QChar c : input)
            if (c < u'0' || c > u'9') return Invalid;
        return input.isEmpty() || input.toULongLong() <= maximum_ ? Acceptable : Invalid;
    }

private:
    unsigned long long maximum_;
    int digits_;
};

class FittingText final : public QValidator {
public:
    FittingText(std::function<bool(const QString&)> fits, QObject* parent)
        : QValidator(parent), fits_(std::move(fits)) {}

    State validate(QString& input, int&) const override { return fits_(input) ? Acceptable : Invalid; }

private:
    std::function<bool(const QString&)> fits_;
};

}  // namespace

WizardFrame::WizardFrame(Header header) {
    setWindowTitle(QStringLiteral("Мастер настройки Mibrox"));
    setWindowIcon(ProgramIcon());
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    if (header == Header::StepNumber) {
        auto* top = new QHBoxLayout;
        top->addWidget(new QLabel(QStringLiteral("Шаг №"), this));
        stepNumber_ = new QLabel(this);
        stepNumber_->setObjectName(QStringLiteral("stepNumber"));
        top->addWidget(stepNumber_);
        top->addStretch();
        outer->addLayout(top);
    }
    body_ = new QVBoxLayout;
    outer->addLayout(body_, 1);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    buttons_->addStretch();
    outer->addLayout(buttons_);

    setFixedSize(DialogUnits(*this).toPixels(QSize(300, 100)));
}

QPushButton* WizardFrame::addButton(const QString& text, std::function<void()> pressed) {
    auto* button = new QPushButton(text, this);
    // The row begins and ends with a stretch. Inserting before the last one keeps the buttons
    // centred and in the order they were added.
    buttons_->insertWidget(buttons_->count() - 1, button);
    connect(button, &QPushButton::clicked, this, [pressed = std::move(pressed)] { pressed(); });
    return button;
}

QPushButton* WizardFrame::addNextButton(std::function<void()> next) {
    QPushButton* button = addButton(QStringLiteral("Дальше >>"), std::move(next));
    button->setObjectName(QStringLiteral("nextButton"));
    button->setDefault(true);
    return button;
}

QPushButton* WizardFrame::addCancelButton() {
    cancel_ = addButton(QStringLiteral("Отмена"), [this] {
        WizardCancelled = 1;
        // Named with its class because the frame's own reject clicks this button; calling that one
        // would come straight back here without end.
        QDialog::reject();
    });
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    return cancel_;
}

void WizardFrame::bindEntry(QLineEdit* entry, std::function<QString()> get, std::function<void(const QString&)> set) {
    // Unlike textChanged, textEdited is not emitted for setText, so redisplay does not call the
    // setter again.
    connect(entry, &QLineEdit::textEdited, this, [set = std::move(set)](const QString& text) { set(text); });
    connect(entry, &QLineEdit::inputRejected, this, [this, entry] { refuse(*entry); });
    redisplays_.push_back([entry, get = std::move(get)] {
        const QString text = get();
        // Setting the same text would still move the cursor to the end, so an unchanged entry is
        // left alone.
        if (entry->text() != text) entry->setText(text);
    });
}

void WizardFrame::bindCheck(QCheckBox* check, std::function<bool()> get, std::function<void(bool)> set) {
    connect(check, &QCheckBox::toggled, this, [set = std::move(set)](bool on) { set(on); });
    redisplays_.push_back([check, get = std::move(get)] { check->setChecked(get()); });
}

void WizardFrame::redisplay() {
    // Only the last three digits are shown: a WizardStep of 1002 appears as 2.
    if (stepNumber_) stepNumber_->setText(WizardStep == 0 ? QString() : QString::number(WizardStep % 1000));
    for (const auto& show : redisplays_) show();
}

void WizardFrame::refuse(QWidget& field) {
    Beep();
    redisplay();
    field.setFocus();
}

void WizardFrame::run() {
    redisplay();
    focusFirstControl();
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    exec();
}

void WizardFrame::focusFirstControl() {
    // The focus chain is a ring, so coming back to the frame ends the search. The window is not
    // shown yet, hence isVisibleTo: isVisible would be false for every control.
    for (QWidget* control = nextInFocusChain(); control != this; control = control->nextInFocusChain()) {
        if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabled() && control->isVisibleTo(this)) {
            control->setFocus();
            return;
        }
    }
}

bool WizardFrame::event(QEvent* event) {
    // Refreshes the controls whenever the window becomes active again, for example after a file
    // dialog closes.
    if (event->type() == QEvent::WindowActivate) redisplay();
    return QDialog::event(event);
}

void WizardFrame::keyPressEvent(QKeyEvent* event) {
    if (!cancel_ && event->matches(QKeySequence::Cancel)) {
        event->accept();  // no "Отмена" here: Esc does nothing
        return;
    }
    QDialog::keyPressEvent(event);
}

void WizardFrame::reject() {
    if (!cancel_) {
        QDialog::reject();  // the close box of a step without "Отмена": left, nothing done
        return;
    }
    // Esc and the close box end up here; going through the button gives them the same effect as
    // pressing it, including WizardCancelled.
    cancel_->setFocus();
    cancel_->click();
}

QValidator* WholeNumberValidator(unsigned long long maximum, int digits, QObject* parent) {
    return new WholeNumber(maximum, digits, parent);
}

QValidator* TextValidator(std::function<bool(const QString&)> fits, QObject* parent) {
    return new FittingText(std::move(fits), parent);
}

}  // namespace mibrox
