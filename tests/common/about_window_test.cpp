// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/about_window.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <algorithm>

#include "common/licence.h"
#include "common/ui/dialog_units.h"
#include "tests/common/modal_window.h"

using namespace mibrox;

namespace {

// The window's texts from the top, left to right on a line.
QList<QLabel*> TextsInOrder(QWidget& window) {
    // The search goes through nested children too and promises no screen order, hence the sort.
    // Positions are relative to each label's parent, so they compare properly only among labels of
    // one parent.
    QList<QLabel*> texts = window.findChildren<QLabel*>();
    // Pairs compare by y first and by x only when y is equal, so labels on one line must share the
    // exact same top.
    std::sort(texts.begin(), texts.end(),
              [](QLabel* a, QLabel* b) { return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x()); });
    return texts;
}

bool AnyTextContains(const QList<QLabel*>& texts, const QString& part) {
    return std::any_of(texts.begin(), texts.end(), [&](QLabel* text) { return text->text().contains(part); });
}

}  // namespace

// Opens the About window once per data row and inspects it while it is shown. The checks sit in a
// callback that is set up before ShowAbout is called; its last step clicks OK, which closes the
// window. After that the test confirms that the callback ran at all.
class AboutWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this slot with the test by the _data suffix and runs the test once for each
    // row.
    void showsWhatIsTrueOfTheProgramAndClosesWithOk_data() {
        QTest::addColumn<QByteArray>("settingsPath");  // the file system's bytes
        QTest::addColumn<bool>("whole");               // shown whole, else shortened with its tooltip whole
        QTest::newRow("per-user file") << QByteArray("/home/sysop/.config/mibrox/MIBROX.INI") << true;
        QTest::newRow("Cyrillic folder") << QString::fromUtf8("/home/сисоп/станция/MIBROX.INI").toUtf8() << true;
        // 616 characters in all, meant to be too long for any window that has to fit the screen.
        QTest::newRow("longer than the screen is wide") << ("/srv/" + QByteArray(600, 'a') + "/MIBROX.INI") << false;
    }
    void showsWhatIsTrueOfTheProgramAndClosesWithOk() {
        QFETCH(QByteArray, settingsPath);
        QFETCH(bool, whole);
        const QString settingsFile = QString::fromUtf8(settingsPath);
        // QVERIFY and QCOMPARE return from the enclosing function when they fail, here the lambda,
        // so it must return nothing.
        OnModalWindow on([&](QWidget& window) {
            const DialogUnits du(window);
            QCOMPARE(window.windowTitle(), QStringLiteral("Mibrox v1.0"));
            // Sizes are compared in dialog units, not pixels. The height is fixed, while the width
            // may grow beyond 167 to hold the texts.
            QCOMPARE(du.fromPixelsY(window.height()), 148);
            QVERIFY(du.fromPixelsX(window.width()) >= 167);
            const QRect screen = window.screen()->availableGeometry();
            QVERIFY(window.frameGeometry().width() <= screen.width());
            // One pixel of slack, since halving an odd size rounds.
            QVERIFY(std::abs(window.frameGeometry().center().x() - screen.center().x()) <= 1);
            QVERIFY(std::abs(window.frameGeometry().center().y() - screen.center().y()) <= 1);

            const QList<QLabel*> texts = TextsInOrder(window);
            // The first two texts are read by index below, and the path has to be a further one.
            QVERIFY(texts.size() > 2);
            QCOMPARE(texts[0]->text(), QStringLiteral("Mibrox v1.0   -"));
            QCOMPARE(texts[1]->text(), QStringLiteral("Argus logs viewer."));
            QCOMPARE(du.fromPixelsY(texts[0]->y()), 15);
            QCOMPARE(du.fromPixelsY(texts[1]->y()), 15);
            QVERIFY(texts[1]->x() >= texts[0]->x() + texts[0]->width());
            for (int i = 0; i < texts.size(); ++i) {
                QVERIFY(!texts[i]->text().isEmpty());
                QVERIFY2(texts[i]->x() >= 0 && texts[i]->geometry().right() < window.width(),
                         qPrintable(texts[i]->text()));
                // Starts at the third text, since the first two share a line.
                if (i > 1) QVERIFY(texts[i]->y() >= texts[i - 1]->geometry().bottom());  // one line each
                QVERIFY(!texts[i]->text().contains(QStringLiteral("placeholder"), Qt::CaseInsensitive));
            }
            QVERIFY(AnyTextContains(texts, QStringLiteral(MIBROX_VERSION)));
            // qVersion() gives the Qt version in use at run time, which can differ from the one
            // compiled against.
            QVERIFY(AnyTextContains(texts, QStringLiteral("Qt ") + QString::fromLatin1(qVersion())));
            QVERIFY(AnyTextContains(texts, QString::fromLatin1(kLicenceId)));

            // The settings file, the last line: whole, or shortened to the window with its tooltip whole.
            const QLabel* path = texts.last();
            QCOMPARE(path->toolTip(), settingsFile);
            // Works both ways: a path that fits must appear unchanged, and the long one must not.
            QCOMPARE(path->text() == settingsFile, whole);
            QVERIFY(path->text().length() < settingsFile.length() || whole);

            auto* ok = window.findChild<QPushButton*>();
            QVERIFY(ok);
            QCOMPARE(ok->text(), QStringLiteral("OK"));
            QCOMPARE(du.fromPixels(ok->size()), QSize(35, 14));
            QCOMPARE(du.fromPixelsY(ok->y()), 117);
            QVERIFY(std::abs(ok->geometry().center().x() - window.width() / 2) <= 1);
            QVERIFY(ok->geometry().top() > path->geometry().bottom());
            QCOMPARE(window.focusWidget(), ok);
            ok->click();
            QVERIFY(!window.isVisible());
        });
        ShowAbout(settingsPath.toStdString());
        // Without this, a window that never appeared would pass, as none of the checks above would
        // have run.
        QVERIFY(on.ran());
    }
};

// Supplies main() with a QApplication. The .moc file comes after the class because Q_OBJECT is
// used in a .cpp file, and the generated code needs the full class definition.
QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
