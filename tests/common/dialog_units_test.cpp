// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/dialog_units.h"

#include <QFont>
#include <QtTest>

using mibrox::DialogUnits;

// Checks the conversion between dialog units and pixels, in which a character's width is 4 units
// and its height 8. Fixed character sizes test the rounding and the lower limits, then real fonts
// test that the sizes are measured. The property that matters most is that units turned into
// pixels and back give the same number.
class DialogUnitsTest : public QObject {
    Q_OBJECT
private slots:
    void roundTripReturnsTheSameNumber_data() {
        QTest::addColumn<int>("charWidth");
        QTest::addColumn<int>("charHeight");
        QTest::newRow("smallest") << 4 << 8;
        QTest::newRow("small") << 5 << 11;
        QTest::newRow("typical") << 6 << 13;
        QTest::newRow("large") << 7 << 16;
        QTest::newRow("odd") << 9 << 21;
        QTest::newRow("huge") << 13 << 27;
    }
    void roundTripReturnsTheSameNumber() {
        QFETCH(int, charWidth);
        QFETCH(int, charHeight);
        const DialogUnits du(charWidth, charHeight);
        // This can hold because a unit is never smaller than a pixel. At width 5, 2 units are 2.5
        // pixels, rounded to 3, and 3 pixels are 2.4 units, rounded to 2.
        for (int n = -3000; n <= 3000; ++n) {
            QCOMPARE(du.fromPixelsX(du.toPixelsX(n)), n);
            QCOMPARE(du.fromPixelsY(du.toPixelsY(n)), n);
        }
    }

    void unitsAreQuarterAndEighthOfTheCharacter() {
        const DialogUnits du(7, 15);
        QCOMPARE(du.toPixelsX(4), 7);
        QCOMPARE(du.toPixelsY(8), 15);
        QCOMPARE(du.toPixelsX(277), 485);  // 484.75 rounded
        QCOMPARE(du.toPixelsY(177), 332);  // 331.875 rounded
        // Negative values round as positive ones do; adding a half and truncating would give -484.
        QCOMPARE(du.toPixelsX(-277), -485);
        QCOMPARE(du.fromPixelsX(100), 57);  // 57.14
        // Halves round up here: x is 17.5 and y is 37.5.
        QCOMPARE(du.toPixels(QRect(10, 20, 40, 16)), QRect(18, 38, 70, 30));
        QCOMPARE(du.fromPixels(QSize(70, 30)), QSize(40, 16));
    }

    void tooSmallBaseSizesAreRaised() {
        const DialogUnits du(1, 3);
        QCOMPARE(du.averageCharWidth(), 4);
        QCOMPARE(du.charHeight(), 8);
    }

    void unitsFollowTheFont() {
        QFont normal = QApplication::font();
        QFont large = normal;
        large.setPointSizeF(normal.pointSizeF() * 3);
        const DialogUnits small(normal);
        const DialogUnits big(large);
        QVERIFY(big.averageCharWidth() > small.averageCharWidth());
        QVERIFY(big.charHeight() > small.charHeight());
        // The font's height is subject to the same minimum of 8 as an explicit size.
        QCOMPARE(small.charHeight(), std::max(QFontMetrics(normal).height(), 8));
        for (int n = -500; n <= 500; ++n) QCOMPARE(small.fromPixelsX(small.toPixelsX(n)), n);
    }
};

QTEST_MAIN(DialogUnitsTest)
#include "dialog_units_test.moc"
