// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/filter_dialog.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "browse/ui/browse_state.h"
#include "common/operator.h"
#include "common/ui/ansi_text.h"
#include "common/ui/dialog_units.h"
#include "core/pictures.h"

namespace mibrox {
namespace {

constexpr int kTextWidth = 20;      // line and address fields ("@s20")
constexpr int kMaxDateLength = 12;  // a date typed with a blank around it

// A spin box for a day number in the "@d7-" picture (" 5-SEP-98"). The arrows step by a day;
// typed text that is not a date is refused with a beep, the last valid date is shown again
// and the field keeps the focus.
class DateSpinBox final : public QAbstractSpinBox {
public:
    explicit DateSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
        lineEdit()->setMaxLength(kMaxDateLength);
        connect(this, &QAbstractSpinBox::editingFinished, this, [this] { acceptText(); });
        showDay();
    }

    DayNumber day() const { return day_; }
    void setDay(DayNumber day) {
        day_ = day;
        showDay();
    }

    void stepBy(int steps) override {
        if (!acceptText()) return;
        const DayNumber stepped = day_ + steps;
        if (stepped >= DayFromCivil(kFirstYear, 1, 1) && stepped <= DayFromCivil(kLastYear, 12, 31)) setDay(stepped);
    }

    // Any text may be typed; it is judged when editing ends.
    QValidator::State validate(QString& input, int&) const override {
        return input.size() <= kMaxDateLength ? QValidator::Intermediate : QValidator::Invalid;
    }

    // Takes the typed text; false, after the beep, when it is not a date.
    bool acceptText() {
        const QString text = lineEdit()->text();
        if (text.trimmed() == shownDay().trimmed()) return true;
        const DayNumber typed = ReadDate(text.toLatin1().toStdString());
        if (typed != 0) {
            setDay(typed);
            return true;
        }
        Beep();
        showDay();
        // The focus goes back to the field once the focus change under way has finished.
        QTimer::singleShot(0, this, [this] { setFocus(); });
        return false;
    }

protected:
    StepEnabled stepEnabled() const override { return day_ != 0 ? (StepUpEnabled | StepDownEnabled) : StepNone; }

private:
    QString shownDay() const { return QString::fromLatin1(FormatDateD7(day_)); }
    void showDay() { lineEdit()->setText(shownDay()); }

    DayNumber day_ = 0;
};

QComboBox* TextCombo(QWidget* parent, const QString& text) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(kTextWidth);
    combo->setEditText(text);
    return combo;
}

QString Cut(std::string_view padded) { return FromAnsi(Clip(FormatText(padded, kTextWidth))); }

// One row: the check box bound to `flag` and its value field, enabled exactly when checked.
QCheckBox* Row(QDialog& dialog, const DialogUnits& du, int y, const QString& text, std::uint8_t& flag, QWidget* field) {
    auto* check = new QCheckBox(text, &dialog);
    check->setGeometry(du.toPixels(QRect(8, y, 60, 12)));
    field->setGeometry(du.toPixels(QRect(72, y - 1, 105, 13)));
    check->setChecked(flag != 0);
    field->setEnabled(flag != 0);
    QObject::connect(check, &QCheckBox::toggled, field, [&flag, field](bool on) {
        flag = on ? 1 : 0;
        field->setEnabled(on);
    });
    return check;
}

}  // namespace

void AskFilterParameters() {
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("FilterDialog"));
    dialog.setWindowTitle(QStringLiteral("Параметры фильтрации"));
    const DialogUnits du(dialog);
    dialog.setFixedSize(du.toPixels(QSize(185, 92)));

    QComboBox* line = TextCombo(&dialog, Cut(FilterLine.padded()));
    line->setObjectName(QStringLiteral("LineField"));
    for (const LineNameEntry& entry : LineNameQueue.entries()) line->addItem(Cut(entry.nline.padded()));
    line->setEditText(Cut(FilterLine.padded()));

    auto* date = new DateSpinBox(&dialog);
    date->setObjectName(QStringLiteral("DateField"));
    date->setDay(FilterDate);

    QComboBox* address = TextCombo(&dialog, Cut(FilterAddress.padded()));
    address->setObjectName(QStringLiteral("AddressField"));
    for (const AddressEntry& entry : AddressQueue.entries()) address->addItem(Cut(entry.naddress.padded()));
    address->setEditText(Cut(FilterAddress.padded()));

    QCheckBox* byLine = Row(dialog, du, 8, QStringLiteral("по линии"), FilterByLine, line);
    QCheckBox* byDate = Row(dialog, du, 28, QStringLiteral("по дате"), FilterByDate, date);
    QCheckBox* byAddress = Row(dialog, du, 48, QStringLiteral("по адресу"), FilterByAddress, address);

    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setGeometry(du.toPixels(QRect(38, 70, 50, 15)));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->setGeometry(du.toPixels(QRect(98, 70, 50, 15)));
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    // The focus order is the order of the rows, then the buttons.
    QWidget* order[] = {byLine, line, byDate, date, byAddress, address, ok, cancel};
    for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    byLine->setFocus();

    FilterAccepted = 0;
    if (dialog.exec() != QDialog::Accepted) return;
    date->acceptText();
    FilterLine = ToAnsi(line->currentText());
    FilterDate = date->day();
    FilterAddress = ToAnsi(address->currentText());
    const char digits[] = {FilterByLine ? '1' : '0', FilterByDate ? '1' : '0', FilterByAddress ? '1' : '0'};
    FilterMask = std::string_view(digits, 3);
    FilterAccepted = 1;
}

}  // namespace mibrox
