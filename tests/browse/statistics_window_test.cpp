// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics window: opened from both session lists over exactly their sessions, its
// totals, the charts per day (empty days, hover, thinned labels over a year) and per hour, the
// node table (sorting, Ctrl+C, double-click to the filtered list), saving the open tab (the
// format by the name's extension, the type and folder used last offered again), and its
// geometry in section Statistics.

#include "browse/ui/statistics_window.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTableView>
#include <QValueAxis>
#include <QtTest>
#include <cmath>

#include "../common/modal_window.h"
#include "browse/statistics_rows.h"
#include "browse/ui/filtered_list_window.h"
#include "browse/ui/save_target.h"
#include "browse/ui/session_list_window.h"
#include "common/test_operator.h"
#include "common/ui/ansi_text.h"
#include "tests/browse/browse_fixture.h"
#include "tests/browse/save_answers.h"
#include "tests/browse/statistics_sessions.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

// A day number, so later days are reached by plain addition: k7Dec26 + 2 is 9 December.
const DayNumber k7Dec26 = DayFromCivil(2026, 12, 7);

// A session begins at a quarter past its hour, and a negative hour leaves the time at 0. Date 0
// stands for a session without a date. The speed is fixed at 1000, so an average over completed
// sessions comes out as 1000 whatever their sizes.
void Add(SessionList& list, DayNumber date, int hour, const char* address, const char* sysop, std::uint32_t sent,
         std::uint32_t received, const char* status, const char* line = "Line 1") {
    AddSession(list,
               {line, date, hour < 0 ? 0 : ClockFromTime(hour, 15, 0), address, sysop, sent, received, 1000, status});
}

// Three nodes over three days, the middle day without sessions, and one undated session.
void FillSample(SessionList& list) {
    // The list passed in is usually the global SessionQueue, which outlives a test, so whatever an
    // earlier test left there has to go first.
    list.removeAll();
    // Together the five rows send 1000 + 100 + 3000 + 0 + 1 = 4101 bytes and receive 5000 + 9000 +
    // 2000 + 100 + 1 = 16101. Changing any row changes the figures expected by most of the tests
    // below.
    Add(list, k7Dec26, 9, "2:5020/52", "Ivan Petrov", 1000, 5000, "+");
    Add(list, k7Dec26, 9, "1:1/1", "Anna", 100, 9000, "+M");
    Add(list, k7Dec26 + 2, 23, "2:5020/52", "Ivan Petrov", 3000, 2000, "-");
    Add(list, k7Dec26 + 2, 23, "2:463/10", "Oleg", 0, 100, "-");
    // Without date and time this one belongs to no bar of either chart, yet it counts in the
    // totals and in its node's row. Its single bytes make it visible there: 1:1/1 receives 9001
    // instead of 9000.
    Add(list, 0, -1, "1:1/1", "Anna", 1, 1, "+");
}

// Widgets are found by object name here and in the helpers below, so those names are a contract
// between the window and its tests: renaming one in the window breaks the lookup, not the build.
QTabWidget* Tabs(QWidget& window) { return window.findChild<QTabWidget*>(QStringLiteral("StatisticsTabs")); }
QChart* ChartOf(QWidget& window, const char* name) {
    return window.findChild<QChartView*>(QString::fromLatin1(name))->chart();
}
// The days chart also carries a scatter series for the session counts, so the series are filtered
// by type. The first stacked bars found are taken, and a chart without any gives an empty list.
QList<QBarSet*> BarSets(QChart* chart) {
    for (QAbstractSeries* series : chart->series())
        if (auto* bars = qobject_cast<QStackedBarSeries*>(series)) return bars->barSets();
    return {};
}
QList<qreal> Values(QBarSet* set) {
    QList<qreal> values;
    for (int i = 0; i < set->count(); ++i) values << set->at(i);
    return values;
}
QTableView* Table(QWidget& window, const char* name) {
    return window.findChild<QTableView*>(QString::fromLatin1(name));
}
QString TotalsOf(QWidget& window) { return window.findChild<QLabel*>(QStringLiteral("Totals"))->text(); }

// The ampersands stay in the texts, so a comparison covers the mnemonic letters as well as the
// words and their order.
QStringList MenuTexts(QMenuBar* bar) {
    QStringList texts;
    for (QAction* action : bar->actions())
        if (!action->isSeparator()) texts << action->text();
    return texts;
}

// Opened without text translation, so that CRLF and a byte order mark reach the comparison
// unchanged. A file that can't be opened reads as empty, which then fails against the expected
// content.
QByteArray ReadAll(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The click runs the save before it returns, so the SaveAnswers that answers the file dialog has
// to exist before this is called.
void ClickSave(QWidget& window) { window.findChild<QPushButton*>(QStringLiteral("SaveButton"))->click(); }

}  // namespace

// Qt Test runs each private slot as a test of its own. The usual pattern is to fill a list,
// register a callback for the window, and call a Show function that returns once the window is
// closed. Results are mostly copied out and compared afterwards, because a failing QCOMPARE
// returns from the function it stands in, which inside a callback is just the callback.
class StatisticsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowItemOpensStatisticsOfAllSessions();
    void filteredListItemOpensStatisticsOfTheFilteredSessions();
    void totalsCountEverySessionAndTheUndated();
    void dailyChartHasEveryDayAndShowsTheHoveredDay();
    void aYearIsDrawnByWeeksLabelledByMonths();
    void hourlyChartStacksCompletedAndAborted();
    void nodesAreSortedByReceivedBytesAndResortable();
    void ctrlCCopiesSelectedNodesAsTheExportWritesThem();
    void doubleClickOnANodeOpensItsFilteredList();
    void nodeListFromTheFilteredListGivesThatListBack();
    void saveWritesTheChartAsPngAndTheTableAsCsv();
    void everyTabSavesItsOwnTable();
    void aTableTabRefusesAPictureName();
    void chartsAndTablesEachOfferTheTypeUsedLast();
    void aDayIsABarOfAFewLettersWithItsSessionsAsADot();
    void bothValueAxesKeepToOneGrid();
    void keysSwitchTabsAndWalkTheBars();
    // The _data slot is paired with the test by its name: the test runs once for each row it adds.
    void aPeriodAcrossCenturiesHasFourDigitYears_data();
    void aPeriodAcrossCenturiesHasFourDigitYears();
    void aFailedSaveIsTold();
};

// Two windows are nested here: the main window's callback triggers the action, and the statistics
// window it opens is handled by the other callback. Both are registered before ShowSessionList,
// since the test gets control back only after the main window has closed.
void StatisticsWindowTest::mainWindowItemOpensStatisticsOfAllSessions() {
    BrowseFixture fixture;
    TestOperator op;
    // Today is pinned to the day of the later session, so that the outcome does not depend on the
    // date the test is run.
    SetTodayOverride(DayFromCivil(1998, 9, 15));
    BrowseFixture::addLine(
        "Line 1",
        fixture.writeFile("LINE1.LOG", LogStart("14-Sep-1998") +
                                           MailerSession("14-Sep-1998", "09:00:00", "2:5020/1", "Ivan", "09:01:00") +
                                           MailerSession("15-Sep-1998", "12:00:00", "2:5020/2", "Petr", "12:00:30")));
    QStringList menu;
    QKeySequence shortcut;
    QString statusTip;
    QString title;
    QString totals;
    QObject scope;
    WhenWindowOpen(scope, QStringLiteral("StatisticsWindow"), [&](QWidget* window) {
        title = window->windowTitle();
        totals = TotalsOf(*window);
        QTest::keyClick(window, Qt::Key_Escape);
    });
    WhenMainWindowOpen(scope, [&](QWidget* window) {
        // The menu, shortcut and tip are copied while the window is open; after ShowSessionList
        // returns there is no window left to ask.
        menu = MenuTexts(static_cast<QMainWindow*>(window)->menuBar());
        auto* statistics = window->findChild<QAction*>(QStringLiteral("StatisticsAction"));
        shortcut = statistics->shortcut();
        statusTip = statistics->statusTip();
        // The action is triggered first and the main window closed after it, so that the
        // statistics are opened from a living window and ShowSessionList can then return.
        statistics->trigger();
        window->close();
    });
    ShowSessionList();

    // The statistics item has its mnemonic on its second letter because the first one already
    // belongs to the list item.
    QCOMPARE(menu, (QStringList{"&Подробности", "&Фильтр", "С&татистика", "&Список", "&Настройка", "&Выход",
                                "&О программе"}));
    QCOMPARE(shortcut, QKeySequence(QStringLiteral("Ctrl+T")));
    QCOMPARE(statusTip, QStringLiteral("Статистика сеансов по дням, часам и узлам"));
    QCOMPARE(title, QStringLiteral("Статистика - Mibrox v1.0"));
    // Just the beginning is compared: the session counts follow from the log written above, while
    // the byte figures after them depend on what MailerSession puts into it.
    QVERIFY2(totals.startsWith(QStringLiteral("Сеансов: 2, завершено: 2, прервано: 0.")), qPrintable(totals));
    // Closed by Esc: its geometry is in its own section.
    const QString ini = QString::fromStdString(fixture.readIni());
    QVERIFY2(ini.contains(QStringLiteral("[Statistics]")), qPrintable(ini));
    QVERIFY(ini.contains(QStringLiteral("Width=")));
}

// The whole list holds five sessions and the filtered list one of them, so a window opened over
// the wrong list would show 5 in its totals.
void StatisticsWindowTest::filteredListItemOpensStatisticsOfTheFilteredSessions() {
    BrowseFixture fixture;
    TestOperator op;
    FillSample(SessionQueue);
    FilteredSessionQueue.removeAll();
    Add(FilteredSessionQueue, k7Dec26, 9, "1:1/1", "Anna", 100, 9000, "+M");
    // The filter title is kept in the ANSI code page, hence the conversion here; the window title
    // is compared as Unicode.
    FilterTitle = ToAnsi(QStringLiteral("Фильтр по адресу - 1:1/1"));

    QStringList menu;
    QString title;
    QString totals;
    QObject scope;
    WhenWindowOpen(scope, QStringLiteral("StatisticsWindow"), [&](QWidget* window) {
        title = window->windowTitle();
        totals = TotalsOf(*window);
        window->close();
    });
    // The filtered list's window is no QMainWindow to be asked for its bar, so the menu bar is
    // looked up among its children.
    WhenWindowOpen(scope, QStringLiteral("FilteredListWindow"), [&](QWidget* window) {
        menu = MenuTexts(window->findChild<QMenuBar*>());
        auto* statistics = window->findChild<QAction*>(QStringLiteral("StatisticsAction"));
        QCOMPARE(statistics->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
        statistics->trigger();
        window->close();
    });
    ShowFilteredList();

    QCOMPARE(menu, (QStringList{"&Подробности", "&Фильтр", "С&татистика", "&Список", "&Выход"}));
    // The filter title takes the place that the program's name and version have when the window is
    // opened from the main list.
    QCOMPARE(title, QStringLiteral("Статистика - Фильтр по адресу - 1:1/1"));
    QVERIFY2(totals.startsWith(QStringLiteral("Сеансов: 1, завершено: 1, прервано: 0.")), qPrintable(totals));
}

void StatisticsWindowTest::totalsCountEverySessionAndTheUndated() {
    BrowseFixture fixture;
    FillSample(SessionQueue);
    QString totals;
    OnModalWindow act([&](QWidget& window) {
        totals = TotalsOf(window);
        window.close();
    });
    // The second argument becomes the part of the window title after the dash; the other tests
    // pass the same text, and the one that saves a picture finds it again in the heading.
    ShowStatistics(SessionQueue, QStringLiteral("Mibrox v1.0"), nullptr);
    QVERIFY(act.ran());
    // Worked from the sample: 4101 / 1024 = 4.005, shown as 4.0 KiB, and 16101 / 1024 = 15.72,
    // shown as 15.7 KiB. "+" and "+M" both count as completed, which makes three. The undated
    // session is told separately and does not stretch the period.
    QCOMPARE(totals, QStringLiteral("Сеансов: 5, завершено: 3, прервано: 2.   Отправлено: 4.0 KiB, принято: 15.7 KiB.\n"
                                    "С 7-DEC-26 по 9-DEC-26, без даты: 1.   "
                                    "Средняя скорость завершённых сеансов: 1000 CPS."));
}

void StatisticsWindowTest::dailyChartHasEveryDayAndShowsTheHoveredDay() {
    BrowseFixture fixture;
    FillSample(SessionQueue);
    QStringList tabs;
    QList<qreal> received;
    QList<qreal> sent;
    QString hovered;
    QString left;
    QString note;
    OnModalWindow act([&](QWidget& window) {
        for (int i = 0; i < Tabs(window)->count(); ++i) tabs << Tabs(window)->tabText(i);
        const QList<QBarSet*> sets = BarSets(ChartOf(window, "DaysChart"));
        // The order of the sets is the order of stacking, so received bytes lie at the bottom of a
        // bar and sent bytes on top.
        QCOMPARE(sets.size(), 2);
        QCOMPARE(sets[0]->label(), QStringLiteral("Принято"));
        QCOMPARE(sets[1]->label(), QStringLiteral("Отправлено"));
        received = Values(sets[0]);
        sent = Values(sets[1]);
        auto* figures = window.findChild<QLabel*>(QStringLiteral("DayFigures"));
        // The signal is emitted directly instead of moving the pointer, which would depend on the
        // layout of the chart. Index 2 is the third bar, 9 December, counted with the empty day in
        // between.
        emit sets[1]->hovered(true, 2);
        hovered = figures->text();
        // Leaving the bar has to bring the prompt back, or the figures of a day no longer pointed
        // at would stay on show.
        emit sets[1]->hovered(false, 2);
        left = figures->text();
        // The totals contain the same words when a session is undated. The last label that matches
        // is kept, so the note of the tab is expected after the totals in the order of the
        // children.
        for (QLabel* label : window.findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("без даты"))) note = label->text();
        window.close();
    });
    ShowStatistics(SessionQueue, QStringLiteral("Mibrox v1.0"), nullptr);
    QVERIFY(act.ran());
    QCOMPARE(tabs, (QStringList{"По &дням", "По &часам", "&Узлы", "&Линии"}));
    // In KiB: the largest day moves 15 KiB.
    QCOMPARE(received, (QList<qreal>{14000.0 / 1024, 0, 2100.0 / 1024}));
    // The middle day has a bar of height 0: days without sessions keep their place, so the
    // distance between bars is true to the calendar. The first value is 1000 + 100 bytes, the last
    // 3000 + 0.
    QCOMPARE(sent, (QList<qreal>{1100.0 / 1024, 0, 3000.0 / 1024}));
    // The hovered set is the sent one, but the text covers the whole day: 3000 / 1024 = 2.93 gives
    // 2.9 KiB and 2100 / 1024 = 2.05 gives 2.1 KiB.
    QCOMPARE(hovered,
             QStringLiteral("9-DEC-26: сеансов 2 (завершено 0, прервано 2), отправлено 2.9 KiB, принято 2.1 KiB"));
    QVERIFY(left.startsWith(QStringLiteral("Наведите")));
    QCOMPARE(note, QStringLiteral("Сеансов без даты: 1 (в итогах учтены)."));
}

void StatisticsWindowTest::aYearIsDrawnByWeeksLabelledByMonths() {
    BrowseFixture fixture;
    SessionQueue.removeAll();
    const DayNumber first = DayFromCivil(2026, 1, 1);  // a Thursday
    // Every second day gives 183 sessions, from 1 January to 31 December inclusive. Both ends must
    // be present, because the period, and with it the short first and last weeks, is taken from
    // the sessions.
    for (DayNumber day = first; day < first + 365; day += 2) Add(SessionQueue, day, 10, "1:1/1", "A", 10, 10, "+");
    int bars = 0;
    QStringList labels;
    QHash<QString, double> positions;
    QString prompt;
    QString firstWeek;
    QString lastWeek;
    OnModalWindow act([&](QWidget& window) {
        QChart* chart = ChartOf(window, "DaysChart");
        bars = BarSets(chart).at(0)->count();
        // The category axis is the one that carries the dates; its labels are kept together with
        // the place where each stands, for checking against the calendar below.
        for (QAbstractAxis* axis : chart->axes(Qt::Horizontal))
            if (auto* dates = qobject_cast<QCategoryAxis*>(axis)) {
                labels = dates->categoriesLabels();
                for (const QString& label : labels) positions[label] = dates->endValue(label);
            }
        auto* figures = window.findChild<QLabel*>(QStringLiteral("DayFigures"));
        // Read before the chart gets the focus: taking the focus chooses a bar, which replaces the
        // prompt by that bar's figures.
        prompt = figures->text();
        auto* view = window.findChild<QChartView*>(QStringLiteral("DaysChart"));
        view->setFocus();
        // End and Home choose the last and the first bar. The figures are copied after each key,
        // since the next one overwrites the label.
        QTest::keyClick(view, Qt::Key_End);
        lastWeek = figures->text();
        QTest::keyClick(view, Qt::Key_Home);
        firstWeek = figures->text();
        window.close();
    });
    ShowStatistics(SessionQueue, QStringLiteral("Mibrox v1.0"), nullptr);
    QVERIFY(act.ran());
    QCOMPARE(bars, 53);  // 1-4 January, 51 weeks from Monday to Sunday, 28-31 December
    QCOMPARE(prompt, QStringLiteral("Наведите указатель на столбец или выберите его стрелками, чтобы увидеть "
                                    "цифры недели."));
    // The first of a month each, as many as the width holds, at the month's first day inside
    // its week's bar (bar i spans i - 0.5 to i + 0.5; the first bar is 1 to 4 January).
    QVERIFY2(labels.size() >= 2 && labels.size() <= 12, qPrintable(labels.join(' ')));
    QCOMPARE(labels.front(), QStringLiteral("01.01"));
    // 1 January 2026 is a Thursday, so the bars run from Monday to Sunday only from the 5th on.
    // Everything before that day is bar 0.
    const DayNumber firstMonday = DayFromCivil(2026, 1, 5);
    // For example 1 February: it is 27 days after 5 January, so 27 / 7 = 3 and the bar is 4, which
    // starts on 26 January. The day is the seventh of that bar, and its place is 4 - 0.5 + 6.5 / 7
    // = 4.43.
    for (const QString& label : labels) {
        QVERIFY2(label.startsWith(QStringLiteral("01.")), qPrintable(label));
        // A label reads day, dot, month, so the month starts at the fourth character.
        const DayNumber day = DayFromCivil(2026, label.mid(3).toInt(), 1);
        const int bar = day < firstMonday ? 0 : 1 + (day - firstMonday) / 7;
        const DayNumber barStart = bar == 0 ? first : firstMonday + 7 * (bar - 1);
        // The first bar covers four days and the others here seven. The last bar is short too, but
        // 28 to 31 December holds no first of a month, so no label ever needs its length.
        const double barDays = bar == 0 ? 4 : 7;
        // The half day puts the label at the middle of its day: 1 January stands at -0.5 + 0.5 / 4
        // = -0.375, just inside the left edge of bar 0.
        QCOMPARE(positions.value(label), bar - 0.5 + (day - barStart + 0.5) / barDays);
    }
    // A week cut short by the period names the days it really covers, not the Monday before it.
    // Sessions fall on 1 and 3 January, ten bytes each way apiece.
    QCOMPARE(firstWeek, QStringLiteral("С 1-JAN-26 по 4-JAN-26: сеансов 2 (завершено 2, прервано 0), "
                                       "отправлено 20 B, принято 20 B"));
    // The sessions of the last bar are those of 29 and 31 December.
    QCOMPARE(lastWeek, QStringLiteral("С 28-DEC-26 по 31-DEC-26: сеансов 2 (завершено 2, прервано 0), "
                                      "отправлено 20 B, принято 20 B"));
}

void StatisticsWindowTest::hourlyChartStacksCompletedAndAborted() {
    BrowseFixture fixture;
    FillSample(SessionQueue);
    Add(SessionQueue, k7Dec26, 9, "1:1/1", "Anna", 0, 0, "");  // neither completed nor aborted
    QStringList names;
    QList<QList<qreal>> values;
    QString note;
    OnModalWindow act([&](QWidget& window) {
        for (QBarSet* set : BarSets(ChartOf(window, "HoursChart"))) {
            names << set->label();
            // The values are copied while the window is open, because the bar sets belong to its
            // chart.
            values << Values(set);
        }
        for (QLabel* label : window.findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("без времени"))) note = label->text();
        window.close();
    });
    ShowStatistics(SessionQueue, QStringLiteral("Mibrox v1.0"), nullptr);
    QVERIFY(act.ran());
    QCOMPARE(names, (QStringList{"Завершено", "Прервано", "Прочие"}));
    QCOMPARE(values.size(), 3);
    // One bar for every hour of the day, with or without sessions, so that an index is the hour
    // itself.
    QCOMPARE(values[0].size(), 24);
    // Hours are added up over all days: the two completed sessions at 9 are of one day, the two
    // aborted ones at 23 as well, and the sixth session goes to the third set.
    QCOMPARE(values[0][9], 2.0);
    QCOMPARE(values[1][23], 2.0);
    QCOMPARE(values[2][9], 1.0);
    // The session without a time carries 0 in that field. Midnight must stay empty, or it would
    // have been counted as a session at 00:15 or thereabouts instead of being told in the note.
    QCOMPARE(values[0][0] + values[1][0] + values[2][0], 0.0);
    QCOMPARE(note, QStringLiteral("Сеансов без времени: 1 (в итогах учтены)."));
}

void StatisticsWindowTest::nodesAreSortedByReceivedBytesAndResortable() {
    BrowseFixture fixture;
    FillSample(SessionQueue);
    QStringList byReceived;
    QStringList sysops;
    QStringList byAddress;
    QStringList lines;
    OnModalWindow act([&](QWidget& window) {
        QTableView* nodes = Table(window, "NodesTable");
        // Read before anything is clicked, so this is the order in which the window first shows
        // the table.
        byReceived = TextsOfColumn(nodes, 0);
        sysops = TextsOfColumn(nodes, 1);
        QCOMPARE(nodes->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Принято"));
        // Setting the indicator sorts the table just as a click on the header would, without
        // needing the header's coordinates.
        nodes->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
        byAddress = TextsOfColumn(nodes, 0);
        lines = TextsOfColumn(Table(window, "LinesTable"), 0);
        window.close();
    });
    ShowStatistics(SessionQueue, QStringLiteral("Mibrox v1.0"), nullptr);
    QVERIFY(act.ran());
    // Received bytes, largest first: 1:1/1 has 9000 + 1 = 9001, 2:5020/52 has 5000 + 2000 = 7000
    // and 2:463/10 has 100.
    QCOMPARE(byReceived, (QStringList{"1:1/1", "2:5020/52", "2:463/10"}));
    QCOMPARE(sysops, (QStringList{"Anna", "Ivan Petrov", "Oleg"}));
    // By address the last two change places, which shows that the table was sorted anew and not
    // left as it was.
    QCOMPARE(byAddress, (QStringList{"1:1/1", "2:463/10", "2:5020/52"}));
    // The sample's five sessions share the default line, so they make one row.
    QCOMPARE(lines, QStringList{"Line 1"});
}

void StatisticsWindowTest::ctrlCCopiesSelectedNodesAsTheExportWritesThem() {
    BrowseFixture fixture;
    FillSample(SessionQueue);
    // Emptied first, so that text left by something else cannot be taken for the result of the
    // copy.
    QGuiApplication::clipboard()->clear();
    OnModalWindow act([&](QWidget& window) {
        Tabs(window)->setCurrentIndex(2);
        QTableView* nodes = Table(window, "NodesTable");
        nodes->selectRow(0);
        // Select without Clear adds the third row to the first. The row left out between them
        // shows that the copy takes the selected rows and not the span they cover.
        nodes->selectionModel()->select(nodes->model()->index(2, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keySequence(nodes, QKeySequence(QKeySequence::Copy));
        window.close();
    });
    ShowStatistics(SessionQueue, QStringLiteral("Mibrox v1.0"), nullptr);
    QVERIFY(act.ran());
    // The copy has the raw form of the TSV export: a header, plain byte counts and ISO dates
    // instead of what the cells show. The undated session is in the counts of 1:1/1 but not in its
    // first and last dates. The speed of 2:463/10 is 0 because none of its sessions was completed.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("address\tsysop\tsessions\tcompleted\taborted\tsent\treceived\tcps\tfirst\tlast\t"
                            "filesreceived\tfilessent\n"
                            "1:1/1\tAnna\t2\t2\t0\t101\t9001\t1000\t2026-12-07\t2026-12-07\t0\t0\n"
                            "2:463/10\tOleg\t1\t0\t1\t0\t100\t0\t2026-12-09\t2026-12-09\t0\t0\n"));
}

void StatisticsWindowTest::doubleClickOnANodeOpensItsFilteredList() {
    BrowseFixture fixture;
    FillSample(SessionQueue);
    QString filteredTitle;
    // Starts at -1, so that a list that never opened is told apart from one that opened empty.
    int filteredRows = -1;
    QObject scope;
    WhenWindowOpen(scope, QStringLiteral("FilteredListWindow"), [&](QWidget* window) {
        filteredTitle = window->windowTitle();
        filteredRows = window->findChild<QTableView*>()->model()->rowCount();
        window->close();
    });
    OnModalWindow act([&](QWidget& window) {
        Tabs(window)->setCurrentIndex(2);
        QApplication::processEvents();  // lays the table out
        QTableView* nodes = Table(window, "NodesTable");
        // visualRect is in the coordinates of the viewport, which is why the clicks go to the
        // viewport and not to the table.
        const QRect cell = nodes->visualRect(nodes->model()->index(1, 0));  // 2:5020/52
        // A real double click begins with a plain press and release, so one is sent before the
        // double-click event.
        QTest::mouseClick(nodes->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(nodes->viewport(), Qt::LeftButton, {}, cell.center());
        window.close();
    });
    // The fourth argument is what the window calls for the chosen node; here it is the function
    // that opens the filtered list of an address.
    ShowStatistics(SessionQueue, QStringLiteral("Mibrox v1.0"), nullptr, ShowFilteredListOfAddress);
    QVERIFY(act.ran());
    QCOMPARE(filteredTitle, QStringLiteral("Фильтр по адресу - 2:5020/52"));
    // The node has two sessions in the sample, of 7 and 9 December.
    QCOMPARE(filteredRows, 2);
}

// The nested list of an address uses the same globals, FilteredSessionQueue and FilterTitle, as
// the list the statistics were opened from. Both have to be put back when it closes, or the outer
// window would show another list's sessions under another title.
void StatisticsWindowTest::nodeListFromTheFilteredListGivesThatListBack() {
    BrowseFixture fixture;
    FillSample(SessionQueue);
    FilteredSessionQueue.removeAll();
    // One session against the two that 1:1/1 has in the whole list, so the nested list and the
    // restored one can be told apart by their counts.
    Add(FilteredSessionQueue, 0, -1, "1:1/1", "Anna", 1, 1, "+");
    FilterTitle = ToAnsi(QStringLiteral("Фильтр по дате - "));
    int nestedRows = -1;
    QObject scope;
    WhenWindowOpen(scope, QStringLiteral("FilteredListWindow"), [&](QWidget* window) {
        nestedRows = window->findChild<QTableView*>()->model()->rowCount();
        window->close();
    });
    OnModalWindow act([&](QWidget& window) {
        QTableView* nodes = Table(window, "NodesTable");
        Tabs(window)->setCurrentIndex(2);
        nodes->setCurrentIndex(nodes->model()->index(0, 0));
        // Return on the current row opens the node's list as a double click does; the current
        // index must be set first, since the key acts on it.
        QTest::keyClick(nodes, Qt::Key_Return);
        window.close();
    });
    ShowStatistics(FilteredSessionQueue, QStringLiteral("Фильтр по дате -"), nullptr, ShowFilteredListOfAddress);
    QVERIFY(act.ran());
    QCOMPARE(nestedRows, 2);  // the address's sessions of the whole list
    QCOMPARE(FilteredSessionQueue.count(), std::size_t{1});
    // Entries are counted from 1. The date 0 identifies the session put in above, so the content
    // has come back and not just the count.
    QCOMPARE(FilteredSessionQueue.entry(1).date, 0);
    // The title was set with a trailing space, which clipped() leaves out.
    QCOMPARE(FromAnsi(FilterTitle.clipped()), QStringLiteral("Фильтр по дате -"));
}

void StatisticsWindowTest::saveWritesTheChartAsPngAndTheTableAsCsv() {
    BrowseFixture fixture;
    FillSample(SessionQueue);
    const std::string png = fixture.path("days.png");
    const std::string csv = fixture.path("days.csv");
    const std::string nodes = fixture.path("nodes.csv");
    const std::string nodesTsv = fixture.path("nodes.txt");
    QString pngFilters;
    QString nodeFilters;
    QSize chartPixels;
    OnModalWindow act([&](QWidget& window) {
        auto* chart = window.findChild<QChartView*>(QStringLiteral("DaysChart"));
        // The size in device pixels, because the picture is compared pixel by pixel with what a
        // scaled screen would show.
        chartPixels = chart->size() * chart->devicePixelRatio();
        {
            // Each save has its own block, so that one set of answers is gone before the next
            // takes over the dialog.
            SaveAnswers answer(QString::fromStdString(png), SaveFilterText(SavedFormat::Png));
            ClickSave(window);
            pngFilters = answer.asked.at(0).filters;
        }
        {
            // The name's extension decides, not the type left chosen.
            SaveAnswers answer(QString::fromStdString(csv), SaveFilterText(SavedFormat::Png));
            ClickSave(window);
        }
        Tabs(window)->setCurrentIndex(2);
        {
            SaveAnswers answer(QString::fromStdString(nodes), SaveFilterText(SavedFormat::Csv));
            ClickSave(window);
            nodeFilters = answer.asked.at(0).filters;
        }
        {
            // The same rule for a table: the chosen type is CSV, but a name ending in .txt is
            // written with tabs.
            SaveAnswers answer(QString::fromStdString(nodesTsv), SaveFilterText(SavedFormat::Csv));
            ClickSave(window);
        }
        window.close();
    });
    ShowStatistics(SessionQueue, QStringLiteral("Mibrox v1.0"), nullptr);
    QVERIFY(act.ran());
    // A chart tab offers the picture first and then both table formats, since the figures behind
    // the chart can be saved as well. The node tab below it offers no picture.
    QCOMPARE(pngFilters, QStringLiteral("Рисунок PNG (*.png);;Таблица CSV (*.csv);;Текст с табуляциями (*.tsv *.txt)"));
    QCOMPARE(nodeFilters, QStringLiteral("Таблица CSV (*.csv);;Текст с табуляциями (*.tsv *.txt)"));
    // The chart under a heading of the title and the period, which the file keeps as text too.
    const QImage image(QString::fromStdString(png), "PNG");
    QVERIFY(!image.isNull());
    QCOMPARE(image.width(), chartPixels.width());
    // The picture is as wide as the chart, so all the extra height is the heading above it.
    const int heading = image.height() - chartPixels.height();
    QVERIFY2(heading > 20, qPrintable(QString::number(heading)));
    // Dark pixels in the heading strip show that text was really drawn there; a blank strip of the
    // right height would pass the size checks alone.
    int inked = 0;
    for (int y = 0; y < heading; ++y)
        for (int x = 0; x < image.width(); ++x) inked += qGray(image.pixel(x, y)) < 128;
    QVERIFY(inked > 50);
    // The tab's name goes into the title without the ampersand of its mnemonic.
    QCOMPARE(image.text(QStringLiteral("Title")), QStringLiteral("Статистика - Mibrox v1.0: По дням"));
    QCOMPARE(image.text(QStringLiteral("Description")), QStringLiteral("С 7-DEC-26 по 9-DEC-26, по дням"));
    // Both tables begin with the UTF-8 byte order mark, as spreadsheets' own UTF-8 CSV does.
    QCOMPARE(ReadAll(csv), QByteArray("\xEF\xBB\xBF"
                                      "date,sessions,completed,aborted,sent,received\r\n"
                                      "2026-12-07,2,2,0,1100,14000\r\n"
                                      "2026-12-08,0,0,0,0,0\r\n"
                                      "2026-12-09,2,0,2,3000,2100\r\n"
                                      ",1,1,0,1,1\r\n"));
    // The rows come in the order of the table on the screen, by received bytes. CSV lines end in
    // CRLF.
    QCOMPARE(ReadAll(nodes), QByteArray("\xEF\xBB\xBF"
                                        "address,sysop,sessions,completed,aborted,sent,received,cps,first,last,"
                                        "filesreceived,filessent\r\n"
                                        "1:1/1,Anna,2,2,0,101,9001,1000,2026-12-07,2026-12-07,0,0\r\n"
                                        "2:5020/52,Ivan Petrov,2,1,1,4000,7000,1000,2026-12-07,2026-12-09,0,0\r\n"
                                        "2:463/10,Oleg,1,0,1,0,100,0,2026-12-09,2026-12-09,0,0\r\n"));
    // Tab-separated text has neither the byte order mark nor the CRLF of CSV, though the rows and
    // their order are the same.
    QCOMPARE(ReadAll(nodesTsv),
             QByteArray("address\tsysop\tsessions\tcompleted\taborted\tsent\treceived\tcps\tfirst\tlast\t"
                        "filesreceived\tfilessent\n"
                        "1:1/1\tAnna\t2\t2\t0\t101\t9001\t1000\t2026-12-07\t2026-12-07\t0\t0\n"
                        "2:5020/52\tIvan Petrov\t2\t1\t1\t4000\t7000\t1000\t2026-12-07\t2026-12-09\t0\t0\n"
                        "2:463/10\tOleg\t1\t0\t1\t0\t100\t0\t2026-12-09\t2026-12-09\t0\t0\n"));
}

// Each tab is a table of kStatisticsTables, saved as TSV under its own header with the rows
// that table has.
void StatisticsWindowTest::everyTabSavesItsOwnTable() {
    BrowseFixture fixture;
    FillSample(SessionQueue);
    // Collected from the same list that the window is opened over, so the expected files are made
    // from the same figures.
    const SessionStatistics statistics = CollectStatistics(SessionQueue);
    QStringList tabTexts;
    std::vector<std::string> paths;
    std::vector<QString> offered;
    OnModalWindow act([&](QWidget& window) {
        QTabWidget* tabs = Tabs(window);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            tabTexts << tabs->tabText(tab);
            paths.push_back(fixture.path("table" + std::to_string(tab) + ".tsv"));
            // Made anew for each tab, so asked holds the request of this save alone.
            SaveAnswers answer(QString::fromStdString(paths.back()), SaveFilterText(SavedFormat::Tsv));
            ClickSave(window);
            // If no dialog was asked for, an empty path is kept in its place. The vectors stay in
            // step with the tabs and the check of the offered name fails below.
            offered.push_back(answer.asked.empty() ? QString() : answer.asked.front().startPath);
        }
        window.close();
    });
    ShowStatistics(SessionQueue, QStringLiteral("Mibrox v1.0"), nullptr);
    QVERIFY(act.ran());
    // Checked before the loop, which uses one index for the tabs, the paths and the offered names.
    QCOMPARE(tabTexts.size(), static_cast<qsizetype>(std::size(kStatisticsTables)));
    for (std::size_t i = 0; i < std::size(kStatisticsTables); ++i) {
        const StatisticsTableKind& kind = kStatisticsTables[i];
        // The table's names are given with their lengths, so the conversion does not look for a
        // terminating zero.
        QCOMPARE(tabTexts[static_cast<qsizetype>(i)], QString::fromUtf8(kind.tab.data(), kind.tab.size()));
        // The part after the last slash is the file name; the folder in front of it is not this
        // test's concern.
        QVERIFY2(offered[i]
                     .section(QLatin1Char('/'), -1)
                     .startsWith(QString::fromLatin1(kind.savedName.data(), kind.savedName.size()) + QLatin1Char('.')),
                 qPrintable(offered[i]));
        // The expected text goes through the same row writer as an export, so this test checks
        // that a tab saves the right table; the literal contents are checked in the test before
        // it.
        std::string expected;
        StatisticsRowWriter rows(expected, TextFormat::Tsv);
        rows.row(StatisticsHeader(kind.id));
        ForEachStatisticsRow(statistics, kind.id, [&](const std::vector<std::string>& row) { rows.row(row); });
        const QByteArray saved = ReadAll(paths[i]);
        // The header is compared first, so a tab that saved another table fails on one short line
        // before the whole contents are compared.
        QCOMPARE(saved.left(saved.indexOf('\n')), QByteArray::fromStdString(expected.substr(0, expected.find('\n'))));
        QCOMPARE(saved, QByteArray::fromStdString(expected));
    }
}

void StatisticsWindowTest::aTableTabRefusesAPictureName() {
    BrowseFixture fixture;
    TestOperator op;
    FillSample(SessionQueue);
    const QString picture = QString::fromStdString(fixture.path("lines.png"));
    const QString table = QString::fromStdString(fixture.path("lines"));
    std::vector<SaveFileRequest> asked;
    OnModalWindow act([&](QWidget& window) {
        Tabs(window)->setCurrentIndex(3);
        // Two answers for one click: the picture name is refused, and the dialog asked again gets
        // the second. That name has no extension, so the type chosen with it decides.
        SaveAnswers answer({{picture, SaveFilterText(SavedFormat::Csv)}, {table, SaveFilterText(SavedFormat::Tsv)}});
        ClickSave(window);
        // Copied out because the answers end with the callback.
        asked = answer.asked;
        window.close();
    });
    ShowStatistics(SessionQueue, QStringLiteral("Mibrox v1.0"), nullptr);
    QVERIFY(act.ran());
    // TestOperator collects the message boxes. Exactly one is expected: the refusal, with nothing
    // said about the second, successful save.
    QCOMPARE(op.boxes.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(op.boxes[0].caption), QStringLiteral("Сохранить - Линии"));
    QCOMPARE(QString::fromStdString(op.boxes[0].text),
             QStringLiteral("Здесь нельзя сохранить «Рисунок PNG»: ") + picture +
                 QStringLiteral("\nМожно сохранить: Таблица CSV (*.csv), Текст с табуляциями (*.tsv *.txt)."));
    // The refusal comes before anything is written.
    QVERIFY(!QFile::exists(picture));
    // The dialog came back on the refused name; the name typed next, without an extension, got
    // the chosen type's.
    QCOMPARE(asked.size(), std::size_t{2});
    QCOMPARE(asked[1].startPath, picture);
    QVERIFY(ReadAll(table.toStdString() + ".tsv").startsWith("line\tsessions\t"));
}

void StatisticsWindowTest::chartsAndTablesEachOfferTheTypeUsedLast() {
    BrowseFixture fixture;
    FillSample(SessionQueue);
    // The path of an empty name is the fixture's folder with its slash, so names can be appended
    // directly.
    const QString folder = QString::fromStdString(fixture.path(""));
    std::vector<SaveFileRequest> asked;
    OnModalWindow act([&](QWidget& window) {
        Tabs(window)->setCurrentIndex(2);
        const auto saveAs = [&](const char* name, SavedFormat type) {
            SaveAnswers answer(folder + QLatin1String(name), SaveFilterText(type));
            ClickSave(window);
            asked.push_back(answer.asked.at(0));
        };
        // The name and the chosen type disagree on purpose: what is remembered has to be TSV, the
        // format written, and not CSV, the type chosen.
        saveAs("nodes.tsv", SavedFormat::Csv);
        Tabs(window)->setCurrentIndex(3);
        saveAs("lines.tsv", SavedFormat::Tsv);
        Tabs(window)->setCurrentIndex(0);
        saveAs("days.png", SavedFormat::Png);
        window.close();
    });
    ShowStatistics(SessionQueue, QStringLiteral("Mibrox v1.0"), nullptr);
    QVERIFY(act.ran());
    QCOMPARE(asked.size(), std::size_t{3});
    // The first request shows the defaults, CSV in the home folder, so nothing may be remembered
    // from an earlier test at this point.
    QCOMPARE(asked[0].selectedFilter, SaveFilterText(SavedFormat::Csv));
    QCOMPARE(asked[0].startPath, QDir::homePath() + QStringLiteral("/statistics-nodes.csv"));
    // The table before was written as TSV, by its name: the next table is offered as TSV, where
    // it went; the chart keeps its own type, PNG.
    QCOMPARE(asked[1].selectedFilter, SaveFilterText(SavedFormat::Tsv));
    QCOMPARE(asked[1].startPath, folder + QStringLiteral("statistics-lines.tsv"));
    // The type is remembered apart for charts and tables, the folder together: after two saves as
    // TSV the chart still offers PNG, but in the folder the tables went to.
    QCOMPARE(asked[2].selectedFilter, SaveFilterText(SavedFormat::Png));
    QCOMPARE(asked[2].startPath, folder + QStringLiteral("statistics-days.png"));
}

void StatisticsWindowTest::aFailedSaveIsTold() {
    BrowseFixture fixture;
    TestOperator op;
    FillSample(SessionQueue);
    // The folder does not exist, so opening the file for writing fails whatever the rights of the
    // user are.
    const QString path = QString::fromStdString(fixture.path("no such folder/nodes.csv"));
    OnModalWindow act([&](QWidget& window) {
        Tabs(window)->setCurrentIndex(2);
        SaveAnswers answer(path, SaveFilterText(SavedFormat::Csv));
        ClickSave(window);
        window.close();
    });
    ShowStatistics(SessionQueue, QStringLiteral("Mibrox v1.0"), nullptr);
    QVERIFY(act.ran());
    // The failure is told once, with the full path. The dialog is not asked again, unlike after a
    // refused name.
    QCOMPARE(op.boxes.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(op.boxes[0].text), QStringLiteral("Не удалось записать файл ") + path);
    QVERIFY(!QFile::exists(path));
}

void StatisticsWindowTest::aDayIsABarOfAFewLettersWithItsSessionsAsADot() {
    BrowseFixture fixture;
    SessionQueue.removeAll();
    // Two sessions of one day, so the chart has a single bar and the dot must stand at 2, apart
    // from the 18000 bytes they received.
    Add(SessionQueue, k7Dec26, 9, "1:1/1", "Anna", 100, 9000, "+");
    Add(SessionQueue, k7Dec26, 10, "1:1/1", "Anna", 100, 9000, "+");
    double barPixels = 0;
    double plotWidth = 0;
    double lineHeight = 0;
    QList<QPointF> dots;
    qreal dotSize = 0;
    OnModalWindow act([&](QWidget& window) {
        QChart* chart = ChartOf(window, "DaysChart");
        plotWidth = chart->plotArea().width();
        for (QAbstractSeries* series : chart->series()) {
            // The bar width is a fraction of one category. With a single day the category is the
            // whole plot, so multiplying by the plot's width gives pixels.
            if (auto* bars = qobject_cast<QStackedBarSeries*>(series)) barPixels = bars->barWidth() * plotWidth;
            if (auto* points = qobject_cast<QScatterSeries*>(series)) {
                dots = points->points();
                dotSize = points->markerSize();
            }
        }
        // The width of a bar is judged by the height of the axis labels' font, so the limits hold
        // for any font size or screen scale.
        for (QAbstractAxis* axis : chart->axes(Qt::Horizontal)) lineHeight = QFontMetricsF(axis->labelsFont()).height();
        window.close();
    });
    ShowStatistics(SessionQueue, QStringLiteral("Mibrox v1.0"), nullptr);
    QVERIFY(act.ran());
    // The plot has to be wide for the next check to mean anything; in a narrow one an unlimited
    // bar might fit the limit too.
    QVERIFY(plotWidth > 200);
    // Between one and four line heights: a lone day must not fill the plot. The half pixel allows
    // for rounding.
    QVERIFY2(barPixels >= lineHeight && barPixels <= 4 * lineHeight + 0.5,
             qPrintable(QStringLiteral("%1 of %2").arg(barPixels).arg(plotWidth)));
    // The x value is the index of the bar and the y value the number of sessions.
    QCOMPARE(dots, (QList<QPointF>{{0, 2}}));
    QVERIFY(dotSize >= 6);
}

void StatisticsWindowTest::bothValueAxesKeepToOneGrid() {
    BrowseFixture fixture;
    FillSample(SessionQueue);
    // Seven on 8 December make the largest count of a day odd, so an axis ending exactly there
    // would hardly divide into whole steps.
    for (int i = 0; i < 7; ++i) Add(SessionQueue, k7Dec26 + 1, 12, "1:1/1", "Anna", 10, 10, "+");  // 7 on a day
    QValueAxis* bytes = nullptr;
    QValueAxis* count = nullptr;
    // Both flags start as the opposite of what is expected, so a callback that never read the axes
    // cannot pass.
    bool bytesGrid = false;
    bool countGrid = true;
    int bytesTicks = 0;
    int countTicks = 0;
    double countMax = 0;
    OnModalWindow act([&](QWidget& window) {
        QChart* chart = ChartOf(window, "DaysChart");
        // The first vertical axis measures bytes, the second sessions. value() gives null for a
        // missing axis, where indexing would be out of range.
        bytes = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
        count = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(1));
        if (!bytes || !count) return;
        QCOMPARE(chart->axes(Qt::Vertical).size(), 2);
        bytesGrid = bytes->isGridLineVisible();
        countGrid = count->isGridLineVisible() || count->isMinorGridLineVisible();
        bytesTicks = bytes->tickCount();
        countTicks = count->tickCount();
        countMax = count->max();
        window.close();
    });
    ShowStatistics(SessionQueue, QStringLiteral("Mibrox v1.0"), nullptr);
    QVERIFY(act.ran());
    // Just tested for null: the axes belong to the window's chart, so everything wanted from them
    // was copied in the callback.
    QVERIFY(bytes && count);
    QVERIFY(bytesGrid);
    QVERIFY(!countGrid);
    // The counts on the ticks of the bytes' grid lines, each a whole number.
    QCOMPARE(countTicks, bytesTicks);
    QVERIFY(countMax >= 7);
    // The ticks bound one interval fewer than their number: with 5 ticks a maximum of 8 gives
    // steps of 2, while 10 would give 2.5 and fail.
    const double step = countMax / (countTicks - 1);
    QCOMPARE(step, std::round(step));
}

void StatisticsWindowTest::keysSwitchTabsAndWalkTheBars() {
    BrowseFixture fixture;
    FillSample(SessionQueue);
    QList<int> tabsSeen;
    QString lastHour;
    QString dayBefore;
    QStringList buttons;
    bool closedByMnemonic = false;
    OnModalWindow act([&](QWidget& window) {
        QTabWidget* tabs = Tabs(window);
        for (QPushButton* button : window.findChildren<QPushButton*>()) buttons << button->text();
        // Keyboard focus and shortcuts need an active window, so nothing is pressed until the
        // window system has made it one.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Records the current tab after each key. The focus is moved first because the keys have
        // to work from wherever it is: a button, the tab bar or a table.
        const auto press = [&](QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers) {
            focus->setFocus();
            QTest::keyClick(focus, key, modifiers);
            tabsSeen << tabs->currentIndex();
        };
        QWidget* save = window.findChild<QPushButton*>(QStringLiteral("SaveButton"));
        press(save, Qt::Key_Tab, Qt::ControlModifier);
        press(tabs->tabBar(), Qt::Key_PageDown, Qt::ControlModifier);
        QWidget* nodes = Table(window, "NodesTable");
        // A table uses Page Down for scrolling; with Ctrl it must still switch the tab, here from
        // 2 to 3.
        press(nodes, Qt::Key_PageDown, Qt::ControlModifier);
        press(save, Qt::Key_Tab, Qt::ControlModifier);  // round to the first
        press(tabs->tabBar(), Qt::Key_PageUp, Qt::ControlModifier);
        // With Shift held, Tab arrives as the key Backtab, so that is the key sent for
        // Ctrl+Shift+Tab.
        press(save, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        tabs->setCurrentIndex(1);  // По часам
        auto* hours = window.findChild<QChartView*>(QStringLiteral("HoursChart"));
        hours->setFocus();  // the last hour, chosen on taking the focus
        lastHour = window.findChild<QLabel*>(QStringLiteral("HourFigures"))->text();
        tabs->setCurrentIndex(0);
        auto* days = window.findChild<QChartView*>(QStringLiteral("DaysChart"));
        days->setFocus();
        // Taking the focus chose the last bar, 9 December, so one step to the left is the empty 8
        // December: the keys stop at days without sessions too.
        QTest::keyClick(days, Qt::Key_Left);
        dayBefore = window.findChild<QLabel*>(QStringLiteral("DayFigures"))->text();
        // The key is taken from the mnemonic of the button's text, so it is the same Cyrillic
        // letter that Qt derives for the button. The letter itself is then passed as the text of
        // the event.
        const auto close = static_cast<Qt::Key>(QKeySequence::mnemonic(QStringLiteral("&Закрыть"))[0].key());
        QTest::sendKeyEvent(QTest::Click, days, close, QStringLiteral("з"), Qt::AltModifier);
        closedByMnemonic = QTest::qWaitFor([&] { return !window.isVisible(); });  // a mnemonic clicks after a moment
    });
    ShowStatistics(SessionQueue, QStringLiteral("Mibrox v1.0"), nullptr);
    QVERIFY(act.ran());
    // The first tab was 0. Three keys go forward to 3, the fourth wraps to 0, Ctrl+Page Up wraps
    // back to 3 and Ctrl+Shift+Tab goes on to 2.
    QCOMPARE(tabsSeen, (QList<int>{1, 2, 3, 0, 3, 2}));
    QCOMPARE(lastHour, QStringLiteral("23:00–23:59: сеансов 2 (завершено 0, прервано 2)"));
    QCOMPARE(dayBefore, QStringLiteral("8-DEC-26: сеансов 0 (завершено 0, прервано 0), отправлено 0 B, принято 0 B"));
    QCOMPARE(buttons, (QStringList{"&Сохранить…", "&Закрыть"}));
    QVERIFY(closedByMnemonic);
}

void StatisticsWindowTest::aPeriodAcrossCenturiesHasFourDigitYears_data() {
    // The names of the columns are what QFETCH looks up in the test, so the two have to change
    // together.
    QTest::addColumn<DayNumber>("first");
    QTest::addColumn<DayNumber>("last");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("firstInTable");
    // Both years lie in one century, so two digits are enough: 00 and 99 cannot be confused. The
    // next rows leave the century and need four.
    QTest::newRow("2000-2099") << DayFromCivil(2000, 2, 29) << DayFromCivil(2099, 12, 31) << "С 29-FEB-00 по 31-DEC-99"
                               << "29-FEB-00";
    // The window has to open over almost eight thousand years with just two sessions in them.
    QTest::newRow("2000-9999") << DayFromCivil(2000, 2, 29) << DayFromCivil(9999, 12, 31)
                               << "С 29-FEB-2000 по 31-DEC-9999"
                               << "29-FEB-2000";
    // What counts is the change of century and not the length: two neighbouring days already get
    // four digits.
    QTest::newRow("over the turn") << DayFromCivil(1999, 12, 31) << DayFromCivil(2000, 1, 1)
                                   << "С 31-DEC-1999 по 1-JAN-2000"
                                   << "31-DEC-1999";
}

void StatisticsWindowTest::aPeriodAcrossCenturiesHasFourDigitYears() {
    QFETCH(DayNumber, first);
    QFETCH(DayNumber, last);
    QFETCH(QString, period);
    QFETCH(QString, firstInTable);
    BrowseFixture fixture;
    SessionQueue.removeAll();
    // The two sessions are the ends of the period, and both belong to one node, so its first date
    // in the table is the start of the period.
    Add(SessionQueue, first, 9, "1:1/1", "Anna", 1, 1, "+");
    Add(SessionQueue, last, 9, "1:1/1", "Anna", 1, 1, "+");
    QString totals;
    QString tableFirst;
    OnModalWindow act([&](QWidget& window) {
        totals = TotalsOf(window);
        // value(0) gives an empty string when the table has no rows, which then fails the
        // comparison.
        tableFirst = TextsOfColumn(Table(window, "NodesTable"), 8).value(0);  // "Первый"
        window.close();
    });
    ShowStatistics(SessionQueue, QStringLiteral("Mibrox v1.0"), nullptr);
    QVERIFY(act.ran());
    // The period opens the second line, and the full stop right after it leaves no room for a
    // count of undated sessions.
    QVERIFY2(totals.contains(QLatin1Char('\n') + period + QLatin1Char('.')), qPrintable(totals));
    // The table follows the same rule as the totals, so one date is not written in two ways in one
    // window.
    QCOMPARE(tableFirst, firstInTable);
}

// Provides main with an application object for the widgets. The .moc include after it is needed
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(StatisticsWindowTest)
#include "statistics_window_test.moc"
