#include "common/ui/qt_operator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace mibrox {
namespace {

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
        if (!closable_)
            setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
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
        if (closable_)
            QDialog::closeEvent(event);  // dismissed without a button
        else
            event->ignore();
    }

private:
    bool closable_;
};

}  // namespace

int QtOperator::showMessage(const MessageBoxRequest& request) {
    OperatorMessageBox box(request.closable);
    box.setWindowTitle(QString::fromStdString(request.caption));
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
