/*
 * Opens the About window and checks its title, size, place, texts and OK button while it is on
 * screen. The checks are handed to OnModalWindow before ShowAbout is called, because ShowAbout
 * does not return until the window is closed. The last check clicks OK, which closes the window
 * and lets the test go on.
 */
#include "common/ui/about_window.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <algorithm>

#include "common/ui/dialog_units.h"
#include "tests/common/modal_window.h"

using namespace mibrox;

class AboutWindowTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheProgramNameAndClosesWithOk() {
        OnModalWindow on([](QWidget& window) {
            const DialogUnits du(window);
            QCOMPARE(window.windowTitle(), QStringLiteral("Mibrox v1.0"));
            // Measured in dialog units, so that the expected size does not change with the font.
            QCOMPARE(du.fromPixels(window.size()), QSize(167, 148));
            const QRect screen = window.screen()->availableGeometry();
            // Centres are whole pixels, so an odd size may be one off.
            QVERIFY(std::abs(window.frameGeometry().center().x() - screen.center().x()) <= 1);
            QVERIFY(std::abs(window.frameGeometry().center().y() - screen.center().y()) <= 1);

            QList<QLabel*> texts = window.findChildren<QLabel*>();
            // Sorted by row and then from left to right, so that the indexes below stand for
            // places in the window and not for the order of creation.
            std::sort(texts.begin(), texts.end(),
                      [](QLabel* a, QLabel* b) { return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x()); });
            QCOMPARE(texts.size(), 6);
            QCOMPARE(texts[0]->text(), QStringLiteral("Mibrox v1.0   -"));
            QCOMPARE(texts[1]->text(), QStringLiteral("Argus logs viewer."));
            QVERIFY(texts[1]->x() >= texts[0]->x() + texts[0]->width());
            const int rows[] = {15, 15, 42, 54, 72, 84};
            for (int i = 0; i < 6; ++i) {
                QCOMPARE(du.fromPixelsY(texts[i]->y()), rows[i]);
                QVERIFY(!texts[i]->text().isEmpty());
                QVERIFY(texts[i]->geometry().right() < window.width());
                QVERIFY(texts[i]->x() >= 0);
            }
            QVERIFY(texts[2]->text().contains(QStringLiteral("Mibrox")));

            auto* ok = window.findChild<QPushButton*>();
            // On failure QVERIFY leaves the lambda, so a null button is never used below.
            QVERIFY(ok);
            QCOMPARE(ok->text(), QStringLiteral("OK"));
            QCOMPARE(du.fromPixels(ok->geometry()), QRect(66, 117, 35, 14));
            QCOMPARE(window.focusWidget(), ok);
            ok->click();
            QVERIFY(!window.isVisible());
        });
        ShowAbout();
        // All checks sit in the callback; without this line a window that never appeared would
        // pass.
        QVERIFY(on.ran());
    }
};

QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
