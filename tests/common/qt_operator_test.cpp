// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/qt_operator.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <tuple>

#include "tests/common/modal_window.h"

using namespace mibrox;

namespace {

// Checks that QtOperator shows a message request as a real QMessageBox and answers with the number
// of the button pressed, counted from 1, or 0 for a dismissed box. showMessage does not return
// until the box closes, so each test first sets up an OnModalWindow whose function inspects the
// box and presses something from inside its event loop. Buttons serves these functions by listing
// the box's buttons from left to right, the order in which a request names them.
QList<QPushButton*> Buttons(QWidget& window) {
    QList<QPushButton*> buttons;
    for (QAbstractButton* button : static_cast<QMessageBox&>(window).buttons())
        buttons.append(static_cast<QPushButton*>(button));
    // QMessageBox may list and place buttons by platform habit, so their position on screen is
    // what counts. The positions are settled by then, as the box is already being shown.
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
        // Counted from 1 like the answers, so this is buttons[1] in the check below. It differs
        // from the first button, which a box might choose by itself.
        request.defaultButton = 2;

        // Has to exist before showMessage is called; afterwards there would be nobody to press a
        // button. The captures by reference are sound because both the request and this object
        // outlive the call.
        OnModalWindow on([&](QWidget& window) {
            auto& box = static_cast<QMessageBox&>(window);
            QCOMPARE(box.windowTitle(), QStringLiteral("Error !!!"));
            QCOMPARE(box.text(), QString::fromStdString(request.text));
            QCOMPARE(box.icon(), QMessageBox::Critical);
            const QList<QPushButton*> buttons = Buttons(window);
            QCOMPARE(buttons.size(), 2);
            QCOMPARE(buttons[0]->text(), QStringLiteral("&Выход"));
            QCOMPARE(buttons[1]->text(), QStringLiteral("&Настройка"));
            QCOMPARE(box.defaultButton(), buttons[1]);
            buttons[press - 1]->click();
        });
        QCOMPARE(QtOperator().showMessage(request), press);
        // A check that fails inside the function leaves only that function, so the test goes on to
        // here; this line confirms that a box was really found.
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
            // Filled in while the box is open and compared after it has closed, so a mismatch ends
            // the test function and not just the inner one.
            QMessageBox::Icon shown = QMessageBox::NoIcon;
            OnModalWindow on([&](QWidget& window) {
                shown = static_cast<QMessageBox&>(window).icon();
                Buttons(window).first()->click();
            });
            // The request names no buttons, yet the answer is 1: a new request already comes with
            // a button.
            QCOMPARE(QtOperator().showMessage(request), 1);
            QCOMPARE(shown, expected);
        }
    }

    // What Esc and the close box do: a closable box is dismissed (0), a box of one button closes
    // as by that button (1), a box of several buttons stays until one is pressed.
    void escAndTheCloseBoxActAsTheBoxAllows_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<bool>("closable");
        QTest::addColumn<bool>("useEsc");
        QTest::addColumn<int>("answer");  // -1: the box stays open
        const std::tuple<const char*, QStringList, bool, int> boxes[] = {
            {"one button", {"OK"}, false, 1},
            {"two buttons", {"&Yes", "&No"}, false, -1},
            {"closable, one button", {"OK"}, true, 0},
            {"closable, two buttons", {"&Выход", "&Настройка"}, true, 0},
        };
        // Each box is tried with both ways of closing, which makes eight rows.
        for (const auto& [name, captions, closable, answer] : boxes)
            for (const bool useEsc : {true, false})
                QTest::addRow("%s, %s", name, useEsc ? "Esc" : "close box") << captions << closable << useEsc << answer;
    }
    void escAndTheCloseBoxActAsTheBoxAllows() {
        QFETCH(QStringList, captions);
        QFETCH(bool, closable);
        QFETCH(bool, useEsc);
        QFETCH(int, answer);
        MessageBoxRequest request;
        // Removes the button a new request starts with, which would otherwise stand before the
        // captions of the row.
        request.buttons.clear();
        for (const QString& caption : captions) request.buttons.push_back(caption.toStdString());
        // The default is the last button, so that for two buttons a dismissal wrongly answered
        // with the default would give 2 instead of 0.
        request.defaultButton = captions.size();
        request.closable = closable;
        OnModalWindow on([&](QWidget& window) {
            // The title bar offers a close box just when closing has an effect; a box of several
            // buttons that must be answered has none.
            QCOMPARE(bool(window.windowFlags() & Qt::WindowCloseButtonHint), answer >= 0);
            if (useEsc) QTest::keyClick(&window, Qt::Key_Escape);
            else window.close();
            QCOMPARE(window.isVisible(), answer < 0);
            // Where Esc or closing was refused, a button is pressed to let showMessage return.
            if (window.isVisible()) Buttons(window).last()->click();
        });
        // For the rows with -1 the answer comes from that last button: two captions give 2.
        QCOMPARE(QtOperator().showMessage(request), answer < 0 ? captions.size() : answer);
        QVERIFY(on.ran());
    }
};

QTEST_MAIN(QtOperatorTest)
#include "qt_operator_test.moc"
