// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/qt_operator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace mibrox {
namespace {

// The icon and the buttons of a title bar, each about as wide as the bar is high.
constexpr int kTitleBarButtons = 6;

QMessageBox::Icon ToQtIcon(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Exclamation: return QMessageBox::Warning;
        case BoxIcon::Question: return QMessageBox::Question;
        case BoxIcon::Stop: return QMessageBox::Critical;
        case BoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// What Esc, the close box and the window menu's "Close" do to a box.
enum class CloseAction {
    Nothing,        // only a button leaves the box
    Dismiss,        // leaves it without a button
    PressTheButton  // a box of one button: as that button
};

CloseAction CloseActionOf(const MessageBoxRequest& request) {
    if (request.closable) return CloseAction::Dismiss;
    return request.buttons.size() == 1 ? CloseAction::PressTheButton : CloseAction::Nothing;
}

// A message box whose Esc key and close box act as its request says.
class OperatorMessageBox final : public QMessageBox {
public:
    explicit OperatorMessageBox(CloseAction action) : action_(action) {
        if (action_ == CloseAction::Nothing) setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (action_ != CloseAction::PressTheButton && event->matches(QKeySequence::Cancel)) {
            if (action_ == CloseAction::Dismiss) reject();
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);  // a box of one button: Esc clicks its escape button
    }
    void closeEvent(QCloseEvent* event) override {
        switch (action_) {
            case CloseAction::Nothing: event->ignore(); return;
            case CloseAction::Dismiss: QDialog::closeEvent(event); return;             // without a button
            case CloseAction::PressTheButton: QMessageBox::closeEvent(event); return;  // as the escape button
        }
    }

private:
    CloseAction action_;
};

// The box is made wide enough for a window manager's title bar to show the whole caption next to
// its icon and buttons.
void MakeRoomForCaption(QMessageBox& box, const QString& caption) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int titleBarButton = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    const int width = QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleBarButtons * titleBarButton;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

int QtOperator::showMessage(const MessageBoxRequest& request) {
    const CloseAction closeAction = CloseActionOf(request);
    OperatorMessageBox box(closeAction);
    const QString caption = QString::fromStdString(request.caption);
    // An empty title would be replaced by the program's name; a blank shows an empty caption.
    box.setWindowTitle(caption.isEmpty() ? QStringLiteral(" ") : caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(request.text));
    box.setIcon(ToQtIcon(request.icon));

    std::vector<QPushButton*> buttons;
    for (const std::string& caption : request.buttons)
        buttons.push_back(box.addButton(QString::fromStdString(caption), QMessageBox::AcceptRole));
    const int defaultIndex = request.defaultButton - 1;
    if (defaultIndex >= 0 && defaultIndex < static_cast<int>(buttons.size()))
        box.setDefaultButton(buttons[static_cast<std::size_t>(defaultIndex)]);
    if (closeAction == CloseAction::PressTheButton) box.setEscapeButton(buttons.front());
    // After the icon and the buttons, which lay the box out anew.
    MakeRoomForCaption(box, caption);

    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return static_cast<int>(i) + 1;
    return 0;
}

void QtOperator::beep() { QApplication::beep(); }

void QtOperator::stop(int exitCode) {
    std::fflush(nullptr);
    std::exit(exitCode);
}

}  // namespace mibrox
