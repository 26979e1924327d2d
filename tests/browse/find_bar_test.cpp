// SPDX-License-Identifier: GPL-3.0-or-later
// The find bar on the session lists: the matches highlighted and counted as the text is
// typed, F3 and Shift+F3 round past the ends, and "Только найденные" opening the matching rows
// as a text filter that agrees with the find on a generated year of logs.

#include "browse/ui/find_bar.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>
#include <sstream>

#include "browse/text_find.h"
#include "browse/ui/filters.h"
#include "browse/ui/session_list_view.h"
#include "browse/ui/session_list_window.h"
#include "common/test_operator.h"
#include "tests/browse/browse_fixture.h"
#include "tools/loggen_lib.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

constexpr int kSysopColumn = 7;
const QColor kHighlight(255, 214, 0);  // the delegate's highlight behind a found text

QLineEdit* FindText(QWidget* window) { return window->findChild<QLineEdit*>(QStringLiteral("FindText")); }
QString FindStatus(QWidget* window) { return window->findChild<QLabel*>(QStringLiteral("FindStatus"))->text(); }
FindBar* BarOf(QWidget* window) { return window->findChild<FindBar*>(); }

void Trigger(QWidget* window, const char* action) {
    QAction* item = window->findChild<QAction*>(QString::fromLatin1(action));
    QVERIFY(item);
    item->trigger();
}

// Five sessions of 15 Sep 1998; the sysops of the first, third and fifth hold "petrov".
const char* const kSysops[] = {"Ivan PETROV", "Oleg Smirnov", "ivan petrov", "Anna Volkova", "Petrova Maria"};

// Line 1 with the five sessions as its log, today being their day.
void FiveSysops(const BrowseFixture& fixture) {
    SetTodayOverride(DayFromCivil(1998, 9, 15));
    std::string log = LogStart("15-Sep-1998");
    const char* const times[] = {"08:00:00", "09:00:00", "10:00:00", "11:00:00", "12:00:00"};
    for (int i = 0; i < 5; ++i) log += MailerSession("15-Sep-1998", times[i], "2:5020/1", kSysops[i], times[i]);
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", log));
}

// Whether the cell's picture on screen holds the highlight's colour.
bool Highlighted(SessionListView* list, int row, int column) {
    const QImage image = list->viewport()->grab().toImage();
    const QRect cell = list->visualRect(list->model()->index(row, column));
    const qreal scale = image.devicePixelRatio();
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (image.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale)) == kHighlight) return true;
    return false;
}

// The rows of the list whose cells show `needle`, as TextFinder finds it in the cells' texts.
std::vector<int> RowsShowing(const QAbstractItemModel& model, const QString& needle) {
    const TextFinder finder(needle.toStdString());
    std::vector<int> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            if (finder.foundIn(model.index(row, column).data().toString().toStdString())) {
                rows.push_back(row);
                break;
            }
        }
    }
    return rows;
}

std::string YearOfLog(loggen::LineKind kind, std::uint64_t seed) {
    loggen::Options o;
    o.seed = seed;
    o.kind = kind;
    o.endDate = {2026, 12, 22};
    o.days = 365;
    o.minSessions = 4;
    o.maxSessions = 12;
    o.cyrillic = {CodePage::Cp866, CodePage::Koi8r, CodePage::Windows1251};
    std::ostringstream out;
    loggen::GenerateLog(o, out);
    return out.str();
}

}  // namespace

class FindBarTest : public QObject {
    Q_OBJECT

private slots:
    void typingHighlightsAndCountsTheMatches();
    void theFindGoesThroughTheRowsInTheOrderShown();
    void onlyFoundOpensTheMatchingRowsAsATextFilter();
    void textFilterAgreesWithTheFindOnAYearOfLogs();
    void aSearchOfManyRowsRunsInSlicesAndANewOneReplacesIt();
};

void FindBarTest::typingHighlightsAndCountsTheMatches() {
    BrowseFixture fixture;
    TestOperator op;
    FiveSysops(fixture);
    OnMainWindow([&](QWidget* window) {
        SessionListView* list = ListOf(window);
        QCOMPARE(list->model()->rowCount(), 5);
        list->setCurrentRowNumber(2);
        Trigger(window, "FindAction");
        QTest::keyClicks(FindText(window), QStringLiteral("Petrov"));
        QTRY_VERIFY(!BarOf(window)->searching());
        // From the current row on as it is typed: the third row, the second of three.
        QCOMPARE(list->currentRowNumber(), 3);
        QCOMPARE(FindStatus(window), QStringLiteral("2 из 3"));
        QVERIFY(Highlighted(list, 0, kSysopColumn));
        QVERIFY(Highlighted(list, 4, kSysopColumn));
        QVERIFY(!Highlighted(list, 1, kSysopColumn));
        QVERIFY(!Highlighted(list, 0, kSysopColumn - 1));

        struct Step {
            const char* action;
            int row;
            QString status;
            QString message;  // in the window's status bar
        };
        const std::vector<Step> steps = {
            {"FindNextAction", 5, QStringLiteral("3 из 3"), QString()},
            {"FindNextAction", 1, QStringLiteral("1 из 3, поиск продолжен с начала"),
             QStringLiteral("Поиск продолжен с начала")},
            {"FindPreviousAction", 5, QStringLiteral("3 из 3, поиск продолжен с конца"),
             QStringLiteral("Поиск продолжен с конца")},
            {"FindPreviousAction", 3, QStringLiteral("2 из 3"), QString()},
        };
        auto* status = static_cast<QMainWindow*>(window)->statusBar();
        for (const Step& step : steps) {
            status->clearMessage();
            Trigger(window, step.action);
            QTRY_VERIFY(!BarOf(window)->searching());
            QCOMPARE(list->currentRowNumber(), step.row);
            QCOMPARE(FindStatus(window), step.status);
            QCOMPARE(status->currentMessage(), step.message);
        }

        // A text no row shows.
        QTest::keyClicks(FindText(window), QStringLiteral("xyz"));
        QTRY_VERIFY(!BarOf(window)->searching());
        QCOMPARE(FindStatus(window), QStringLiteral("не найдено"));
        QCOMPARE(list->currentRowNumber(), 3);
        // Esc closes the bar and takes the highlight away.
        QTest::keyClick(FindText(window), Qt::Key_Escape);
        QVERIFY(!BarOf(window)->isVisible());
        QVERIFY(!Highlighted(list, 0, kSysopColumn));
    });
}

// Sorted by sysop, the rows show Anna, Ivan PETROV, ivan petrov, Oleg, Petrova (sessions 4, 1,
// 3, 2, 5): from Anna's row the find goes to sessions 1, 3 and 5, then round to 1, not on in
// time order (5, then 1, 3).
void FindBarTest::theFindGoesThroughTheRowsInTheOrderShown() {
    BrowseFixture fixture;
    TestOperator op;
    FiveSysops(fixture);
    OnMainWindow([&](QWidget* window) {
        SessionListView* list = ListOf(window);
        list->setColumnSort(ColumnSort{kSysopColumn, SortDirection::Ascending});
        list->setCurrentRowNumber(4);
        Trigger(window, "FindAction");
        QTest::keyClicks(FindText(window), QStringLiteral("petrov"));
        QTRY_VERIFY(!BarOf(window)->searching());
        QCOMPARE(list->currentRowNumber(), 1);
        QCOMPARE(FindStatus(window), QStringLiteral("1 из 3"));
        for (const int session : {3, 5, 1}) {
            Trigger(window, "FindNextAction");
            QTRY_VERIFY(!BarOf(window)->searching());
            QCOMPARE(list->currentRowNumber(), session);
        }
    });
}

void FindBarTest::onlyFoundOpensTheMatchingRowsAsATextFilter() {
    BrowseFixture fixture;
    TestOperator op;
    FiveSysops(fixture);
    struct Seen {
        QString title;
        QStringList sysops;
        int rowsAfterReload = 0;
        bool hasOnlyFound = true;
    };
    std::vector<Seen> seen;
    QObject scope;
    const auto lookAtFilteredWindow = [&] {
        WhenWindowOpen(scope, QStringLiteral("FilteredListWindow"), [&](QWidget* window) {
            Seen s;
            s.title = window->windowTitle();
            SessionListView* list = ListOf(window, "FilteredList");
            s.sysops << TextsOfColumn(list, kSysopColumn);
            Trigger(window, "ReloadAction");  // the text filter runs again on the logs read anew
            s.rowsAfterReload = list->model()->rowCount();
            s.hasOnlyFound = window->findChild<QPushButton*>(QStringLiteral("OnlyFoundButton"))->isVisible();
            seen.push_back(s);
            window->close();
        });
    };
    OnMainWindow([&](QWidget* window) {
        Trigger(window, "FindAction");
        QTest::keyClicks(FindText(window), QStringLiteral("PETROV"));
        // The key, then the button. A window's shortcut takes effect in the active window.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        lookAtFilteredWindow();
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        FindText(window)->setText(QStringLiteral("Иван"));
        lookAtFilteredWindow();
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("OnlyFoundButton")), Qt::LeftButton);
    });
    QCOMPARE(seen.size(), 2u);
    QCOMPARE(seen[0].title, QStringLiteral("Фильтр по тексту - PETROV"));
    QCOMPARE(seen[0].sysops, (QStringList{kSysops[0], kSysops[2], kSysops[4]}));
    QCOMPARE(seen[0].rowsAfterReload, 3);
    QVERIFY(!seen[0].hasOnlyFound);  // the filtered list finds, but filters no further
    QCOMPARE(seen[1].title, QStringLiteral("Фильтр по тексту - Иван"));
    QVERIFY(seen[1].sysops.isEmpty());  // an empty list under the filter's title
}

void FindBarTest::textFilterAgreesWithTheFindOnAYearOfLogs() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(DayFromCivil(2026, 12, 22));
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", YearOfLog(loggen::LineKind::DialUp, 7)));
    BrowseFixture::addLine("IP", fixture.writeFile("IP.LOG", YearOfLog(loggen::LineKind::Ip, 8)));
    OnMainWindow([&](QWidget* window) {
        SessionListView* list = ListOf(window);
        const QAbstractItemModel& model = *list->model();
        QVERIFY(model.rowCount() > 2000);
        // Texts of every column kind, and a Cyrillic name of the logs in other letter case.
        QStringList needles = {QStringLiteral("2:50"), QStringLiteral("binkp"),  QStringLiteral("-DEC-26"),
                               QStringLiteral("00:0"), QStringLiteral("line 1"), QStringLiteral("+"),
                               QStringLiteral("in"),   QStringLiteral("12")};
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString sysop = model.index(row, kSysopColumn).data().toString();
            if (sysop.isEmpty() || sysop[0].unicode() < 0x0400) continue;
            needles << sysop.section(QLatin1Char(' '), 0, 0).toUpper();
            break;
        }
        QCOMPARE(needles.size(), 9);
        for (const QString& needle : needles) {
            const std::vector<int> rows = RowsShowing(model, needle);
            QVERIFY2(!rows.empty(), qPrintable(needle));
            FilterSessionsByText(needle.toStdString());
            QCOMPARE(FilteredSessionQueue.count(), rows.size());
            for (std::size_t k = 0; k < rows.size(); ++k)
                QVERIFY(FilteredSessionQueue.entry(k + 1) == SessionQueue.entry(static_cast<std::size_t>(rows[k]) + 1));
            // The find bar counts as many, from the first row on.
            list->setCurrentRowNumber(0);
            FindText(window)->setText(needle);
            Trigger(window, "FindNextAction");
            QTRY_VERIFY(!BarOf(window)->searching());
            QCOMPARE(FindStatus(window), QStringLiteral("1 из %1").arg(rows.size()));
            QCOMPARE(list->currentRowNumber(), rows.front() + 1);
        }
    });
}

void FindBarTest::aSearchOfManyRowsRunsInSlicesAndANewOneReplacesIt() {
    constexpr std::size_t kRows = 300'000;
    constexpr std::size_t kNeedleRow = 250'000;
    SessionList sessions;
    for (std::size_t i = 0; i < kRows; ++i) {
        sessions.clearBuffer();
        sessions.buffer.line = "Line 1";
        sessions.buffer.date = DayFromCivil(2026, 12, 1);
        sessions.buffer.sysop = i == kNeedleRow ? std::string("The Needle") : "Sysop " + std::to_string(i);
        sessions.append();
    }
    QWidget window;
    SessionListView list(sessions, SessionListKind::Main, &window);
    list.applyFormat(list.builtInFormat());
    FindBar bar(&list, list.findTexts(), &window);
    bar.open();
    list.setCurrentRowNumber(1);
    FindText(&bar)->setText(QStringLiteral("sysop 2"));
    bar.findNext();
    // The rows are indexed in slices between the window's events: the search is still under way.
    QVERIFY(bar.searching());
    bool served = false;
    QTimer::singleShot(0, &window, [&] { served = true; });
    QTRY_VERIFY(served);
    QVERIFY(bar.searching());
    // A search started now replaces the one under way.
    FindText(&bar)->setText(QStringLiteral("NEEDLE"));
    bar.findPrevious();
    QTRY_VERIFY_WITH_TIMEOUT(!bar.searching(), 30000);
    QCOMPARE(list.currentRowNumber(), static_cast<int>(kNeedleRow) + 1);
    QCOMPARE(FindStatus(&bar), QStringLiteral("1 из 1, поиск продолжен с конца"));
}

QTEST_MAIN(FindBarTest)
#include "find_bar_test.moc"
