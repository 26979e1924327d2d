// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/open_logs.h"

#include <QAction>
#include <QDropEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

#include "browse/ui/session_list_view.h"
#include "browse/ui/session_list_window.h"
#include "browse/ui/session_table_model.h"
#include "common/test_operator.h"
#include "config/recent_logs.h"
#include "config/settings.h"
#include "config/startup.h"
#include "config/ui/open_file_dialog.h"
#include "tests/browse/browse_fixture.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

// A log of one session on the 14th of September 1998 at `time`.
std::string OneSession(const std::string& time) {
    return LogStart("14-Sep-1998") + MailerSession("14-Sep-1998", time, "2:5020/1", "Ivan", time);
}

// "line time" of every row of the main list.
QStringList Rows(QWidget* window) {
    QStringList rows;
    const QAbstractItemModel* model = ListOf(window)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, SessionTableModel::LineColumn).data().toString() + ' ' +
                    model->index(row, SessionTableModel::TimeColumn).data().toString();
    return rows;
}

// The open-file dialog answered by the test: the files it chooses, and the request it saw.
struct DialogAnswer {
    QStringList files;
    int asked = 0;
    OpenFileRequest request;
    DialogAnswer() {
        SetOpenFilesProcedure([this](QWidget*, const OpenFileRequest& seen) {
            ++asked;
            request = seen;
            return files;
        });
    }
    ~DialogAnswer() { SetOpenFilesProcedure(nullptr); }
};

}  // namespace

class OpenLogsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { SetTodayOverride(DayFromCivil(1998, 9, 14)); }

    // Ctrl+O shows the chosen logs instead of the configured lines, as the command line does:
    // an unopenable one is told in one box and left out, the list opens on its first session of
    // today, the title names the logs shown, and they become the newest recent logs in the order
    // chosen.
    void chosenLogsReplaceTheConfiguredLines() {
        BrowseFixture fixture;
        TestOperator op;
        BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", OneSession("12:00:00")));
        const std::string second = fixture.writeFile("SECOND.LOG", OneSession("11:00:00"));
        const std::string first = fixture.writeFile("FIRST.LOG", OneSession("10:00:00"));
        const std::string missing = fixture.path("GONE.LOG");
        DialogAnswer dialog;
        dialog.files = {QString::fromStdString(second), QString::fromStdString(missing), QString::fromStdString(first)};

        OnMainWindow([&](QWidget* window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Mibrox v1.0"));
            QCOMPARE(Rows(window), QStringList{"Line 1 12:00:00"});
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::keyClick(ListOf(window), Qt::Key_O, Qt::ControlModifier);
            QCOMPARE(dialog.asked, 1);
            QCOMPARE(Rows(window), (QStringList{"FIRST.LOG 10:00:00", "SECOND.LOG 11:00:00"}));
            QCOMPARE(window->windowTitle(), QStringLiteral("Mibrox v1.0 - SECOND.LOG, FIRST.LOG"));
            // As at start: the first session of today, not the one nearest the session current before.
            QCOMPARE(ListOf(window)->currentRowNumber(), 1);
        });
        QCOMPARE(op.boxes.size(), std::size_t{1});
        QCOMPARE(op.boxes[0].caption, std::string("Error !!!"));
        QVERIFY(op.boxes[0].text.find(missing) != std::string::npos);
        QVERIFY(op.boxes[0].text.find(first) == std::string::npos);
        QCOMPARE(ReadRecentLogs(), (std::vector<std::string>{second, first}));
        QVERIFY(LinesFromCommandLine);
    }

    // A cancelled dialog, and logs none of which opens, leave the lists, the title and the
    // recent logs as they were.
    void nothingOpenedKeepsTheListsAsTheyWere_data() {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("dialog cancelled") << true;
        QTest::newRow("no log opens") << false;
    }
    void nothingOpenedKeepsTheListsAsTheyWere() {
        QFETCH(bool, cancelled);
        BrowseFixture fixture;
        TestOperator op;
        BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", OneSession("09:00:00")));
        DialogAnswer dialog;
        if (!cancelled) dialog.files = {QString::fromStdString(fixture.path("GONE.LOG"))};
        OnMainWindow([&](QWidget* window) {
            Action(window, "OpenLogsAction")->trigger();
            QCOMPARE(Rows(window), QStringList{"Line 1 09:00:00"});
            QCOMPARE(window->windowTitle(), QStringLiteral("Mibrox v1.0"));
        });
        QCOMPARE(op.boxes.size(), std::size_t(cancelled ? 0 : 1));
        QVERIFY(ReadRecentLogs().empty());
        QVERIFY(!LinesFromCommandLine);
        QCOMPARE(LineQueue.count(), std::size_t{1});
    }

    // The recent logs stand under "Открыть логи…" newest first; one chosen there opens as the
    // dialog's do and moves to the front, the list kept to eight without repeats.
    void recentLogsOpenFromTheirMenu() {
        BrowseFixture fixture;
        TestOperator op;
        BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", OneSession("09:00:00")));
        std::vector<std::string> recent;
        for (int i = 1; i <= 8; ++i)
            recent.push_back(
                fixture.writeFile("R" + std::to_string(i) + ".LOG", OneSession("1" + std::to_string(i) + ":00:00")));
        RememberOpenedLogs(recent);
        const std::string fresh = fixture.writeFile("NEW.LOG", OneSession("20:00:00"));
        RememberOpenedLogs({fresh});  // R8 falls off

        QStringList items;
        OnMainWindow([&](QWidget* window) {
            auto* menu = window->findChild<QMenu*>(QStringLiteral("RecentLogsMenu"));
            QVERIFY(menu);
            emit window->findChild<QMenu*>(QStringLiteral("ListMenu"))->aboutToShow();
            for (QAction* item : menu->actions()) items << item->text();
            Action(window, "RecentLogAction3")->trigger();  // R2
            QCOMPARE(Rows(window), QStringList{"R2.LOG 12:00:00"});
            QCOMPARE(window->windowTitle(), QStringLiteral("Mibrox v1.0 - R2.LOG"));
        });
        QStringList expected = {"&1 " + QString::fromStdString(fresh)};
        for (int i = 0; i < 7; ++i) expected << QStringLiteral("&%1 ").arg(i + 2) + QString::fromStdString(recent[i]);
        QCOMPARE(items, expected);
        const std::vector<std::string> after = {recent[1], fresh,     recent[0], recent[2],
                                                recent[3], recent[4], recent[5], recent[6]};
        QCOMPARE(ReadRecentLogs(), after);
    }

    // Local files dropped onto the main window open as the dialog's do; folders and other URLs
    // are passed over, and a drop of none of them is refused.
    void droppedFilesOpen() {
        BrowseFixture fixture;
        TestOperator op;
        BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", OneSession("09:00:00")));
        const std::string dropped = fixture.writeFile("DROPPED.LOG", OneSession("10:00:00"));
        OnMainWindow([&](QWidget* window) {
            QMimeData none;
            none.setUrls({QUrl(QStringLiteral("https://example.org/LINE1.LOG")),
                          QUrl::fromLocalFile(QString::fromStdString(fixture.path("")))});
            QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &none, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window, &refused);
            QVERIFY(!refused.isAccepted());

            QMimeData files;
            files.setUrls({QUrl(QStringLiteral("https://example.org/LINE1.LOG")),
                           QUrl::fromLocalFile(QString::fromStdString(dropped))});
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window, &drop);
            QVERIFY(drop.isAccepted());
            QTRY_COMPARE(Rows(window), QStringList{"DROPPED.LOG 10:00:00"});
            QCOMPARE(window->windowTitle(), QStringLiteral("Mibrox v1.0 - DROPPED.LOG"));
        });
        QCOMPARE(ReadRecentLogs(), std::vector<std::string>{dropped});
        QVERIFY(op.boxes.empty());
    }

    // "Вернуть настроенные линии" is there while log files are shown and brings back the
    // configured lines; with none configured it says so and the logs stay.
    void backToTheConfiguredLines_data() {
        QTest::addColumn<bool>("configured");
        QTest::newRow("lines configured") << true;
        QTest::newRow("no line configured") << false;
    }
    void backToTheConfiguredLines() {
        QFETCH(bool, configured);
        BrowseFixture fixture;
        TestOperator op;
        const std::string line = fixture.writeFile("LINE1.LOG", OneSession("09:00:00"));
        if (configured) {
            WriteSetting("Number of lines", "DialUp", "1");
            WriteSetting("Line001", "Name", "Line 1");
            WriteSetting("Line001", "Log", line);
        }
        LoadCommandLineLines({fixture.writeFile("OTHER.LOG", OneSession("10:00:00"))});
        OnMainWindow([&](QWidget* window) {
            QAction* back = Action(window, "ConfiguredLinesAction");
            emit window->findChild<QMenu*>(QStringLiteral("ListMenu"))->aboutToShow();
            QVERIFY(back->isVisible());
            back->trigger();
            const QString shown = configured ? QStringLiteral("Line 1 09:00:00") : QStringLiteral("OTHER.LOG 10:00:00");
            QCOMPARE(Rows(window), QStringList{shown});
            QCOMPARE(window->windowTitle() == QStringLiteral("Mibrox v1.0"), configured);
            emit window->findChild<QMenu*>(QStringLiteral("ListMenu"))->aboutToShow();
            QCOMPARE(back->isVisible(), !configured);
        });
        QCOMPARE(LinesFromCommandLine, !configured);
        QCOMPARE(op.boxes.size(), std::size_t(configured ? 0 : 1));
        if (!configured) QCOMPARE(op.boxes[0].text, NoLinesText());
    }

    // The title names the first logs and counts the rest.
    void titleNamesTheLogsShown() {
        BrowseFixture fixture;
        std::vector<std::string> files;
        for (const char* name : {"A.LOG", "B.LOG", "C.LOG", "D.LOG", "E.LOG", "F.LOG"})
            files.push_back(fixture.path(name));
        LoadCommandLineLines(files);
        QCOMPARE(SessionListTitle(), QStringLiteral("Mibrox v1.0 - A.LOG, B.LOG, C.LOG, D.LOG, и ещё 2"));
        LinesFromCommandLine = false;
        QCOMPARE(SessionListTitle(), QStringLiteral("Mibrox v1.0"));
    }
};

QTEST_MAIN(OpenLogsTest)
#include "open_logs_test.moc"
