// SPDX-License-Identifier: GPL-3.0-or-later
// At a screen scale factor of 2 the windows keep their sizes in dialog units: the units are
// measured in logical pixels, so every window and column grows with the scale.

#include <QtTest>

#include "browse/ui/filter_dialog.h"
#include "browse/ui/session_list_view.h"
#include "browse/ui/session_list_window.h"
#include "browse/ui/session_table_model.h"
#include "common/test_operator.h"
#include "common/ui/dialog_units.h"
#include "tests/browse/browse_fixture.h"

using namespace mibrox;
using namespace mibrox::testing;

class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void windowsKeepTheirSizesInDialogUnits() {
        BrowseFixture fixture;
        TestOperator op;
        SetTodayOverride(DayFromCivil(1998, 9, 15));
        BrowseFixture::addLine(
            "Line 1",
            fixture.writeFile("LINE1.LOG", LogStart("15-Sep-1998") + MailerSession("15-Sep-1998", "09:00:00",
                                                                                   "2:5020/1", "Ivan", "09:01:00")));
        qreal ratio = 0;
        QSize mainUnits;
        int sysopColumnUnits = 0;
        QSize dialogUnits;
        QObject scope;
        WhenMainWindowOpen(scope, [&](QWidget* window) {
            ratio = window->devicePixelRatioF();
            const DialogUnits du(*window);
            mainUnits = du.fromPixels(window->size());
            auto* list = window->findChild<SessionListView*>(QStringLiteral("SessionList"));
            sysopColumnUnits = DialogUnits(*list).fromPixelsX(list->columnWidth(SessionTableModel::SysopColumn));
            WhenWindowOpen(scope, QStringLiteral("FilterDialog"), [&](QWidget* dialog) {
                dialogUnits = DialogUnits(*dialog).fromPixels(dialog->size());
                dialog->close();
            });
            AskFilterParameters();
            window->close();
        });
        ShowSessionList();
        QCOMPARE(ratio, 2.0);
        QCOMPARE(mainUnits, QSize(436, 247));
        QCOMPARE(sysopColumnUnits, 76);  // a column of free text keeps its laid-out width
        QCOMPARE(dialogUnits, QSize(185, 92));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");  // read when the application starts
    QApplication application(argc, argv);
    HighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "high_dpi_test.moc"
