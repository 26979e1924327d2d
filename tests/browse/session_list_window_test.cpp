// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/session_list_window.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>
#include <optional>

#include "browse/session_columns.h"
#include "browse/ui/session_list_view.h"
#include "browse/ui/session_table_model.h"
#include "common/test_operator.h"
#include "common/ui/ansi_text.h"
#include "common/ui/dialog_units.h"
#include "config/program_state.h"
#include "config/wizard_steps.h"
#include "core/pictures.h"
#include "tests/browse/browse_fixture.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

// Both days are fixed so that, with the today override, a test decides itself whether its logs
// hold sessions of today.
const DayNumber k14Sep98 = DayFromCivil(1998, 9, 14);
const DayNumber k15Sep98 = DayFromCivil(1998, 9, 15);

// Reads the display text through the model by zero-based row and column, so rows come in the order
// the model holds them. An index outside the model yields an empty string, so it shows up as a
// failed comparison.
QString Cell(SessionListView* list, int row, int column) { return list->model()->index(row, column).data().toString(); }

// Wizard steps that all complete, or whose first step is cancelled.
void InstallWizard(bool cancelled) {
    // One empty lambda serves all six steps. A step returns nothing, so a wizard whose steps leave
    // WizardCancelled alone counts as completed.
    const auto step = [] {};
    WizardSteps steps{step, step, step, step, step, step};
    // Cancelling is signalled through the global WizardCancelled, not through a return value. The
    // step is replaced before the set is handed to SetWizardSteps, so the installed wizard
    // contains it.
    if (cancelled) steps.welcome = [] { WizardCancelled = 1; };
    SetWizardSteps(steps);
}

// What the tests read from the open main window.
struct OpenedWindow {
    bool found = false;
    // Starts at -1 because 0 is a real result for both numbers: an empty list reports 0 rows and
    // current row 0. A window that was never inspected can thus be told from an empty one.
    int rows = -1;
    int currentRow = -1;
    bool anythingSelected = false;
    QStringList times;  // "date time line" of every row
    QString dateZone;
    QString timeZone;
    QString title;
};

// Copies everything out as plain values, because callers compare them after the window has closed.
// Without a list view the result keeps its defaults, with found still false.
OpenedWindow Inspect(QWidget* window) {
    OpenedWindow seen;
    SessionListView* list = ListOf(window);
    if (!list) return seen;
    seen.found = true;
    seen.rows = list->model()->rowCount();
    seen.currentRow = list->currentRowNumber();
    seen.anythingSelected = list->selectionModel()->hasSelection();
    // Date, time and line joined into one string per row let a test check the sort order and the
    // merging of lines with a single comparison.
    for (int row = 0; row < seen.rows; ++row)
        seen.times << Cell(list, row, SessionTableModel::DateColumn) + ' ' +
                          Cell(list, row, SessionTableModel::TimeColumn) + ' ' +
                          Cell(list, row, SessionTableModel::LineColumn);
    // The labels are found by object name, so these strings have to match the names the window
    // gives them.
    seen.dateZone = window->findChild<QLabel*>(QStringLiteral("DateZone"))->text();
    seen.timeZone = window->findChild<QLabel*>(QStringLiteral("TimeZone"))->text();
    seen.title = window->windowTitle();
    return seen;
}

// Opens the main window, inspects it and closes it.
OpenedWindow OpenAndClose(const std::function<void(QWidget*)>& act = {}) {
    // ShowSessionList blocks until the window closes, so the callback has to be registered before
    // that call and has to close the window itself. The optional act runs inside the callback,
    // where the window is still open; anything it learns has to leave through its captures.
    OpenedWindow seen;
    QObject scope;
    WhenMainWindowOpen(scope, [&](QWidget* window) {
        // The state is taken before act runs, so the returned values describe the window as it
        // opened, not what act did to it.
        seen = Inspect(window);
        if (act) act(window);
        window->close();
    });
    ShowSessionList();
    return seen;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Apart from the weekday text tests, which
// need no window, each test creates its own BrowseFixture and TestOperator, sets up lines and
// overrides, and only then calls ShowSessionList, directly or through OpenAndClose.
class SessionListWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithSessionsOfAllLinesSorted();
    void initialRowIsLastWithoutSessionsOfToday();
    void emptyListSelectsNothing();
    // A slot ending in _data is not a test: Qt Test calls it to fill the table, then runs the slot
    // of the same name once per row.
    void missingLogOffersExitOrSettings_data();
    void missingLogOffersExitOrSettings();
    void closedErrorBoxGoesOnWithTheNextLine();
    void draggedWidthIsStoredAndAppliedAtNextOpen();
    void unreadableStoredFormatGivesBuiltInLayout();
    void storedLayoutOfOtherColumnsKeepsItsWidths();
    void firstSizeIsWideEnoughForTheColumnsWithinTheScreen();
    void detailsTakeTheCurrentRow();
    void completedSettingsEndTheWindow();
    void cancelledSettingsKeepTheWindow();
    void weekdayNameIsClipped_data();
    void weekdayNameIsClipped();
    void menuItemsCarryTheirStatusMessages();
    void commandsHaveTheirOwnShortcuts();
};

// Two logs whose sessions interleave in time show that rows are ordered by date and time across
// lines, not line after line.
void SessionListWindowTest::opensWithSessionsOfAllLinesSorted() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k15Sep98);
    // The clock stands before the last session, at 23:00:00, which is still expected in the list:
    // sessions later than the current time are not dropped.
    SetClockOverride(ClockFromTime(13, 5, 9));
    const std::string line1 = LogStart("14-Sep-1998") +
                              MailerSession("14-Sep-1998", "09:00:00", "2:5020/1", "Ivan", "09:01:00") +
                              MailerSession("15-Sep-1998", "12:00:00", "2:5020/2", "Petr", "12:00:30");
    const std::string line2 = LogStart("14-Sep-1998") +
                              MailerSession("14-Sep-1998", "10:00:00", "2:5020/3", "Olga", "10:00:10") +
                              MailerSession("15-Sep-1998", "08:00:00", "2:5020/4", "Anna", "08:02:00") +
                              MailerSession("15-Sep-1998", "23:00:00", "2:5020/5", "Oleg", "23:00:05");
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", line1));
    BrowseFixture::addLine("Line 2", fixture.writeFile("LINE2.LOG", line2));

    const OpenedWindow seen = OpenAndClose();

    QVERIFY(seen.found);
    QCOMPARE(seen.title, QStringLiteral("Mibrox v1.0"));
    const QStringList expected = {"14-SEP-98 09:00:00 Line 1", "14-SEP-98 10:00:00 Line 2", "15-SEP-98 08:00:00 Line 2",
                                  "15-SEP-98 12:00:00 Line 1", "15-SEP-98 23:00:00 Line 2"};
    QCOMPARE(seen.times, expected);
    // Row numbers count from 1: two sessions of the 14th take rows 1 and 2, so today's earliest,
    // at 08:00:00, is row 3.
    QCOMPARE(seen.currentRow, 3);  // the first session of today
    QCOMPARE(seen.dateZone, QStringLiteral("Tuesday, 15-SEP-98"));
    QCOMPARE(seen.timeZone, QStringLiteral("13:05:09"));
    QCOMPARE(op.beeps, 2);  // one completed scan per line
    QVERIFY(op.boxes.empty());
    // LogFile is a global shared by the scans of all lines; it has to be closed again once the
    // list has been shown.
    QVERIFY(!LogFile.isOpen());
}

void SessionListWindowTest::initialRowIsLastWithoutSessionsOfToday() {
    BrowseFixture fixture;
    TestOperator op;
    // Today lies five days after the newest session, so no row matches it and the choice falls
    // back to the last row, number 3 of 3.
    SetTodayOverride(DayFromCivil(1998, 9, 20));
    const std::string log = LogStart("14-Sep-1998") +
                            MailerSession("14-Sep-1998", "09:00:00", "2:5020/1", "Ivan", "09:01:00") +
                            MailerSession("15-Sep-1998", "12:00:00", "2:5020/2", "Petr", "12:00:30") +
                            MailerSession("15-Sep-1998", "13:00:00", "2:5020/2", "Petr", "13:00:30");
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", log));

    const OpenedWindow seen = OpenAndClose();

    QCOMPARE(seen.rows, 3);
    QCOMPARE(seen.currentRow, 3);
}

void SessionListWindowTest::emptyListSelectsNothing() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(DayFromCivil(1998, 9, 7));
    // The log exists and can be opened but holds no session, which is a different case from a
    // missing log: the window opens without any rows.
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", LogStart("07-Sep-1998")));

    const OpenedWindow seen = OpenAndClose();

    QVERIFY(seen.found);
    QCOMPARE(seen.rows, 0);
    // 0 means no current row, since real row numbers start at 1.
    QCOMPARE(seen.currentRow, 0);
    QVERIFY(!seen.anythingSelected);
    // Two blanks follow the comma: the separator, and the padding of the one-digit day to two
    // places.
    QCOMPARE(seen.dateZone, QStringLiteral("Monday,  7-SEP-98"));
    // No clock override is set here, so the exact time is unknown and only the presence of text
    // can be checked.
    QVERIFY(!seen.timeZone.isEmpty());
}

void SessionListWindowTest::missingLogOffersExitOrSettings_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("wizardCancelled");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("restartBox");
    // The answer is the number of the pressed button, counted from 1: 1 is exit, 2 is settings.
    // Cancelling the wizard ends like exit, with code 1 and no further box; completing it ends
    // with code 0 after the restart box.
    QTest::newRow("exit") << 1 << false << 1 << false;
    QTest::newRow("settings cancelled") << 2 << true << 1 << false;
    QTest::newRow("settings completed") << 2 << false << 0 << true;
}

void SessionListWindowTest::missingLogOffersExitOrSettings() {
    QFETCH(int, answer);
    QFETCH(bool, wizardCancelled);
    QFETCH(int, exitCode);
    QFETCH(bool, restartBox);
    BrowseFixture fixture;
    fixture.writeFile("MIBROX.INI", "[Number of lines]\r\nDialUp=1\r\n");
    InstallWizard(wizardCancelled);
    TestOperator op;
    op.answers = {answer};
    // The path is only named, never written, so opening the log fails and the error box appears.
    const std::string missing = fixture.path("LINE1.LOG");
    BrowseFixture::addLine("Line 1", missing);

    // Stays empty if ShowSessionList returns normally. This keeps a normal return apart from a
    // stop with exit code 0, which the completed wizard expects.
    std::optional<int> stopped;
    try {
        ShowSessionList();
    } catch (const ProgramStopped& stop) {
        stopped = stop.exitCode;
    }

    QCOMPARE(stopped, std::optional<int>(exitCode));
    // A failed QVERIFY leaves the test function, so front() below is never called on an empty
    // list.
    QVERIFY(!op.boxes.empty());
    const MessageBoxRequest& box = op.boxes.front();
    QCOMPARE(box.text, "File Not Found : " + missing + " (Line 1)");
    QCOMPARE(box.caption, std::string("Error !!!"));
    QCOMPARE(box.icon, BoxIcon::Question);
    QCOMPARE(box.buttons, (std::vector<std::string>{"&Выход", "&Настройка"}));
    QCOMPARE(box.defaultButton, 1);
    QVERIFY(box.closable);
    // The count is compared before the second box is read, so the index 1 below exists whenever
    // restartBox is set.
    QCOMPARE(op.boxes.size(), restartBox ? 2u : 1u);
    if (restartBox) {
        QCOMPARE(op.boxes[1].text, std::string("Необходимо перезапустить программу !"));
        QCOMPARE(op.boxes[1].caption, std::string("Внимание !"));
        QCOMPARE(op.boxes[1].icon, BoxIcon::None);
        QCOMPARE(op.boxes[1].buttons, std::vector<std::string>{"OK"});
    }
    QVERIFY(fixture.readIni().find("Format") == std::string::npos);  // early stops write nothing
}

void SessionListWindowTest::closedErrorBoxGoesOnWithTheNextLine() {
    BrowseFixture fixture;
    TestOperator op;
    // 0 stands for a box closed without pressing a button, as buttons are numbered from 1. There
    // is one such answer for each missing log.
    op.answers = {0, 0};
    BrowseFixture::addLine("Line 1", fixture.path("LINE1.LOG"));
    BrowseFixture::addLine("Line 2", fixture.path("LINE2.LOG"));

    bool stopped = false;
    try {
        ShowSessionList();
    } catch (const ProgramStopped&) {
        stopped = true;  // the scan pass cannot open the first log either
    }

    QVERIFY(stopped);
    // A lower bound, not an exact count: the scan pass that follows may show boxes of its own, and
    // only the first two, one per line in the order added, matter here.
    QVERIFY(op.boxes.size() >= 2u);
    QCOMPARE(op.boxes[0].text, "File Not Found : " + fixture.path("LINE1.LOG") + " (Line 1)");
    QCOMPARE(op.boxes[1].text, "File Not Found : " + fixture.path("LINE2.LOG") + " (Line 2)");
}

void SessionListWindowTest::draggedWidthIsStoredAndAppliedAtNextOpen() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k14Sep98);
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", LogStart("14-Sep-1998")));

    // Kept outside the callback because the second opening is compared with this width after the
    // first window is gone.
    int draggedTo = 0;
    OpenAndClose([&](QWidget* window) {
        SessionListView* list = ListOf(window);
        // 61 dialog units are converted to pixels with the list's own units, so the expected
        // number does not depend on the font or screen in use. 61 also differs from the built-in
        // 40, which makes the change visible in the stored format.
        draggedTo = DialogUnits(*list).toPixelsX(61);
        list->setColumnWidth(SessionTableModel::DateColumn, draggedTo);
    });

    std::string expected = BuiltInListFormat(SessionListKind::Main);
    // Only the two width digits of the first "40R(2)" entry are replaced, giving "61R(2)"; all
    // other columns have to be stored with their built-in text.
    expected.replace(expected.find("40R(2)"), 2, "61");
    QCOMPARE(ReadSetting("SessionLists", "Format", ""), expected);
    QVERIFY(fixture.readIni().find("\xC4\xE0\xF2\xE0") != std::string::npos);  // "Дата" in windows-1251
    // Closing stores the window's size along with the column layout.
    QVERIFY(ReadSetting("SessionLists", "Width", "") != "");

    int dateWidth = 0;
    int lineWidth = 0;
    int expectedLineWidth = 0;
    QString dateHeader;
    OpenAndClose([&](QWidget* window) {
        SessionListView* list = ListOf(window);
        dateWidth = list->columnWidth(SessionTableModel::DateColumn);
        lineWidth = list->columnWidth(SessionTableModel::LineColumn);
        // The untouched Line column has to keep its built-in 54 units: the stored change belongs
        // to the Date column alone.
        expectedLineWidth = DialogUnits(*list).toPixelsX(54);
        dateHeader = list->model()->headerData(SessionTableModel::DateColumn, Qt::Horizontal).toString();
    });
    QCOMPARE(dateWidth, draggedTo);
    QCOMPARE(lineWidth, expectedLineWidth);
    QCOMPARE(dateHeader, QStringLiteral("Дата"));
    // The second closing writes the layout again. An equal string shows that converting 61 units
    // to pixels and back does not shift the width from one opening to the next.
    QCOMPARE(ReadSetting("SessionLists", "Format", ""), expected);
}

void SessionListWindowTest::unreadableStoredFormatGivesBuiltInLayout() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k14Sep98);
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", LogStart("14-Sep-1998")));
    // One string begins like a real column entry, the other has nothing of the kind; both have to
    // end in the built-in layout.
    for (const char* stored : {"54L(1)|M~Line~@s20@", "not a format"}) {
        WriteSetting("SessionLists", "Format", stored);
        // Closing writes the layout in use over the stored one, so the setting read afterwards
        // tells which layout the window had taken.
        OpenAndClose();
        QCOMPARE(ReadSetting("SessionLists", "Format", ""), BuiltInListFormat(SessionListKind::Main));
    }
}

// A layout stored before the list had its CPS column: the widths it has stay, the new column
// comes with its built-in width, and the list's whole layout is stored on closing.
void SessionListWindowTest::storedLayoutOfOtherColumnsKeepsItsWidths() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k14Sep98);
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", LogStart("14-Sep-1998")));
    std::string expected = BuiltInListFormat(SessionListKind::Main);
    // Date gets 61 units instead of 40 so that a kept width can be told from a built-in one.
    expected.replace(expected.find("40R(2)"), 2, "61");
    std::string stored = expected;
    const std::size_t cps = stored.find("37R(2)|M~CPS");
    // Cuts one whole entry, from the CPS width up to the "12C" that begins the next entry. This
    // relies on the two being neighbours in the built-in format; if columns are moved there, these
    // search strings have to follow.
    stored.erase(cps, stored.find("12C") - cps);
    WriteSetting("SessionLists", "Format", stored);

    int dateWidth = 0;
    int expectedDateWidth = 0;
    OpenAndClose([&](QWidget* window) {
        SessionListView* list = ListOf(window);
        dateWidth = list->columnWidth(SessionTableModel::DateColumn);
        expectedDateWidth = DialogUnits(*list).toPixelsX(61);
    });
    QCOMPARE(dateWidth, expectedDateWidth);
    // The expected string still has the CPS entry and the 61, so stored widths and the added
    // column are checked together.
    QCOMPARE(ReadSetting("SessionLists", "Format", ""), expected);
}

// Without a stored geometry the window is wider than its 436 units for long sysop names, but
// never wider than the screen; a stored size is taken as it is.
void SessionListWindowTest::firstSizeIsWideEnoughForTheColumnsWithinTheScreen() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k15Sep98);
    std::string log = LogStart("15-Sep-1998");
    // The log holds single-byte text, so the names are converted from UTF-8 to ANSI before they go
    // into the session lines.
    for (const char* sysop : {"Пётр Рождественский", "Анатолий Кузнецов"})
        log +=
            MailerSession("15-Sep-1998", "10:00:00", "2:5020/1234.5678", ToAnsi(QString::fromUtf8(sysop)), "10:01:00");
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", log));

    QSize first;
    QSize defaultSize;
    int screenWidth = 0;
    bool columnsWhole = false;
    OpenAndClose([&](QWidget* window) {
        // All measures are taken inside the callback, while the window and its list still exist.
        first = window->size();
        defaultSize = DialogUnits(*window).toPixels(QSize(436, 247));
        screenWidth = window->screen()->availableGeometry().width();
        SessionListView* list = ListOf(window);
        // The header's length is the sum of all column widths, so the columns are whole when it
        // fits into the viewport without horizontal scrolling.
        columnsWhole = list->horizontalHeader()->length() <= list->viewport()->width();
    });
    QVERIFY2(first.width() > defaultSize.width(), qPrintable(QString::number(first.width())));
    QCOMPARE(first.height(), defaultSize.height());
    QVERIFY(first.width() <= screenWidth);
    // On a narrow screen the columns may not fit; then the window has to fill at least nine tenths
    // of the available width. With 1000 pixels available, 900 would be enough.
    QVERIFY(columnsWhole || first.width() >= screenWidth * 9 / 10);

    // Written after the first closing, which has stored a geometry of its own, so these values are
    // the ones the next opening finds. The width of 300 units lies below the default 436, so a
    // window that was still widened for its columns would fail the comparison.
    const SettingValue stored[] = {{"SessionLists", "Maximize", "No"},
                                   {"SessionLists", "XPosit", "10"},
                                   {"SessionLists", "YPosit", "10"},
                                   {"SessionLists", "Width", "300"},
                                   {"SessionLists", "Height", "200"}};
    WriteSettings(stored);
    QSize restored;
    QSize storedSize;
    OpenAndClose([&](QWidget* window) {
        restored = window->size();
        storedSize = DialogUnits(*window).toPixels(QSize(300, 200));
    });
    QCOMPARE(restored, storedSize);
}

void SessionListWindowTest::detailsTakeTheCurrentRow() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k15Sep98);
    const std::string log = LogStart("14-Sep-1998") +
                            MailerSession("14-Sep-1998", "09:00:00", "2:5020/1", "Ivan", "09:01:00") +
                            MailerSession("15-Sep-1998", "12:00:00", "2:5020/2", "Petr", "12:00:30") +
                            MailerSession("15-Sep-1998", "13:00:00", "2:5020/3", "Olga", "13:00:30");
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", log));
    // Starts at 1 so that the final check for 0 proves that opening the details sets it; with 0
    // here the check would pass even if nothing happened.
    DetailsSource = 1;

    std::vector<int> rowsShown;
    QObject scope;
    // Has to be called before each action that opens the details. These are modal and hold up the
    // calling code, so the queued timer runs inside their event loop, notes SelectedRow and closes
    // them.
    const auto closeDetails = [&] {
        QTimer::singleShot(0, &scope, [&] {
            rowsShown.push_back(SelectedRow);
            // If no modal window came up there is nothing to close; the row is recorded all the
            // same.
            if (QWidget* details = QApplication::activeModalWidget()) details->close();
        });
    };
    OpenAndClose([&](QWidget* window) {
        SessionListView* list = ListOf(window);
        // Each way of opening the details gets a row of its own: Return on row 3, the action on
        // row 1, the double click on row 2. A stale SelectedRow from the previous step would
        // therefore show in the result.
        list->setCurrentRowNumber(3);
        closeDetails();
        QTest::keyClick(list, Qt::Key_Return);
        list->setCurrentRowNumber(1);
        closeDetails();
        window->findChild<QAction*>(QStringLiteral("DetailsAction"))->trigger();
        list->setCurrentRowNumber(2);
        closeDetails();
        // Model rows count from 0, so index 1 is row number 2. visualRect gives viewport
        // coordinates, which is why the mouse events go to the viewport and not to the list.
        const QRect cell = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    });

    QCOMPARE(rowsShown, (std::vector<int>{3, 1, 2}));
    QCOMPARE(DetailsSource, std::uint8_t{0});
}

void SessionListWindowTest::completedSettingsEndTheWindow() {
    BrowseFixture fixture;
    fixture.writeFile("MIBROX.INI", "[Number of lines]\r\nDialUp=1\r\n");
    InstallWizard(false);
    TestOperator op;
    SetTodayOverride(k14Sep98);
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", LogStart("14-Sep-1998")));

    bool returned = false;
    QObject scope;
    // OpenAndClose is not used, because it closes the window itself and would hide whether the
    // settings did. Here nothing else closes it, so a window left open would keep ShowSessionList
    // from returning.
    WhenMainWindowOpen(
        scope, [&](QWidget* window) { window->findChild<QAction*>(QStringLiteral("SettingsAction"))->trigger(); });
    ShowSessionList();  // returns only when the window has closed
    returned = true;

    QVERIFY(returned);
    QCOMPARE(op.boxes.size(), 1u);
    QCOMPARE(op.boxes[0].text, std::string("Необходимо перезапустить программу !"));
    QCOMPARE(op.boxes[0].caption, std::string("Внимание !"));
    // The window closes in the ordinary way after completed settings, so its layout is stored,
    // unlike in the stops before the window opens.
    QCOMPARE(ReadSetting("SessionLists", "Format", ""), BuiltInListFormat(SessionListKind::Main));
}

void SessionListWindowTest::cancelledSettingsKeepTheWindow() {
    BrowseFixture fixture;
    fixture.writeFile("MIBROX.INI", "[Number of lines]\r\nDialUp=1\r\n");
    InstallWizard(true);
    TestOperator op;
    SetTodayOverride(k14Sep98);
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", LogStart("14-Sep-1998")));

    bool visibleAfterSettings = false;
    OpenAndClose([&](QWidget* window) {
        window->findChild<QAction*>(QStringLiteral("SettingsAction"))->trigger();
        // Read at once after the action, since OpenAndClose closes the window as soon as this
        // callback returns.
        visibleAfterSettings = window->isVisible();
    });

    QVERIFY(visibleAfterSettings);
    // No restart box either: a cancelled wizard changes nothing that would need one.
    QVERIFY(op.boxes.empty());
}

void SessionListWindowTest::weekdayNameIsClipped_data() {
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("text");
    // The comma follows the name directly, whatever its length: shorter names are not padded to
    // the nine letters of Wednesday. Qt Test turns the literal into a QString, matching the
    // column's type.
    QTest::newRow("Sunday") << DayFromCivil(1998, 9, 13) << "Sunday, 13-SEP-98";
    QTest::newRow("Monday, one-digit day")
        << DayFromCivil(1998, 9, 7) << "Monday,  7-SEP-98";  // the picture's own blank
    QTest::newRow("Tuesday") << DayFromCivil(1998, 9, 15) << "Tuesday, 15-SEP-98";
    QTest::newRow("Wednesday fills its entry") << DayFromCivil(1998, 9, 16) << "Wednesday, 16-SEP-98";
    QTest::newRow("Thursday") << DayFromCivil(1998, 9, 17) << "Thursday, 17-SEP-98";
    // The year is shown with two digits in this century as well: 2026 becomes 26.
    QTest::newRow("Saturday") << DayFromCivil(2026, 12, 19) << "Saturday, 19-DEC-26";
}

void SessionListWindowTest::weekdayNameIsClipped() {
    QFETCH(int, day);
    QFETCH(QString, text);
    // Calls the formatting function directly, so no window, log or today override is needed.
    QCOMPARE(WeekdayDateText(day), text);
}

// Every command of the menus answers its own key, and no two items share one.
void SessionListWindowTest::commandsHaveTheirOwnShortcuts() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k14Sep98);
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", LogStart("14-Sep-1998")));

    QMap<QString, QString> shortcuts;  // item text -> its key
    QStringList taken;
    OpenAndClose([&](QWidget* window) {
        // Only items inside a top-level menu are collected; an entry of the bar without a menu is
        // skipped, and its shortcut is not examined.
        for (QAction* action : static_cast<QMainWindow*>(window)->menuBar()->actions()) {
            if (!action->menu()) continue;
            for (QAction* item : action->menu()->actions()) {
                if (item->isSeparator()) continue;
                // toString gives the portable form by default, so "Ctrl+O" is the same text on
                // every platform.
                const QString key = item->shortcut().toString();
                shortcuts.insert(item->text(), key);
                // Items without a key are allowed. Their empty strings must stay out of the taken
                // list, or the second such item would count as a duplicate.
                if (!key.isEmpty()) {
                    // Inside the lambda a failure leaves only the lambda, so OpenAndClose still
                    // closes the window and the test does not hang.
                    QVERIFY2(!taken.contains(key), qPrintable(key + " twice"));
                    taken << key;
                }
            }
        }
    });

    const QMap<QString, QString> expected = {
        {QStringLiteral("&Открыть логи…"), QStringLiteral("Ctrl+O")},
        {QStringLiteral("&Перечитать"), QStringLiteral("F5")},
        {QStringLiteral("&Следить за логами"), QStringLiteral("Ctrl+L")},
        {QStringLiteral("&Найти..."), QStringLiteral("Ctrl+F")},
        {QStringLiteral("Найти &дальше"), QStringLiteral("F3")},
        {QStringLiteral("Найти &ранее"), QStringLiteral("Shift+F3")},
        {QStringLiteral("Перейти к дат&е..."), QStringLiteral("Ctrl+G")},
        {QStringLiteral("&Файлы..."), QStringLiteral("Ctrl+I")},
        {QStringLiteral("Сохранить &как..."), QStringLiteral("Ctrl+S")},
    };
    // An item that is missing or has been renamed gives an empty value and fails here. Items with
    // no entry in expected are not compared.
    for (auto it = expected.begin(); it != expected.end(); ++it) QCOMPARE(shortcuts.value(it.key()), it.value());
}

void SessionListWindowTest::menuItemsCarryTheirStatusMessages() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k14Sep98);
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", LogStart("14-Sep-1998")));

    QStringList items;  // "text|status message", the filter menu's items after it
    OpenAndClose([&](QWidget* window) {
        for (QAction* action : static_cast<QMainWindow*>(window)->menuBar()->actions()) {
            // A separator in the bar is written as "-", whereas one inside a menu goes through the
            // plain branch below and, having neither text nor tip, becomes "  |".
            items << (action->isSeparator() ? QStringLiteral("-") : action->text() + '|' + action->statusTip());
            // Goes one level deep: menu items are indented by two blanks, and the contents of a
            // nested submenu are not listed.
            if (action->menu())
                for (QAction* sub : action->menu()->actions()) items << "  " + sub->text() + '|' + sub->statusTip();
        }
    });

    // The whole list is compared, order and separators included, so an added, moved or reworded
    // item needs the same change here. Blanks count too, such as the one that ends the tip of
    // "&Выбор...".
    const QStringList expected = {
        "&Подробности|Просмотр лога выделенной сессии",
        "&Фильтр|Список сессий, отфильтрованных по заданным параметрам, в отдельном окне.",
        "  &По линии|Фильтрация по линии.",
        "  &По дате|Фильтрация по дате.",
        "  &По адресу|Фильтрация по адресу.",
        "  &Выбор...|Выбор параметров фильтрации. ",
        "С&татистика|Статистика сеансов по дням, часам и узлам",
        "&Список|Обновление, поиск и сохранение списка сессий.",
        "  &Открыть логи…|Показать сессии выбранных файлов логов вместо настроенных линий.",
        "  Недавние &логи|Последние открытые файлы логов.",
        "  Верну&ть настроенные линии|Показать сессии линий из файла настроек.",
        "  |",
        "  &Перечитать|Перечитать логи всех линий.",
        "  &Следить за логами|Добавлять в список новые сессии по мере записи логов.",
        "  |",
        "  &Найти...|Поиск текста в строках списка.",
        "  Найти &дальше|Следующая строка с искомым текстом.",
        "  Найти &ранее|Предыдущая строка с искомым текстом.",
        "  Перейти к дат&е...|Первая сессия заданного дня.",
        "  &Файлы...|Принятые и отправленные файлы сессий списка.",
        "  Порядок по &времени|Сессии по дате и времени, как при открытии списка.",
        "  |",
        "  Сохранить &как...|Сохранение списка в файл TSV или CSV.",
        "&Настройка|Настройка программы.",
        "&Выход|Что, уже? :)))",
        "-",
        "&О программе|Сведения о программе.",
    };
    QCOMPARE(items, expected);
}

// Supplies main with the application object that the widgets need. The moc file is included after
// it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(SessionListWindowTest)
#include "session_list_window_test.moc"
