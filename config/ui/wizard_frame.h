// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame shared by every step window of the setup wizard: title, icon, 300 × 100 dialog
// units centred on the screen, "Шаг №" with the step number in the top left corner, the step's
// own controls in the middle and its buttons side by side along the bottom edge.
//
// Fields are bound to variables: every edit goes straight into the variable, and whenever the
// window regains the focus every field is shown again from its variable. Input that a field
// refuses beeps, and the focus goes back into the field.
//
// Esc and the close box act as "Отмена" in a step that has one: the focus goes to the button
// and the button is pressed, which sets WizardCancelled. A step without "Отмена" ignores Esc.

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QValidator;

namespace mibrox {

class WizardFrame final : public QDialog {
    Q_OBJECT

public:
    enum class Header { None, StepNumber };

    explicit WizardFrame(Header header);

    // The middle part, for the step's controls.
    QBoxLayout* body() const { return body_; }

    // "Дальше >>", which runs `next`; `next` calls accept() when the step may be left.
    QPushButton* addNextButton(std::function<void()> next);
    // "Отмена": sets WizardCancelled to 1 and leaves the step.
    QPushButton* addCancelButton();
    // Any other button, to the right of those already there.
    QPushButton* addButton(const QString& text, std::function<void()> pressed);

    // Binds `entry` to a variable read through `get` and written through `set`.
    void bindEntry(QLineEdit* entry, std::function<QString()> get, std::function<void(const QString&)> set);
    void bindCheck(QCheckBox* check, std::function<bool()> get, std::function<void(bool)> set);

    // Shows every field from its variable again.
    void redisplay();
    // The answer to input that a field cannot take: beep, redisplay, focus back into it.
    void refuse(QWidget& field);

    // Opens the window modally, its fields shown from their variables; returns once closed.
    void run();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    // The focus goes to the first control of the window's focus order that can take it.
    void focusFirstControl();

    QBoxLayout* body_ = nullptr;
    QBoxLayout* buttons_ = nullptr;
    QLabel* stepNumber_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::vector<std::function<void()>> redisplays_;
};

// Accepts up to `digits` decimal digits with a value of at most `maximum`; an empty text is
// accepted and stands for 0.
QValidator* WholeNumberValidator(unsigned long long maximum, int digits, QObject* parent);

// Accepts the texts for which `fits` is true.
QValidator* TextValidator(std::function<bool(const QString&)> fits, QObject* parent);

}  // namespace mibrox
