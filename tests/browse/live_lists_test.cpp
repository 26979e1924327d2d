// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the lists' "&Список" menu on real windows: reload keeps the current row,
// following adds the sessions the mailer appends, the find bar finds texts in three code pages,
// going to a date, saving the list as the export writes it, and logs named on the command line.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QtTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/export_sessions.h"
#include "app/session_rows_file.h"
#include "browse/line_loading.h"
#include "browse/ui/find_bar.h"
#include "browse/ui/list_save.h"
#include "browse/ui/session_follower.h"
#include "browse/ui/session_list_view.h"
#include "browse/ui/session_list_window.h"
#include "common/test_operator.h"
#include "config/command_line.h"
#include "config/line_settings.h"
#include "config/startup.h"
#include "config/ui/save_file_dialog.h"
#include "tests/browse/browse_fixture.h"
#include "tests/support/stream_text.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

// Opens the main session list over logs, either written into a temporary fixture or kept as test
// data, and drives it by triggering menu actions by object name inside the callback given to
// OnMainWindow. The date taken as today, the line queue, the follow flag and the replaceable
// dialog and list procedures are shared by the whole process, so a test sets them before its
// window opens, and a replaced procedure is put back afterwards. A failed QVERIFY or QCOMPARE
// leaves just the function or lambda it stands in. Results from nested windows are therefore
// copied to locals, the window is closed, and the locals are compared at the end.
const DayNumber k15Sep98 = DayFromCivil(1998, 9, 15);
const std::string kCodePagesLog = std::string(MIBROX_TEST_DATA) + "/codepages/THREE.LOG";

// Finds the action by its object name, not its text, so the Russian captions may change freely. A
// missing action records a failure and returns from this helper alone; the caller runs on.
// trigger() calls the connected slots directly, so what a command does synchronously is done when
// this returns.
void Trigger(QWidget* window, const char* action) {
    QAction* item = window->findChild<QAction*>(QString::fromLatin1(action));
    QVERIFY(item);
    item->trigger();
}

// Rows are counted from 1 here, as currentRowNumber() counts them, while the model counts from 0:
// row 5 is model row 4. The column numbers 7 and 2 must follow the model's column order.
QString Sysop(SessionListView* list, int row) { return list->model()->index(row - 1, 7).data().toString(); }
QString Time(SessionListView* list, int row) { return list->model()->index(row - 1, 2).data().toString(); }

// Binary mode keeps the line ends as they are, so two files compare byte for byte. A file that
// cannot be opened gives an empty string, the same as an empty file.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives rows 1 to 5 at 08:00, 09:00, 10:00, 11:00 and 12:00; the tests below rely on these
// positions. Each sysop is named after the start time, for example "Sysop 08:00:00", so a session
// can be told by its text.
std::string FiveSessions() {
    std::string log = LogStart("15-Sep-1998");
    // The start time serves as the end time too, so the sessions do not overlap and their order is
    // plain.
    for (const char* time : {"08:00:00", "09:00:00", "10:00:00", "11:00:00", "12:00:00"})
        log += MailerSession("15-Sep-1998", time, "2:5020/1", std::string("Sysop ") + time, time);
    return log;
}

}  // namespace

// QtTest runs the private slots as tests in the order declared. A slot ending in _data is not a
// test itself: it fills the table whose rows the slot of the same name is run with, once for each
// row.
class LiveListsTest : public QObject {
    Q_OBJECT

private slots:
    void reloadKeepsTheCurrentSessionElseTheNearest();
    void reloadKeepsTheCurrentRowsPlaceOnTheScreen();
    void filteredListReloadsWithItsFilter();
    void detailsWindowFindsInTheLogLines();
    void followingAddsAppendedSessions();
    void findBarFindsTextsInThreeCodePages_data();
    void findBarFindsTextsInThreeCodePages();
    void goToDateMakesTheFirstSessionOfTheDayCurrent();
    void savedListIsWhatTheExportWrites_data();
    void savedListIsWhatTheExportWrites();
    void logsOnTheCommandLineAreTheLines();
    void unopenableLogsAreToldInOneBox();
};

// Covers both ways a reload can choose the current row: the same session found at its new place,
// and the nearest one when that session is gone. Both are told by session time, since the row
// number alone may point at another session afterwards.
void LiveListsTest::reloadKeepsTheCurrentSessionElseTheNearest() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k15Sep98);
    const std::string path = fixture.writeFile("LINE1.LOG", FiveSessions());
    BrowseFixture::addLine("Line 1", path);
    OnMainWindow([&](QWidget* window) {
        SessionListView* list = ListOf(window);
        list->setCurrentRowNumber(4);  // 11:00
        // A session appended with an earlier time sorts before it.
        AppendToFile(path, MailerSession("15-Sep-1998", "07:00:00", "2:5020/9", "Early", "07:00:00"));
        Trigger(window, "ReloadAction");
        QCOMPARE(list->model()->rowCount(), 6);
        // The 07:00 session takes row 1 and pushes 11:00 from row 4 to row 5.
        QCOMPARE(list->currentRowNumber(), 5);
        QCOMPARE(Time(list, 5), QStringLiteral("11:00:00"));
        QCOMPARE(static_cast<QMainWindow*>(window)->statusBar()->currentMessage(), QStringLiteral("Логи перечитаны"));

        // The current session is gone from the rewritten log: the nearest by time is current.
        list->setCurrentRowNumber(3);  // 09:00
        std::string log = FiveSessions();
        // The session is cut out by its opening line and the length of the same text built again,
        // so these arguments must match those in FiveSessions. If the opening line were not found,
        // erase would throw.
        log.erase(log.find("^ 15-Sep-1998 09:00:00"),
                  MailerSession("15-Sep-1998", "09:00:00", "2:5020/1", "Sysop 09:00:00", "09:00:00").size());
        // The rewritten log also lacks the 07:00 session, leaving 08:00, 09:20, 10:00, 11:00 and
        // 12:00. From 09:00 the nearest is 09:20, 20 minutes away against 60 for 08:00 and 10:00.
        // Keeping row number 3 would give 10:00 instead.
        fixture.writeFile("LINE1.LOG", log + MailerSession("15-Sep-1998", "09:20:00", "2:5020/9", "Near", "09:20:00"));
        Trigger(window, "ReloadAction");
        QCOMPARE(Time(list, list->currentRowNumber()), QStringLiteral("09:20:00"));
    });
}

// The current row must stay at the same height in the view, not merely stay current. The log is
// long enough to scroll, and the sessions added above the current row shift it by a known number.
void LiveListsTest::reloadKeepsTheCurrentRowsPlaceOnTheScreen() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k15Sep98);
    std::string log = LogStart("15-Sep-1998");
    for (int minute = 0; minute < 200; ++minute) {
        char clock[16];
        // Makes one session a minute from 10:00 to 13:19: minute 119 gives "11:59:00", which is
        // row 120, and minute 199 gives "13:19:00".
        std::snprintf(clock, sizeof clock, "1%d:%02d:00", minute / 60, minute % 60);
        const std::string time = clock;
        log += MailerSession("15-Sep-1998", time, "2:5020/1", "Sysop " + time, time);
    }
    const std::string path = fixture.writeFile("LINE1.LOG", log);
    BrowseFixture::addLine("Line 1", path);
    OnMainWindow([&](QWidget* window) {
        SessionListView* list = ListOf(window);
        list->setCurrentRowNumber(120);
        // Here and in rowAt the rows are the model's, from 0. The current row 120 is model row
        // 119, six rows below the top one, 113.
        list->scrollTo(list->model()->index(113, 0), QAbstractItemView::PositionAtTop);
        QCOMPARE(list->rowAt(0), 113);  // the current row is the seventh one shown
        // Two sessions sort before it.
        AppendToFile(path, MailerSession("15-Sep-1998", "09:00:00", "2:5020/9", "Early", "09:00:00") +
                               MailerSession("15-Sep-1998", "09:30:00", "2:5020/9", "Early", "09:30:00"));
        Trigger(window, "ReloadAction");
        QCOMPARE(list->currentRowNumber(), 122);
        // The current row is now model row 121, and six rows above it is 115. A view that kept its
        // old scroll position would still show 113 at the top.
        QCOMPARE(list->rowAt(0), 115);
    });
}

void LiveListsTest::filteredListReloadsWithItsFilter() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k15Sep98);
    const std::string path = fixture.writeFile("LINE1.LOG", FiveSessions());
    BrowseFixture::addLine("Line 1", path);
    BrowseFixture::addLine(
        "Line 2",
        fixture.writeFile("LINE2.LOG", LogStart("15-Sep-1998") +
                                           MailerSession("15-Sep-1998", "10:30:00", "2:5020/2", "Other", "10:31:00")));
    int rows = 0;
    QString current;
    int mainRows = 0;
    QObject scope;
    // Set up before the main window opens, because the window it waits for appears while the
    // filter action is being triggered further down.
    WhenWindowOpen(scope, QStringLiteral("FilteredListWindow"), [&](QWidget* window) {
        auto* list = window->findChild<SessionListView*>(QStringLiteral("FilteredList"));
        list->setCurrentRowNumber(2);  // 09:00
        AppendToFile(path, MailerSession("15-Sep-1998", "07:00:00", "2:5020/9", "Early", "07:00:00"));
        Trigger(window, "ReloadAction");
        rows = list->model()->rowCount();
        current = Time(list, list->currentRowNumber());
        // Nothing is compared in this callback: a failed check would return before close() and
        // leave the window open.
        window->close();
    });
    OnMainWindow([&](QWidget* window) {
        ListOf(window)->setCurrentRowNumber(1);
        Trigger(window, "FilterLineAction");
        mainRows = ListOf(window)->model()->rowCount();
    });
    QCOMPARE(rows, 6);  // Line 1's sessions only, the new one among them
    QCOMPARE(current, QStringLiteral("09:00:00"));
    QCOMPARE(mainRows, 7);  // the main list was reloaded too
}

// Searches the log lines of a single session, first for a text they hold and then for one they do
// not.
void LiveListsTest::detailsWindowFindsInTheLogLines() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k15Sep98);
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", FiveSessions()));
    // No row has this number, so the test also fails if the details window never opened.
    int found = -1;
    QString status;
    QObject scope;
    WhenWindowOpen(scope, QStringLiteral("DetailsWindow"), [&](QWidget* window) {
        auto* lines = window->findChild<QTableView*>(QStringLiteral("LogLines"));
        Trigger(window, "FindAction");
        // Typed in small letters while the log has "SysOp :", so the match depends on letter case
        // being ignored.
        window->findChild<QLineEdit*>(QStringLiteral("FindText"))->setText(QStringLiteral("sysop :"));
        Trigger(window, "FindNextAction");
        // The search goes on after the action returns. The macro keeps events running until it
        // ends; reading the current row at once could give the old one.
        QTRY_VERIFY(!window->findChild<FindBar*>()->searching());
        found = lines->currentIndex().row();
        window->findChild<QLineEdit*>(QStringLiteral("FindText"))->setText(QStringLiteral("BinkP"));
        Trigger(window, "FindNextAction");
        QTRY_VERIFY(!window->findChild<FindBar*>()->searching());
        status = window->findChild<QLabel*>(QStringLiteral("FindStatus"))->text();
        window->close();
    });
    OnMainWindow([&](QWidget* window) {
        ListOf(window)->setCurrentRowNumber(1);
        Trigger(window, "DetailsAction");
    });
    QCOMPARE(found, 3);  // the fourth line of the session: ": ... SysOp : Sysop 08:00:00"
    QCOMPARE(status, QStringLiteral("не найдено"));
}

// Takes the follower through both of its rules for the current row: on the last row it moves on to
// the newest session, and on another row it stays with its session.
void LiveListsTest::followingAddsAppendedSessions() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k15Sep98);
    // Must be set before the main window is made, since the follower is expected to be active as
    // soon as the callback starts.
    FollowFromCommandLine = true;
    const std::string path = fixture.writeFile("LINE1.LOG", FiveSessions());
    BrowseFixture::addLine("Line 1", path);
    OnMainWindow([&](QWidget* window) {
        SessionListView* list = ListOf(window);
        auto* follower = window->findChild<SessionFollower*>();
        QVERIFY(follower && follower->active());
        QVERIFY(window->findChild<QAction*>(QStringLiteral("FollowAction"))->isChecked());
        // The last row is current: the newest session becomes current.
        list->setCurrentRowNumber(5);
        AppendToFile(path, MailerSession("15-Sep-1998", "13:00:00", "2:5020/7", "New one", "13:00:00"));
        // No reload is triggered here: the follower has to notice the longer file by itself,
        // within five seconds. The checks below call lookNow() instead and need no waiting.
        QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 6, 5000);
        QCOMPARE(list->currentRowNumber(), 6);
        QCOMPARE(Sysop(list, 6), QStringLiteral("New one"));
        // Another row is current: it stays, even with a session sorted before it; a session
        // cut off in the middle is taken once it is complete.
        list->setCurrentRowNumber(3);
        const std::string next = MailerSession("15-Sep-1998", "07:30:00", "2:5020/8", "Cut", "07:31:00");
        AppendToFile(path, next.substr(0, next.size() / 2));
        // Half a session must add no row and report nothing new; the bytes already looked at must
        // still count when the second half arrives.
        QVERIFY(!follower->lookNow());
        AppendToFile(path, next.substr(next.size() / 2));
        QVERIFY(follower->lookNow());
        QCOMPARE(list->model()->rowCount(), 7);
        // The 07:30 session becomes row 1, so 10:00 moves from row 3 to row 4. The time is
        // compared because the row number has to change.
        QCOMPARE(Time(list, list->currentRowNumber()), QStringLiteral("10:00:00"));
        QCOMPARE(Sysop(list, 1), QStringLiteral("Cut"));
        // Turned off, it is stored so.
        window->findChild<QAction*>(QStringLiteral("FollowAction"))->trigger();
        QVERIFY(!follower->active());
    });
    QVERIFY(fixture.readIni().find("Follow=No") != std::string::npos);
    // The flag outlives this test, and windows opened by later tests would otherwise be asked to
    // follow too.
    FollowFromCommandLine = false;
}

void LiveListsTest::findBarFindsTextsInThreeCodePages_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("found");  // the sysop of the row found; empty: none
    // The three sysops sent their names in CP866, KOI8-R and windows-1251.
    QTest::newRow("CP866, small letters") << QStringLiteral("волков") << true << QStringLiteral("Сергей Волков");
    QTest::newRow("KOI8-R, capitals") << QStringLiteral("СМИРНОВ") << true << QStringLiteral("Олег Смирнов");
    QTest::newRow("windows-1251, mixed") << QStringLiteral("кУзНеЦоВ") << true << QStringLiteral("Андрей Кузнецов");
    QTest::newRow("an address, backwards") << QStringLiteral("2:5020/52") << false << QStringLiteral("Сергей Волков");
    QTest::newRow("none") << QStringLiteral("Нет такого") << true << QString();
}

// The text is typed as Unicode whatever the code page of the bytes in the log, so a match shows
// that the names were decoded before being compared.
void LiveListsTest::findBarFindsTextsInThreeCodePages() {
    QFETCH(QString, text);
    QFETCH(bool, forward);
    QFETCH(QString, found);
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(DayFromCivil(2026, 12, 22));
    BrowseFixture::addLine("Line 1", kCodePagesLog);
    OnMainWindow([&](QWidget* window) {
        SessionListView* list = ListOf(window);
        QCOMPARE(list->model()->rowCount(), 3);
        // The backward search starts from row 2 so that there is a row before it to reach.
        list->setCurrentRowNumber(forward ? 1 : 2);
        Trigger(window, "FindAction");
        auto* bar = window->findChild<FindBar*>();
        QVERIFY(bar->isVisible());
        window->findChild<QLineEdit*>(QStringLiteral("FindText"))->setText(text);
        Trigger(window, forward ? "FindNextAction" : "FindPreviousAction");
        QTRY_VERIFY(!bar->searching());
        if (found.isEmpty()) {
            QCOMPARE(static_cast<QMainWindow*>(window)->statusBar()->currentMessage(), QStringLiteral("не найдено"));
            QCOMPARE(window->findChild<QLabel*>(QStringLiteral("FindStatus"))->text(), QStringLiteral("не найдено"));
        } else {
            QCOMPARE(Sysop(list, list->currentRowNumber()), found);
            // The row found must be selected as well as current, since the two are separate states
            // in a Qt view. The selection model counts rows from 0.
            QVERIFY(list->selectionModel()->isRowSelected(list->currentRowNumber() - 1, {}));
        }
        // Escape is sent to the text field, where the focus is while a user types, and has to
        // close the whole bar from there.
        QTest::keyClick(window->findChild<QLineEdit*>(QStringLiteral("FindText")), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
    });
}

// Row 1 is A and row 2 is B, both on the 14th; row 3 is C on the 16th. Each case starts from row
// 2, so a jump forward, a jump back and no jump give different rows.
void LiveListsTest::goToDateMakesTheFirstSessionOfTheDayCurrent() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(DayFromCivil(1998, 9, 20));
    // Sessions on the 14th and the 16th; none on the 15th.
    const std::string log = LogStart("14-Sep-1998") +
                            MailerSession("14-Sep-1998", "09:00:00", "2:5020/1", "A", "09:01:00") +
                            MailerSession("14-Sep-1998", "10:00:00", "2:5020/1", "B", "10:01:00") +
                            MailerSession("16-Sep-1998", "08:00:00", "2:5020/1", "C", "08:01:00");
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", log));
    struct Case {
        QString typed;
        int row;  // 0: the row stays
        QString message;
    };
    // The 15th has no session, so the first one after it, row 3, is taken. The 14th goes back to
    // row 1, its first session and not the nearest. Nothing is on or after the 17th, so row 2
    // stays. The dates are typed in two forms, and both must be read.
    const std::vector<Case> cases = {
        {QStringLiteral("1998-09-15"), 3, QStringLiteral("Переход к дате выполнен")},
        {QStringLiteral("14-SEP-98"), 1, QStringLiteral("Переход к дате выполнен")},
        {QStringLiteral("1998-09-17"), 0, QStringLiteral("Нет сессий с этой даты")},
    };
    OnMainWindow([&](QWidget* window) {
        SessionListView* list = ListOf(window);
        for (const Case& c : cases) {
            list->setCurrentRowNumber(2);
            // A date that cannot be read is refused with a beep first.
            const int beeps = op.beeps;
            // The dialog is modal and the action does not return until it closes, so the typing is
            // queued first and runs in the dialog's own event loop. The captured references stay
            // valid because that loop ends before this pass does.
            QTimer::singleShot(0, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                QVERIFY(dialog && dialog->objectName() == QStringLiteral("DateJumpDialog"));
                auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("DateField"));
                field->setText(QStringLiteral("32-SEP-98"));
                QTest::keyClick(field, Qt::Key_Return);
                // A refused date must leave the dialog open so that it can be corrected.
                QVERIFY(dialog->isVisible());
                field->setText(c.typed);
                QTest::keyClick(field, Qt::Key_Return);
            });
            Trigger(window, "GoToDateAction");
            // Exactly one beep, from the 32nd: a readable date adds none, even when no session
            // follows it.
            QCOMPARE(op.beeps, beeps + 1);
            QCOMPARE(list->currentRowNumber(), c.row == 0 ? 2 : c.row);
            QCOMPARE(static_cast<QMainWindow*>(window)->statusBar()->currentMessage(), c.message);
        }
    });
}

// The format serves both as the value of --export and as the extension the saved file is expected
// to get.
void LiveListsTest::savedListIsWhatTheExportWrites_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("format");
    QTest::newRow("TSV") << QStringLiteral("Текст с табуляциями (*.tsv *.txt)") << QStringLiteral("tsv");
    QTest::newRow("CSV") << QStringLiteral("Таблица CSV (*.csv)") << QStringLiteral("csv");
}

void LiveListsTest::savedListIsWhatTheExportWrites() {
    QFETCH(QString, filter);
    QFETCH(QString, format);
    BrowseFixture fixture;
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the export reads it.
    std::ofstream(fixture.iniPath()) << "[Number of lines]\nDialUp=1\n[Line001]\nName=Line 1\nLog=" << kCodePagesLog
                                     << "\n";
    std::string exported;
    {
        const testing::TempStream out;
        const testing::TempStream err;
        const ProgramOptions options = ParseProgramOptions(
            {"--export=" + format.toStdString(), "--ini=" + fixture.iniPath(), "--today=2026-12-22"});
        QCOMPARE(RunExport(options, out.get(), err.get(), false), 0);
        // Copied out here because the temporary streams end with this block.
        exported = out.text();
    }
    // Guards the final comparison: ReadAll gives an empty text for a missing file, which would
    // equal an empty export.
    QVERIFY(exported.size() > 100);

    TestOperator op;
    SetTodayOverride(DayFromCivil(2026, 12, 22));
    // No line is added through the fixture here: the window has to take its lines from the same
    // settings file as the export, or the two outputs could not be compared.
    ConfiguredLineCount = ReadConfiguredLineCount();
    LoadLineQueue();
    SetListWriteProcedure(SaveSessionRowsAs);
    const std::string saved = fixture.path("saved");  // no extension: the chosen kind's is added
    QStringList offered;
    // Answers in place of the save dialog with a fixed path and kind, and records the kinds
    // offered. Qt separates file filters with ";;".
    SetSaveFileProcedure([&](QWidget*, const SaveFileRequest& request) {
        offered = request.filters.split(QStringLiteral(";;"));
        return std::optional<SaveFileChoice>(SaveFileChoice{QString::fromStdString(saved), filter});
    });
    OnMainWindow([&](QWidget* window) { Trigger(window, "SaveListAction"); });
    // The procedure holds references to locals of this test, so it must not stay installed after
    // they are gone.
    SetSaveFileProcedure(nullptr);
    SetListWriteProcedure(nullptr);
    QVERIFY(offered.contains(filter));
    // For the first kind the file is "saved.tsv": the first of its two extensions is the one
    // added.
    QCOMPARE(ReadAll(saved + "." + format.toStdString()), exported);
    QVERIFY(op.boxes.empty());
}

void LiveListsTest::logsOnTheCommandLineAreTheLines() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k15Sep98);
    const std::string first = fixture.writeFile("LINE1.LOG", FiveSessions());
    const std::string missing = fixture.path("NOLOG.LOG");
    // Stands in for showing the session list at the end of StartUp, so the checks run on the
    // window while the lines it loaded are in place.
    SetSessionListProcedure([&] {
        OnMainWindow([&](QWidget* window) {
            SessionListView* list = ListOf(window);
            QCOMPARE(list->model()->rowCount(), 5);
            QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("LINE1.LOG"));
        });
    });
    // The missing log comes first, so it must not keep the one after it from being opened.
    StartUp(ParseProgramOptions({missing, first}));
    SetSessionListProcedure(nullptr);
    // The missing log is told as the check tells it, with no offer to set up; its line stays,
    // to be read once the log is there.
    QCOMPARE(op.boxes.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(op.boxes[0].text),
             QStringLiteral("File Not Found : ") + QString::fromStdString(missing) + QStringLiteral(" (NOLOG.LOG)"));
    QCOMPARE(op.boxes[0].buttons, std::vector<std::string>{"OK"});
    QCOMPARE(LineQueue.count(), std::size_t{2});
}

// Many logs that cannot be opened: one box names the first few and counts the others, and the
// logs that open are the lines.
void LiveListsTest::unopenableLogsAreToldInOneBox() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k15Sep98);
    // Three more missing logs than the box names; with the folder added below, four are left to be
    // counted.
    const std::size_t missingCount = kUnopenableLogsNamed + 3;
    std::vector<std::string> arguments;
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < missingCount; ++i) {
        missing.push_back(fixture.path("NOLOG" + std::to_string(i) + ".LOG"));
        arguments.push_back(missing.back());
        // The log that opens stands after the fifth missing one, so reading has to go on past
        // failures on both sides of it.
        if (i == 4) arguments.push_back(fixture.writeFile("LINE1.LOG", FiveSessions()));
    }
    // A folder cannot be opened and is no log to await: it alone is left out.
    const std::string folder = fixture.path("FOLDER.LOG");
    std::filesystem::create_directory(folder);
    arguments.push_back(folder);
    int rows = -1;
    SetSessionListProcedure(
        [&] { OnMainWindow([&](QWidget* window) { rows = ListOf(window)->model()->rowCount(); }); });
    StartUp(ParseProgramOptions(arguments));
    SetSessionListProcedure(nullptr);
    QCOMPARE(rows, 5);
    // The missing logs stay lines of their own, awaited; the folder is left out.
    QCOMPARE(LineQueue.count(), missingCount + 1);
    QCOMPARE(op.boxes.size(), std::size_t{1});
    std::string expected;
    for (std::size_t i = 0; i < kUnopenableLogsNamed; ++i)
        expected += "File Not Found : " + missing[i] + " (NOLOG" + std::to_string(i) + ".LOG)\n";
    // The total is the missing logs and the folder. The queue count above is the same number for
    // another reason: there the one added is LINE1.LOG.
    expected += "... and 4 more: " + std::to_string(missingCount + 1) + " logs could not be opened.";
    QCOMPARE(QString::fromStdString(op.boxes[0].text), QString::fromStdString(expected));
    QCOMPARE(op.boxes[0].buttons, std::vector<std::string>{"OK"});
}

// Makes the main function with the application object that widgets need. The class has Q_OBJECT in
// a source file, so the moc output is included right after.
QTEST_MAIN(LiveListsTest)
#include "live_lists_test.moc"
