// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QTest>

#include "resources/mibrox_resources.h"

// The icon lives in a static library, so this also proves that calling
// InitMibroxResources links its resources into a program.
class IconResourceTest : public QObject {
    Q_OBJECT

private slots:
    void iconLoadsAtFullSize() {
        InitMibroxResources();
        const QImage icon(QStringLiteral(":/icons/mibrox.png"));
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.size(), QSize(256, 256));
        QVERIFY(icon.hasAlphaChannel());
        QCOMPARE(qAlpha(icon.pixel(0, 255)), 0);
        QCOMPARE(qAlpha(icon.pixel(128, 128)), 255);
    }
};

QTEST_MAIN(IconResourceTest)
#include "icon_resource_test.moc"
