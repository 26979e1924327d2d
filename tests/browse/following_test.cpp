// SPDX-License-Identifier: GPL-3.0-or-later
// Following the logs around the main list: the filtered list follows with it by its filter,
// looks go on while the other windows are open (and those showing changed sessions say so), a
// deleted log is told and keeps its sessions, sessions leave at midnight under a days limit, a
// large read (a replaced log, a big growth) is done under its progress window, a cancelled
// reading leaves a list that says it is partial, and a log missing at start is read once it
// appears.

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QtTest>
#include <cstdio>
#include <fstream>

#include "browse/ui/session_follower.h"
#include "browse/ui/session_list_view.h"
#include "browse/ui/session_list_window.h"
#include "common/test_operator.h"
#include "config/command_line.h"
#include "config/startup.h"
#include "core/pictures.h"
#include "tests/browse/browse_fixture.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

// The day the tests below make "today" through SetTodayOverride, so that their results do not
// depend on the real date.
const DayNumber k15Sep98 = DayFromCivil(1998, 9, 15);
const QString kOutOfDate = QStringLiteral("устарело");

// Takes the status bar's temporary message, which is an empty string once clearMessage has run.
// The window must have a status bar, as the pointer is used unchecked.
QString StatusOf(QWidget* window) { return window->findChild<QStatusBar*>()->currentMessage(); }
// Finds the label by its object name alone. Callers use the pointer at once, so renaming the label
// in the window would crash these tests rather than fail them.
QLabel* PartialZone(QWidget* window) { return window->findChild<QLabel*>(QStringLiteral("PartialListZone")); }
// The text of row `row` (1-based) in the column headed `header`.
QString Column(SessionListView* list, int row, const QString& header) {
    // Goes by the header's text, so the tests do not depend on the order of the columns. An
    // unknown header gives a text that names it, which then shows in the failed comparison.
    const QAbstractItemModel* model = list->model();
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == header)
            return model->index(row - 1, column).data().toString();
    return QStringLiteral("(no column %1)").arg(header);
}

// `count` sessions of one day, a minute apart from 10:00 on, with the sysop `sysop`.
std::string Sessions(const std::string& date, int count, const std::string& sysop = "Sysop") {
    std::string log = LogStart(date);
    for (int i = 0; i < count; ++i) {
        // The hour is (i / 60) % 10 added to 10, so session 75 is at 11:15 and session 599 at
        // 19:59. Session 600 starts again at 10:00, so in the large logs times repeat within the
        // day and do not identify a session.
        const std::string time = FormatTimeT4(ClockFromTime(10 + i / 60 % 10, i % 60, 0));
        // The node number wraps after 999, and the same time is passed for both time arguments.
        log += MailerSession(date, time, "2:5020/" + std::to_string(i % 1000), sysop, time);
    }
    return log;
}

// Line 1 with a log of five sessions of the 15th, today; the log's path.
std::string FiveSessionsLine(const BrowseFixture& fixture) {
    // Today is set before any window opens, so that the sessions count as today's from the first
    // reading.
    SetTodayOverride(k15Sep98);
    const std::string path = fixture.writeFile("LINE1.LOG", Sessions("15-Sep-1998", 5));
    BrowseFixture::addLine("Line 1", path);
    return path;
}

// The log of `path` replaced by another file holding `bytes` (a rotation).
void Replace(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
    // and the file closed before the rename.
    std::ofstream(path + ".new", std::ios::binary) << bytes;
    // Renaming over the old file leaves no moment without a log at this path, so a look meets a
    // replaced file and not a missing one. A failed check returns from this helper only; the
    // calling test goes on.
    QVERIFY(std::rename((path + ".new").c_str(), path.c_str()) == 0);
}

// Turns following on for the length of a test. Each test that needs it declares one before its
// main window opens. The destructor sets the flag to false, not to its former value, so these must
// not be nested; copying is barred because a copy's end would turn following off early.
class Following {
public:
    Following() { FollowFromCommandLine = true; }
    ~Following() { FollowFromCommandLine = false; }
    Following(const Following&) = delete;
    Following& operator=(const Following&) = delete;
};

}  // namespace

// Qt Test runs each private slot as a test of its own, and each builds its own fixture and log
// files. Most of the work happens in callbacks run while a window is open. A QVERIFY or QCOMPARE
// that fails there leaves only the callback, so several tests carry results out in local variables
// and check them after the windows have closed.
class FollowingTest : public QObject {
    Q_OBJECT

private slots:
    void filteredListFollowsWithTheMainListByItsFilter();
    void aFilteredListUnderAnotherKeepsItsOwnFilter();
    void looksGoOnUnderTheOtherWindowsWhichSayWhenTheyAreOutOfDate();
    void aDeletedLogIsToldAndItsSessionsStay();
    void sessionsOutOfTheDaysLimitGoAtMidnight();
    void aLargeReadIsDoneUnderItsProgressWindow();
    void aCancelledLoadSaysTheListIsPartial();
    void aConfiguredLogMissingAtStartIsToldOnceAndFollowed();
    void aCommandLineLogThatAppearsLaterIsReadAtReload();
};

void FollowingTest::filteredListFollowsWithTheMainListByItsFilter() {
    BrowseFixture fixture;
    TestOperator op;
    const Following following;
    SetTodayOverride(k15Sep98);
    const std::string first = fixture.writeFile("LINE1.LOG", Sessions("15-Sep-1998", 5, "First"));
    const std::string second = fixture.writeFile("LINE2.LOG", Sessions("15-Sep-1998", 3, "Second"));
    BrowseFixture::addLine("Line 1", first);
    BrowseFixture::addLine("Line 2", second);
    // These start with values that fail the checks below, so a filtered window that never opened
    // cannot pass the test.
    int rows = 0;
    QStringList sysops;
    bool checked = false;
    bool mainOff = false;
    QObject scope;
    // Set up before the action that opens the window is triggered, because that trigger returns
    // only after this callback has closed the window.
    WhenWindowOpen(scope, QStringLiteral("FilteredListWindow"), [&](QWidget* window) {
        auto* list = window->findChild<SessionListView*>(QStringLiteral("FilteredList"));
        checked = Action(window, "FollowAction") && Action(window, "FollowAction")->isChecked();
        // One session goes to each log, but only the first belongs to the filter: the filtered
        // list must grow from 5 to 6 while the main list grows from 8 to 10.
        AppendToFile(first, MailerSession("15-Sep-1998", "07:00:00", "2:5020/9", "First", "07:01:00"));
        AppendToFile(second, MailerSession("15-Sep-1998", "07:30:00", "2:5020/8", "Second", "07:31:00"));
        QVERIFY(MainFollower()->lookNow());
        rows = list->model()->rowCount();
        for (int row = 1; row <= rows; ++row) sysops << Column(list, row, QStringLiteral("Сисоп"));
        // Turned off here, following is off for the main list too.
        Action(window, "FollowAction")->trigger();
        // Read while the filtered window is still open, so it shows that the switch works at once
        // and not on closing.
        mainOff = !MainFollower()->active();
        window->close();
    });
    bool mainChecked = true;
    int mainRows = 0;
    OnMainWindow([&](QWidget* window) {
        ListOf(window)->setCurrentRowNumber(1);
        Action(window, "FilterLineAction")->trigger();
        // Runs after the filtered window has closed, so it sees the state that the callback above
        // left behind.
        mainChecked = Action(window, "FollowAction")->isChecked();
        mainRows = ListOf(window)->model()->rowCount();
    });
    QVERIFY(checked);
    QCOMPARE(rows, 6);  // Line 1's sessions, the new one among them; not Line 2's
    QCOMPARE(sysops.count(QStringLiteral("First")), 6);
    QVERIFY(mainOff);
    QVERIFY(!mainChecked);
    // 5 and 3 sessions read at start, and one appended to each log.
    QCOMPARE(mainRows, 10);
    QVERIFY(fixture.readIni().find("Follow=No") != std::string::npos);
}

void FollowingTest::aFilteredListUnderAnotherKeepsItsOwnFilter() {
    // The list of Line 1, the statistics over it, and over them the list of one node's address
    // (of both lines): each list follows by its own filter, before and after the top one closes.
    BrowseFixture fixture;
    TestOperator op;
    const Following following;
    SetTodayOverride(k15Sep98);
    const std::string first = fixture.writeFile(
        "LINE1.LOG", LogStart("15-Sep-1998") + MailerSession("15-Sep-1998", "08:00:00", "2:5020/1", "One", "08:01:00") +
                         MailerSession("15-Sep-1998", "09:00:00", "2:5020/2", "Two", "09:01:00"));
    const std::string second = fixture.writeFile(
        "LINE2.LOG", LogStart("15-Sep-1998") + MailerSession("15-Sep-1998", "10:00:00", "2:5020/1", "One", "10:01:00"));
    BrowseFixture::addLine("Line 1", first);
    BrowseFixture::addLine("Line 2", second);
    // -1 is no possible row count, so a callback that never ran is told apart from an empty list.
    int nodeRows = -1;
    int lineRowsUnder = -1;
    int lineRowsAfter = -1;
    QObject scope;
    WhenWindowOpen(scope, QStringLiteral("FilteredListWindow"), [&](QWidget* lineList) {
        auto* list = lineList->findChild<SessionListView*>(QStringLiteral("FilteredList"));
        QObject statisticsScope;
        WhenWindowOpen(statisticsScope, QStringLiteral("StatisticsWindow"), [&](QWidget* statistics) {
            QObject nodeScope;
            // Both lists have the same object name, and the outer one is still open at this point,
            // so it is passed as the last argument to keep it from being taken for the new one.
            WhenWindowOpen(
                nodeScope, QStringLiteral("FilteredListWindow"),
                [&](QWidget* nodeList) {
                    auto* nodes = nodeList->findChild<SessionListView*>(QStringLiteral("FilteredList"));
                    AppendToFile(first, MailerSession("15-Sep-1998", "11:00:00", "2:5020/1", "One", "11:01:00"));
                    QVERIFY(MainFollower()->lookNow());
                    nodeRows = nodes->model()->rowCount();
                    nodeList->close();
                },
                lineList);
            auto* table = statistics->findChild<QTableView*>(QStringLiteral("NodesTable"));
            // Selects the node by its address and not by a fixed row, so the order of the
            // statistics does not matter.
            for (int row = 0; row < table->model()->rowCount(); ++row)
                if (table->model()->index(row, 0).data().toString() == QStringLiteral("2:5020/1"))
                    table->setCurrentIndex(table->model()->index(row, 0));
            // Return opens the list of the selected node. The key click comes back once the
            // callback above has closed that list, and only then is the statistics window closed.
            QTest::keyClick(table, Qt::Key_Return);
            statistics->close();
        });
        Action(lineList, "StatisticsAction")->trigger();
        // Taken after the two upper windows have closed but before another look, so it shows what
        // the look made under them did to this list: 2 sessions and the one of 11:00.
        lineRowsUnder = list->model()->rowCount();
        // An address that the node's filter would refuse. If the top list's filter had stayed in
        // force, this session would be missing from the count taken next.
        AppendToFile(first, MailerSession("15-Sep-1998", "12:00:00", "2:5020/3", "Three", "12:01:00"));
        QVERIFY(MainFollower()->lookNow());
        lineRowsAfter = list->model()->rowCount();
        lineList->close();
    });
    OnMainWindow([&](QWidget* window) {
        ListOf(window)->setCurrentRowNumber(1);
        Action(window, "FilterLineAction")->trigger();
    });
    QCOMPARE(nodeRows, 3);       // 2:5020/1 on both lines, the new one among them
    QCOMPARE(lineRowsUnder, 3);  // Line 1, with the session appended meanwhile
    QCOMPARE(lineRowsAfter, 4);  // Line 1 with both new sessions, not the node's list
}

void FollowingTest::looksGoOnUnderTheOtherWindowsWhichSayWhenTheyAreOutOfDate() {
    BrowseFixture fixture;
    TestOperator op;
    const Following following;
    SetTodayOverride(k15Sep98);
    const std::string log = Sessions("15-Sep-1998", 5);
    const std::string path = fixture.writeFile("LINE1.LOG", log);
    BrowseFixture::addLine("Line 1", path);
    struct Seen {
        bool looked = false;
        int mainRows = 0;
        QString title;
    };
    // Row 1's details while a session is appended (row 1 stays as it was); row 5's details
    // while the log is written over in place, taking that session's "+"; the statistics.
    Seen unchanged;
    Seen edited;
    Seen statistics;
    // Builds the callback for one window: make the change, look, note the results, close. `change`
    // is captured by copy because the caller's argument is a temporary that is gone when the
    // window opens; `seen` is captured by reference so that the results reach the test.
    const auto watch = [&](Seen& seen, const std::function<void()>& change) {
        return [&seen, change](QWidget* window) {
            change();
            seen.looked = MainFollower()->lookNow();
            // Counted in the shared queue, since the window at hand is not the main list.
            seen.mainRows = static_cast<int>(SessionQueue.count());
            seen.title = window->windowTitle();
            window->close();
        };
    };
    OnMainWindow([&](QWidget* window) {
        SessionListView* list = ListOf(window);
        QObject scope;
        WhenWindowOpen(scope, QStringLiteral("DetailsWindow"), watch(unchanged, [&] {
                           AppendToFile(path, MailerSession("15-Sep-1998", "12:00:00", "2:5020/7", "New", "12:01:00"));
                       }));
        list->setCurrentRowNumber(1);
        Action(window, "DetailsAction")->trigger();

        QObject scope2;
        WhenWindowOpen(scope2, QStringLiteral("DetailsWindow"), watch(edited, [&] {
                           // Starts from the text of the first five sessions, without the one
                           // appended meanwhile. Its last "completed" is therefore in session
                           // five, and becomes "comXleted" at an unchanged length.
                           std::string bytes = log;
                           bytes[bytes.rfind("completed") + 3] = 'X';
                           // Opening for both reading and writing does not truncate the file. The
                           // session appended before stays behind the rewritten part, and the log
                           // keeps its size, so the change cannot be seen from the length alone.
                           std::fstream(path, std::ios::binary | std::ios::in | std::ios::out)
                               .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                       }));
        list->setCurrentRowNumber(5);
        Action(window, "DetailsAction")->trigger();
        QCOMPARE(Column(list, 5, QStringLiteral("Статус")), QString());  // the list itself shows the edit

        QObject scope3;
        WhenWindowOpen(scope3, QStringLiteral("StatisticsWindow"), watch(statistics, [&] {
                           AppendToFile(path, MailerSession("15-Sep-1998", "13:00:00", "2:5020/7", "New", "13:01:00"));
                       }));
        Action(window, "StatisticsAction")->trigger();
    });
    QVERIFY(unchanged.looked);
    QCOMPARE(unchanged.mainRows, 6);
    QVERIFY(!unchanged.title.contains(kOutOfDate));
    QVERIFY(edited.looked);
    QVERIFY(edited.title.contains(kOutOfDate));
    QVERIFY(statistics.looked);
    // 5 at start, one appended under the first details window and one under the statistics; the
    // edit in place adds none.
    QCOMPARE(statistics.mainRows, 7);
    QVERIFY(statistics.title.contains(kOutOfDate));
}

void FollowingTest::aDeletedLogIsToldAndItsSessionsStay() {
    BrowseFixture fixture;
    TestOperator op;
    const Following following;
    const std::string path = FiveSessionsLine(fixture);
    OnMainWindow([&](QWidget* window) {
        SessionListView* list = ListOf(window);
        QVERIFY(std::remove(path.c_str()) == 0);
        // The look returns false although it puts a message in the status bar: the result tells of
        // changed sessions, and none have changed.
        QVERIFY(!MainFollower()->lookNow());
        QCOMPARE(StatusOf(window), GoneLogText(1));
        QVERIFY(StatusOf(window).contains(QString::fromStdString(path)));
        QVERIFY(StatusOf(window).contains(QStringLiteral("Line 1")));
        QCOMPARE(list->model()->rowCount(), 5);
        // Told once: the next look says nothing more.
        window->findChild<QStatusBar*>()->clearMessage();
        QVERIFY(!MainFollower()->lookNow());
        QCOMPARE(StatusOf(window), QString());
        // Back as a new file, it is read whole.
        fixture.writeFile("LINE1.LOG", Sessions("15-Sep-1998", 2, "Back"));
        QVERIFY(MainFollower()->lookNow());
        // The two new sessions take the place of the five kept ones and are not added to them.
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(Column(list, 1, QStringLiteral("Сисоп")), QStringLiteral("Back"));
    });
    // The loss is told in the status bar only, never in a message box that would stop the
    // operator.
    QVERIFY(op.boxes.empty());
}

void FollowingTest::sessionsOutOfTheDaysLimitGoAtMidnight() {
    BrowseFixture fixture;
    TestOperator op;
    const Following following;
    SetTodayOverride(k15Sep98);
    ViewDays = 2;  // the 14th and the 15th
    const std::string path = fixture.writeFile(
        "LINE1.LOG", Sessions("13-Sep-1998", 1) + Sessions("14-Sep-1998", 2) + Sessions("15-Sep-1998", 3));
    BrowseFixture::addLine("Line 1", path);
    OnMainWindow([&](QWidget* window) {
        SessionListView* list = ListOf(window);
        // 2 of the 14th and 3 of the 15th; the one of the 13th is left out already when the log is
        // read.
        QCOMPARE(list->model()->rowCount(), 5);
        // Shows that nothing is pending, so the change found by the next look can come only from
        // the new date.
        QVERIFY(!MainFollower()->lookNow());
        // With today the 16th, two days reach back to the 15th, so the two sessions of the 14th
        // drop out though the file is untouched.
        SetTodayOverride(k15Sep98 + 1);
        QVERIFY(MainFollower()->lookNow());
        QCOMPARE(list->model()->rowCount(), 3);
        for (int row = 1; row <= 3; ++row)
            QCOMPARE(Column(list, row, QStringLiteral("Дата")).trimmed(),
                     QString::fromStdString(FormatDateD7(k15Sep98)).trimmed());
    });
    // The limit is a global, so it is put back to the value that leaves the other tests without
    // one.
    ViewDays = 0;
}

void FollowingTest::aLargeReadIsDoneUnderItsProgressWindow() {
    BrowseFixture fixture;
    TestOperator op;
    const Following following;
    const std::string path = FiveSessionsLine(fixture);
    constexpr int kLarge = 8000;  // well over a megabyte
    const std::string large = Sessions("15-Sep-1998", kLarge, "Large");
    // Checks the premise of the test: 8000 sessions exceed 1048576 bytes only if each takes more
    // than 131 on average. A shorter session text would fail here and not as a puzzling count of
    // windows.
    QVERIFY(large.size() > (std::size_t{1} << 20));
    OnMainWindow([&](QWidget* window) {
        SessionListView* list = ListOf(window);
        // Read to its end under the window.
        int windows = 0;
        {
            // The inner block ends the watch with its scope, so that each part below counts or
            // cancels by its own callback.
            QObject scope;
            WhenWindowOpen(scope, QStringLiteral("ProgressWindow"), [&](QWidget*) { ++windows; });
            Replace(path, large);
            QVERIFY(MainFollower()->lookNow());
        }
        QCOMPARE(windows, 1);
        QCOMPARE(list->model()->rowCount(), kLarge);
        QVERIFY(PartialZone(window)->isHidden());
        // Grown by as much at once, it is read under the window too; a small growth is not.
        {
            QObject scope;
            WhenWindowOpen(scope, QStringLiteral("ProgressWindow"), [&](QWidget*) { ++windows; });
            // The start lines are cut off the generated text, so the file grows by sessions alone,
            // as a log that is still being written would.
            AppendToFile(path, Sessions("16-Sep-1998", kLarge, "Grown").substr(LogStart("16-Sep-1998").size()));
            QVERIFY(MainFollower()->lookNow());
            QCOMPARE(windows, 2);
            AppendToFile(path, MailerSession("17-Sep-1998", "10:00:00", "2:5020/1", "Small", "10:01:00"));
            QVERIFY(MainFollower()->lookNow());
            // Still 2: the session just appended was read without a window.
            QCOMPARE(windows, 2);
        }
        QCOMPARE(list->model()->rowCount(), 2 * kLarge + 1);
        // Cancelled: the list says it is partial, and the line is not followed until F5.
        {
            QObject scope;
            WhenWindowOpen(scope, QStringLiteral("ProgressWindow"),
                           [](QWidget* progress) { progress->findChild<QPushButton*>()->click(); });
            // Twice as many sessions as the first large log, under a sysop of its own; the click
            // on the window's button stops this reading before its end.
            Replace(path, Sessions("15-Sep-1998", kLarge * 2, "Larger"));
            // True even though the reading was cancelled, because the sessions in the list have
            // changed.
            QVERIFY(MainFollower()->lookNow());
        }
        QVERIFY(list->model()->rowCount() < 2 * kLarge);
        QVERIFY(!PartialZone(window)->isHidden());
        QVERIFY(PartialZone(window)->text().contains(QStringLiteral("Line 1")));
        // The block above has ended and its cancelling callback with it, so the reload can read
        // the whole log.
        Action(window, "ReloadAction")->trigger();
        QCOMPARE(list->model()->rowCount(), 2 * kLarge);
        QVERIFY(PartialZone(window)->isHidden());
    });
}

void FollowingTest::aCancelledLoadSaysTheListIsPartial() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k15Sep98);
    constexpr int kMany = 20000;
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", Sessions("15-Sep-1998", 3)));
    BrowseFixture::addLine("Line 2", fixture.writeFile("LINE2.LOG", Sessions("15-Sep-1998", kMany)));
    BrowseFixture::addLine("Line 3", fixture.writeFile("LINE3.LOG", Sessions("15-Sep-1998", 3)));
    // The first progress window that shows Line 2 is cancelled.
    QObject scope;
    auto* cancelLine2 = new QTimer(&scope);
    cancelLine2->setInterval(1);
    QObject::connect(cancelLine2, &QTimer::timeout, [cancelLine2] {
        QWidget* progress = FindWindow(QStringLiteral("ProgressWindow"));
        // No progress window yet, or none any more: try again at the next tick.
        if (!progress) return;
        for (QLabel* label : progress->findChildren<QLabel*>()) {
            if (!label->text().endsWith(QStringLiteral("Line 2"))) continue;
            // Stopped before the click, so the reading is cancelled once only and the later reload
            // runs to its end.
            cancelLine2->stop();
            progress->findChild<QPushButton*>()->click();
        }
    });
    cancelLine2->start();
    QString partial;
    bool hiddenAfterReload = false;
    int rows = 0;
    OnMainWindow([&](QWidget* window) {
        rows = ListOf(window)->model()->rowCount();
        partial = PartialZone(window)->isHidden() ? QString() : PartialZone(window)->text();
        Action(window, "ReloadAction")->trigger();
        hiddenAfterReload = PartialZone(window)->isHidden();
    });
    // Fewer than all 20006 sessions, which proves that the cancelling took effect.
    QVERIFY(rows < kMany + 6);
    QVERIFY(rows >= 6);  // the other lines were read whole
    QVERIFY(partial.contains(QStringLiteral("Line 2")));
    QVERIFY(!partial.contains(QStringLiteral("Line 1")));
    QVERIFY(!partial.contains(QStringLiteral("Line 3")));
    QVERIFY(hiddenAfterReload);
}

void FollowingTest::aConfiguredLogMissingAtStartIsToldOnceAndFollowed() {
    BrowseFixture fixture;
    TestOperator op;
    const Following following;
    SetTodayOverride(k15Sep98);
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", Sessions("15-Sep-1998", 3)));
    // Only the path is made here; the file itself does not exist until it is written inside the
    // window.
    const std::string later = fixture.path("LINE2.LOG");
    BrowseFixture::addLine("Line 2", later);
    std::size_t boxesAtStart = 0;
    OnMainWindow([&](QWidget* window) {
        SessionListView* list = ListOf(window);
        // Noted before anything else happens in the window, to tell the box shown at start from
        // later ones.
        boxesAtStart = op.boxes.size();
        QCOMPARE(list->model()->rowCount(), 3);
        fixture.writeFile("LINE2.LOG", Sessions("15-Sep-1998", 2, "Later"));
        QVERIFY(MainFollower()->lookNow());
        QCOMPARE(list->model()->rowCount(), 5);
        // Gone again, a reload passes it by without telling it once more.
        QVERIFY(std::remove(later.c_str()) == 0);
        Action(window, "ReloadAction")->trigger();
        QCOMPARE(list->model()->rowCount(), 3);
    });
    QCOMPARE(boxesAtStart, std::size_t{1});
    QCOMPARE(op.boxes.size(), std::size_t{1});
    // Compares the beginning of the text only; more may follow the line's name.
    QVERIFY(op.boxes[0].text.find("File Not Found : " + later + " (Line 2)") == 0);
    QCOMPARE(op.boxes[0].buttons, std::vector<std::string>{"OK"});
}

void FollowingTest::aCommandLineLogThatAppearsLaterIsReadAtReload() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k15Sep98);
    const std::string first = fixture.writeFile("LINE1.LOG", Sessions("15-Sep-1998", 3));
    const std::string later = fixture.path("LATER.LOG");
    int rowsAtStart = 0;
    int rowsAfterReload = 0;
    QString lineName;
    // StartUp calls this procedure to show the list, so the test's steps run inside it and the
    // results are there once StartUp returns.
    SetSessionListProcedure([&] {
        OnMainWindow([&](QWidget* window) {
            SessionListView* list = ListOf(window);
            rowsAtStart = list->model()->rowCount();
            fixture.writeFile("LATER.LOG", Sessions("15-Sep-1998", 2, "Later"));
            Action(window, "ReloadAction")->trigger();
            rowsAfterReload = list->model()->rowCount();
            lineName = Column(list, 1, QStringLiteral("Линия"));
        });
    });
    // The missing log is given first, so after the reload its sessions must stand before those of
    // the other log; the line name read from row 1 shows this.
    StartUp(ParseProgramOptions({later, first}));
    // The procedure refers to local variables of this test, so it must not outlive them.
    SetSessionListProcedure(nullptr);
    QCOMPARE(rowsAtStart, 3);
    QCOMPARE(rowsAfterReload, 5);
    QCOMPARE(lineName, QStringLiteral("LATER.LOG"));
    QCOMPARE(op.boxes.size(), std::size_t{1});  // told at start only
}

// Supplies main() with the application object that the windows need. The moc output is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(FollowingTest)
#include "following_test.moc"
