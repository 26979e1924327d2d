// SPDX-License-Identifier: GPL-3.0-or-later
// The session list under a real mouse and keyboard (xdotool on Xvfb with openbox): a click on
// a column's header sorts the list, a second one reverses it, a third gives back the
// date-and-time order; a right click opens the row menu on the row under the mouse, and the
// Menu key and Shift+F10 open it once on the current row.

#include <QHeaderView>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include "browse/session_columns.h"
#include "browse/session_order.h"
#include "browse/ui/session_list_view.h"
#include "browse/ui/session_list_window.h"
#include "common/test_operator.h"
#include "tests/browse/browse_fixture.h"
#include "tests/desktop/x_tools.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

const DayNumber k15Sep98 = DayFromCivil(1998, 9, 15);

// Six sessions whose sysops' order is not their time order.
void SixSessions(const BrowseFixture& fixture) {
    SetTodayOverride(k15Sep98);
    const char* const sysops[] = {"Petr", "anna", "Zoya", "Boris", "ivan", "Oleg"};
    std::string log = LogStart("15-Sep-1998");
    for (int i = 0; i < 6; ++i) {
        const std::string hour = std::to_string(10 + i);
        std::string address = "2:5020/";
        address += std::to_string(i + 1);
        log += MailerSession("15-Sep-1998", hour + ":00:00", address, sysops[i], hour + ":00:30");
    }
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", log));
}

QStringList ShownSysops(const SessionListView& view) { return TextsOfColumn(&view, SysopColumn); }

}  // namespace

class DesktopListSortTest final : public QObject {
    Q_OBJECT

private slots:
    void headerClicksSortReverseAndGiveBackTheTimeOrder();
    void rightClickAndMenuKeysOpenTheRowMenuOnce();
};

void DesktopListSortTest::headerClicksSortReverseAndGiveBackTheTimeOrder() {
    BrowseFixture fixture;
    TestOperator op;
    SixSessions(fixture);
    QList<QStringList> seen;
    QStringList timeOrder;
    QList<std::optional<ColumnSort>> sorts;
    OnMainWindow([&](QWidget* main) {
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        auto* view = main->findChild<SessionListView*>();
        timeOrder = ShownSysops(*view);
        QHeaderView* header = view->horizontalHeader();
        const QPoint sysop = header->viewport()->mapToGlobal(QPoint(
            header->sectionViewportPosition(SysopColumn) + header->sectionSize(SysopColumn) / 2, header->height() / 2));
        for (int click = 0; click < 3; ++click) {
            ClickAt(sysop, 1);
            QTest::qWait(400);
            seen << ShownSysops(*view);
            sorts << view->columnSort();
        }
    });
    QCOMPARE(timeOrder, (QStringList{"Petr", "anna", "Zoya", "Boris", "ivan", "Oleg"}));
    QCOMPARE(sorts,
             (QList<std::optional<ColumnSort>>{ColumnSort{SysopColumn, SortDirection::Ascending},
                                               ColumnSort{SysopColumn, SortDirection::Descending}, std::nullopt}));
    QCOMPARE(seen.value(0), (QStringList{"anna", "Boris", "ivan", "Oleg", "Petr", "Zoya"}));
    QCOMPARE(seen.value(1), (QStringList{"Zoya", "Petr", "Oleg", "ivan", "Boris", "anna"}));
    QCOMPARE(seen.value(2), timeOrder);
}

void DesktopListSortTest::rightClickAndMenuKeysOpenTheRowMenuOnce() {
    BrowseFixture fixture;
    TestOperator op;
    SixSessions(fixture);
    int shown = 0;
    QList<int> currentWhenShown;
    QList<int> shownAfter;
    OnMainWindow([&](QWidget* main) {
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        auto* view = main->findChild<SessionListView*>();
        auto* menu = view->findChild<QMenu*>(QStringLiteral("RowMenu"));
        QVERIFY(menu);
        connect(menu, &QMenu::aboutToShow, [&] {
            ++shown;
            currentWhenShown << view->currentRowNumber();
            // Closed from the keyboard as a user would, once it is on the screen.
            QTimer::singleShot(300, [] { Xdotool({QStringLiteral("key"), QStringLiteral("Escape")}); });
        });
        view->setCurrentRowNumber(1);
        const QRect fourth = view->visualRect(view->model()->index(3, SysopColumn));
        ClickAt(view->viewport()->mapToGlobal(fourth.center()), 3);
        QTest::qWait(800);
        shownAfter << shown;
        for (const QString& key : {QStringLiteral("Menu"), QStringLiteral("shift+F10")}) {
            view->setCurrentRowNumber(2);
            Xdotool({QStringLiteral("key"), key});
            QTest::qWait(800);
            shownAfter << shown;
        }
    });
    QCOMPARE(shownAfter, (QList<int>{1, 2, 3}));
    QCOMPARE(currentWhenShown, (QList<int>{4, 2, 2}));
}

QTEST_MAIN(DesktopListSortTest)
#include "desktop_list_sort_test.moc"
