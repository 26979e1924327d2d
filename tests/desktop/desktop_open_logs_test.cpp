// SPDX-License-Identifier: GPL-3.0-or-later
// Opening logs and going from session to session on a desktop with a window manager (run by
// run_on_desktop.sh on Xvfb with openbox, xcb platform): keys typed through the X server open
// the logs chosen in the open-file dialog, the window manager's title names them and the main
// window has the keyboard again once they are loaded; the details window then goes from session
// to session of the list without moving on the screen.

#include <QApplication>
#include <QRegularExpression>
#include <QtTest>
#include <optional>

#include "../common/modal_window.h"
#include "browse/ui/browse_state.h"
#include "browse/ui/session_list_view.h"
#include "browse/ui/session_list_window.h"
#include "common/test_operator.h"
#include "config/recent_logs.h"
#include "config/ui/open_file_dialog.h"
#include "tests/browse/browse_fixture.h"
#include "tests/desktop/x_tools.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

// Keys sent through the X server to the window that has the keyboard.
void Keys(const QString& keys) { Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys}); }

// The title the window manager shows for the window.
QString ManagedTitle(const QWidget& window) {
    const QString name = WindowProperty(window, QStringLiteral("_NET_WM_NAME"));
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("= \"(.*)\"")).match(name);
    return match.hasMatch() ? match.captured(1) : QString();
}

// A log of `count` sessions on the 15th of September 1998, at 10:00, 11:00 and so on.
std::string Sessions(int count) {
    std::string log = LogStart("15-Sep-1998");
    for (int i = 0; i < count; ++i) {
        const std::string hour = std::to_string(10 + i);
        log +=
            MailerSession("15-Sep-1998", hour + ":00:00", "2:5020/" + std::to_string(i + 1), "Sysop", hour + ":00:30");
    }
    return log;
}

}  // namespace

class DesktopOpenLogsTest : public QObject {
    Q_OBJECT

private slots:
    void openedLogsThenSessionToSessionInTheDetails() {
        BrowseFixture fixture;
        TestOperator op;
        SetTodayOverride(DayFromCivil(1998, 9, 15));
        BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", Sessions(1)));
        const std::string opened = fixture.writeFile("OPENED.LOG", Sessions(3));
        SetOpenFilesProcedure(
            [&](QWidget*, const OpenFileRequest&) { return QStringList{QString::fromStdString(opened)}; });

        OnMainWindow([&](QWidget* main) {
            main->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(main));
            auto* view = ListOf(main);
            QVERIFY(view);
            Keys(QStringLiteral("ctrl+o"));
            QTRY_COMPARE(view->model()->rowCount(), 3);
            QTRY_COMPARE(ManagedTitle(*main), QStringLiteral("Mibrox v1.0 - OPENED.LOG"));
            // The progress windows have come and gone: the keys reach the list again.
            QTRY_COMPARE(QApplication::activeWindow(), main);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(view));
            Keys(QStringLiteral("ctrl+Home"));
            QTRY_COMPARE(view->currentRowNumber(), 1);

            const int beepsBefore = op.beeps;
            std::optional<QPoint> first, last;
            QStringList titles;
            OnModalWindow details([&](QWidget& window) {
                QVERIFY(QTest::qWaitForWindowActive(&window));
                first = SettledPosition(window);
                for (int i = 0; i < 3; ++i) {
                    Keys(QStringLiteral("ctrl+Next"));
                    QTest::qWait(100);
                    titles << window.windowTitle();
                }
                last = SettledPosition(window);
                Keys(QStringLiteral("Escape"));
                QTRY_VERIFY(!window.isVisible());
            });
            QTest::keyClick(view, Qt::Key_Return);  // the window's own loop runs the visit
            QVERIFY(details.ran());
            QVERIFY(first.has_value());
            QCOMPARE(last, first);
            QCOMPARE(SelectedRow, 3);
            QCOMPARE(view->currentRowNumber(), 3);
            QCOMPARE(op.beeps - beepsBefore, 1);  // past the last session
            const QString title = QStringLiteral("OPENED.LOG (") + QString::fromStdString(opened) + ")";
            QCOMPARE(titles, (QStringList{title, title, title}));
        });
        SetOpenFilesProcedure(nullptr);
        QCOMPARE(ReadRecentLogs(), std::vector<std::string>{opened});
        QVERIFY(op.boxes.empty());
    }
};

QTEST_MAIN(DesktopOpenLogsTest)
#include "desktop_open_logs_test.moc"
