// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/date_jump_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "browse/date_jump.h"
#include "browse/ui/session_list_view.h"
#include "common/operator.h"
#include "common/ui/program_icon.h"

namespace mibrox {
namespace {

// Modal prompt for one date. OK leads to take(), which closes the dialog only once the text reads
// as a date, so an accepted dialog has a day other than 0.
class DateJumpDialog final : public QDialog {
public:
    explicit DateJumpDialog(QWidget* parent) : QDialog(parent), field_(new QLineEdit(this)) {
        setObjectName(QStringLiteral("DateJumpDialog"));
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setWindowTitle(QStringLiteral("Перейти к дате"));
        setWindowIcon(ProgramIcon());
        field_->setObjectName(QStringLiteral("DateField"));
        auto* label = new QLabel(QStringLiteral("&Дата (5-SEP-98 или 1998-09-05):"), this);
        label->setBuddy(field_);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->addWidget(field_);
        layout->addWidget(buttons);
        // OK is wired to take() and not to accept(), or unreadable text would close the dialog
        // too.
        connect(buttons, &QDialogButtonBox::accepted, this, &DateJumpDialog::take);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }

    DayNumber day() const { return day_; }

private:
    void take() {
        day_ = ReadJumpDate(field_->text().toStdString());
        if (day_ != 0) {
            accept();
            return;
        }
        // The dialog stays open with the refused text selected, so that typing replaces it.
        Beep();
        field_->setFocus();
        field_->selectAll();
    }

    QLineEdit* field_;
    DayNumber day_ = 0;
};

}  // namespace

DayNumber AskJumpDate(QWidget* parent) {
    DateJumpDialog dialog(parent);
    return dialog.exec() == QDialog::Accepted ? dialog.day() : 0;
}

// Clears the way in order: time order first, then the date, then the search. The row found counts
// in `sessions` but is used as a row number of `view`, so the two must show the same list in the
// same order; a column sort would make the number point to another session.
QString GoToDate(QWidget* parent, SessionListView& view, const SessionList& sessions) {
    if (view.columnSort()) {
        MessageBoxRequest box;
        box.text = "Переход к дате возможен только в порядке по времени.";
        box.caption = "Перейти к дате";
        box.icon = BoxIcon::Question;
        box.buttons = {"&Порядок по времени", "Отмена"};
        box.closable = true;
        // Any answer but 1 leaves the sort and the current row as they were and returns an empty
        // text.
        if (ShowMessage(box) != 1) return {};
        // Done before the date is asked, so the list stays in time order even when the date dialog
        // is then cancelled.
        view.setColumnSort(std::nullopt);
    }
    const DayNumber day = AskJumpDate(parent);
    if (day == 0) return {};
    const std::size_t row = FirstSessionFrom(sessions, day);
    // Rows count from 1, which leaves 0 to mean that no session was found; the current row then
    // stays put.
    if (row == 0) return QStringLiteral("Нет сессий с этой даты");
    view.setCurrentRowNumber(static_cast<int>(row));
    return QStringLiteral("Переход к дате выполнен");
}

}  // namespace mibrox
