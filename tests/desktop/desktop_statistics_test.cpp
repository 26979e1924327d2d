// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics window at a scale factor of 2 on a real desktop (Xvfb, openbox, xcb): over a
// day, two weeks, a year and three years, every date and hour label of the charts is drawn
// whole, apart from its neighbours and inside the chart.

#include <QAbstractAxis>
#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QTabWidget>
#include <QTextDocument>
#include <QtTest>
#include <algorithm>

#include "../common/modal_window.h"
#include "browse/ui/statistics_window.h"
#include "common/test_operator.h"
#include "tests/browse/browse_fixture.h"
#include "tests/browse/statistics_sessions.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

// The labels of the chart's horizontal axis.
QStringList AxisLabels(QChart* chart) {
    for (QAbstractAxis* axis : chart->axes(Qt::Horizontal)) {
        if (auto* dates = qobject_cast<QCategoryAxis*>(axis)) return dates->categoriesLabels();
        if (auto* hours = qobject_cast<QBarCategoryAxis*>(axis)) return hours->categories();
    }
    return {};
}

// What is wrong with the labels as drawn: a label not drawn whole, two that overlap, one
// outside the view. Empty when nothing is.
QString LabelFaults(QChartView* view) {
    const QStringList labels = AxisLabels(view->chart());
    if (labels.isEmpty()) return QStringLiteral("no labels");
    QList<QRectF> drawn;
    for (const QString& label : labels) {
        const QGraphicsTextItem* item = nullptr;
        for (QGraphicsItem* candidate : view->scene()->items()) {
            auto* text = dynamic_cast<QGraphicsTextItem*>(candidate);
            if (text && text->isVisible() && text->toPlainText() == label) item = text;
        }
        if (!item) return QStringLiteral("\"%1\" is not drawn whole").arg(label);
        // The ink of the text, without the item's margins.
        const QRectF box = item->sceneBoundingRect();
        const qreal margin = item->document()->documentMargin();
        const QRectF ink = box.adjusted(margin, margin, -margin, -margin);
        if (!QRectF(view->viewport()->rect()).contains(view->mapFromScene(ink).boundingRect()))
            return QStringLiteral("\"%1\" lies outside the chart").arg(label);
        drawn << ink;
    }
    std::sort(drawn.begin(), drawn.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    for (qsizetype i = 1; i < drawn.size(); ++i)
        if (drawn[i].left() < drawn[i - 1].right()) return QStringLiteral("labels %1 and %2 overlap").arg(i - 1).arg(i);
    return {};
}

}  // namespace

class DesktopStatisticsTest : public QObject {
    Q_OBJECT

private slots:
    void chartLabelsAreWholeAtScaleTwo_data();
    void chartLabelsAreWholeAtScaleTwo();
};

void DesktopStatisticsTest::chartLabelsAreWholeAtScaleTwo_data() {
    QTest::addColumn<int>("days");
    QTest::newRow("a day") << 1;
    QTest::newRow("two weeks") << 16;
    QTest::newRow("a year") << 365;
    QTest::newRow("three years") << 3 * 365;
}

void DesktopStatisticsTest::chartLabelsAreWholeAtScaleTwo() {
    QFETCH(int, days);
    BrowseFixture fixture;
    TestOperator op;
    SessionQueue.removeAll();
    const DayNumber last = DayFromCivil(2026, 12, 22);
    for (DayNumber day = last - days + 1; day <= last; ++day)
        for (int hour = 0; hour < 24; hour += 5)
            AddSession(SessionQueue, {"Line 1", day, ClockFromTime(hour, 10, 0), "2:5020/1", "Ivan",
                                      1000u * static_cast<std::uint32_t>(hour), 40000, 2000, hour % 2 ? "+" : "-"});
    qreal ratio = 0;
    QString dayFaults = QStringLiteral("not seen");
    QString hourFaults = QStringLiteral("not seen");
    OnModalWindow act([&](QWidget& window) {
        if (!QTest::qWaitForWindowExposed(&window)) return;
        ratio = window.devicePixelRatioF();
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("StatisticsTabs"));
        const auto faultsOf = [&](int tab, const char* name) {
            tabs->setCurrentIndex(tab);
            auto* view = window.findChild<QChartView*>(QString::fromLatin1(name));
            QString faults;
            // The labels follow the plot's size once it is laid out.
            if (!QTest::qWaitFor([&] { return (faults = LabelFaults(view)).isEmpty(); }, 2000)) return faults;
            return QString();
        };
        dayFaults = faultsOf(0, "DaysChart");
        hourFaults = faultsOf(1, "HoursChart");
        window.close();
    });
    ShowStatistics(SessionQueue, QStringLiteral("Mibrox v1.0"), nullptr);
    QVERIFY(act.ran());
    QCOMPARE(ratio, 2.0);
    QVERIFY2(dayFaults.isEmpty(), qPrintable(dayFaults));
    QVERIFY2(hourFaults.isEmpty(), qPrintable(hourFaults));
}

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");  // read when the application starts
    QApplication application(argc, argv);
    DesktopStatisticsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "desktop_statistics_test.moc"
