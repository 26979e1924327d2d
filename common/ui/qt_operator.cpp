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

// A message box whose Esc key and close box either do nothing or dismiss it without a button.
class OperatorMessageBox final : public QMessageBox {
public:
    explicit OperatorMessageBox(bool closable) : closable_(closable) {
        if (!closable_) setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel)) {
            if (closable_) reject();
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (closable_) QDialog::closeEvent(event);  // dismissed without a button
        else event->ignore();
    }

private:
    bool closable_;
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
    OperatorMessageBox box(request.closable);
    const QString caption = QString::fromStdString(request.caption);
    // An empty title would be replaced by the program's name; a blank shows an empty caption.
    box.setWindowTitle(caption.isEmpty() ? QStringLiteral(" ") : caption);
    MakeRoomForCaption(box, caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(request.text));
    box.setIcon(ToQtIcon(request.icon));

    std::vector<QPushButton*> buttons;
    for (const std::string& caption : request.buttons)
        buttons.push_back(box.addButton(QString::fromStdString(caption), QMessageBox::AcceptRole));
    const int defaultIndex = request.defaultButton - 1;
    if (defaultIndex >= 0 && defaultIndex < static_cast<int>(buttons.size()))
        box.setDefaultButton(buttons[static_cast<std::size_t>(defaultIndex)]);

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
