/*
 * Drives the operator's message box as a user would and checks the number it answers.
 * showMessage() blocks until the box is closed, so each test first makes an OnModalWindow, whose
 * function runs inside the box's event loop, inspects the box and presses a button or dismisses
 * it. Buttons are numbered from 1 in the order of the request, and 0 means the box was dismissed.
 */
#include "common/ui/qt_operator.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "tests/common/modal_window.h"

using namespace mibrox;

namespace {

// The window must be a QMessageBox, as the casts are unchecked. Sorting by x gives the order the
// user sees, which needs a box that is already laid out; inside its event loop it is.
QList<QPushButton*> Buttons(QWidget& window) {
    QList<QPushButton*> buttons;
    for (QAbstractButton* button : static_cast<QMessageBox&>(window).buttons())
        buttons.append(static_cast<QPushButton*>(button));
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    return buttons;
}

}  // namespace

class QtOperatorTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheRequestAndAnswersTheButtonPressed_data() {
        QTest::addColumn<int>("press");
        QTest::newRow("first") << 1;
        QTest::newRow("second") << 2;
    }
    void showsTheRequestAndAnswersTheButtonPressed() {
        QFETCH(int, press);
        MessageBoxRequest request;
        request.text = "File Not Found : /var/log/line1.log (Line 1)";
        request.caption = "Error !!!";
        request.icon = BoxIcon::Stop;
        request.buttons = {"&Выход", "&Настройка"};
        request.defaultButton = 2;

        // A failed QCOMPARE in here returns from this function only; OnModalWindow then hides the
        // box and the test goes on to the checks after showMessage().
        OnModalWindow on([&](QWidget& window) {
            auto& box = static_cast<QMessageBox&>(window);
            QCOMPARE(box.windowTitle(), QStringLiteral("Error !!!"));
            QCOMPARE(box.text(), QString::fromStdString(request.text));
            QCOMPARE(box.icon(), QMessageBox::Critical);
            const QList<QPushButton*> buttons = Buttons(window);
            QCOMPARE(buttons.size(), 2);
            QCOMPARE(buttons[0]->text(), QStringLiteral("&Выход"));
            QCOMPARE(buttons[1]->text(), QStringLiteral("&Настройка"));
            // defaultButton counts from 1 and the list from 0, so 2 in the request is buttons[1].
            QCOMPARE(box.defaultButton(), buttons[1]);
            buttons[press - 1]->click();
        });
        QCOMPARE(QtOperator().showMessage(request), press);
        // Proves that the checks inside the box were reached at all.
        QVERIFY(on.ran());
    }

    void iconsMapToTheBoxIcons() {
        const std::pair<BoxIcon, QMessageBox::Icon> icons[] = {
            {BoxIcon::None, QMessageBox::NoIcon},
            {BoxIcon::Exclamation, QMessageBox::Warning},
            {BoxIcon::Question, QMessageBox::Question},
            {BoxIcon::Stop, QMessageBox::Critical},
        };
        for (const auto& [icon, expected] : icons) {
            MessageBoxRequest request;
            request.icon = icon;
            QMessageBox::Icon shown = QMessageBox::NoIcon;
            OnModalWindow on([&](QWidget& window) {
                shown = static_cast<QMessageBox&>(window).icon();
                Buttons(window).first()->click();
            });
            // The request keeps its default buttons, so the first one is clicked and 1 is the
            // answer.
            QCOMPARE(QtOperator().showMessage(request), 1);
            QCOMPARE(shown, expected);
        }
    }

    void boxThatIsNotClosableIgnoresEscAndTheCloseBox_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("one button") << QStringList{"OK"};
        QTest::newRow("two buttons") << QStringList{"&Yes", "&No"};
    }
    void boxThatIsNotClosableIgnoresEscAndTheCloseBox() {
        QFETCH(QStringList, captions);
        MessageBoxRequest request;
        // Drops the buttons a new request may bring, so that the row's captions are the only ones.
        request.buttons.clear();
        for (const QString& caption : captions) request.buttons.push_back(caption.toStdString());
        OnModalWindow on([&](QWidget& window) {
            QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
            QTest::keyClick(&window, Qt::Key_Escape);
            QVERIFY(window.isVisible());
            // close() answers false when the window refuses the close event.
            QVERIFY(!window.close());
            QVERIFY(window.isVisible());
            Buttons(window).last()->click();
        });
        // The last button is pressed, so its number equals the count: "&No" of two answers 2.
        QCOMPARE(QtOperator().showMessage(request), captions.size());
        QVERIFY(on.ran());
    }

    void closableBoxDismissedAnswersZero_data() {
        QTest::addColumn<bool>("useEsc");
        QTest::newRow("Esc") << true;
        QTest::newRow("close box") << false;
    }
    void closableBoxDismissedAnswersZero() {
        QFETCH(bool, useEsc);
        MessageBoxRequest request;
        request.buttons = {"OK"};
        request.closable = true;
        OnModalWindow on([&](QWidget& window) {
            if (useEsc) QTest::keyClick(&window, Qt::Key_Escape);
            else window.close();
            QVERIFY(!window.isVisible());
        });
        QCOMPARE(QtOperator().showMessage(request), 0);
        QVERIFY(on.ran());
    }
};

QTEST_MAIN(QtOperatorTest)
#include "qt_operator_test.moc"
