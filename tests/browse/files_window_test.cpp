// SPDX-License-Identifier: GPL-3.0-or-later
// The files window over logs of every kind of file line, loaded as the program loads its lines:
// opened from both lists by a shortcut no other command has, the rows of exactly their files
// in session order, the headers sorting (names without regard to case, sizes as numbers), the
// name filter with its totals, Ctrl+C and "Сохранить…" as the export writes the rows, Enter to
// the session's details, and the geometry in section Files.

#include "browse/ui/files_window.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <algorithm>

#include "../common/modal_window.h"
#include "browse/ui/filtered_list_window.h"
#include "browse/ui/save_target.h"
#include "browse/ui/session_list_view.h"
#include "browse/ui/session_list_window.h"
#include "browse/ui/statistics_text.h"
#include "common/code_pages.h"
#include "common/test_operator.h"
#include "common/ui/ansi_text.h"
#include "tests/browse/browse_fixture.h"
#include "tests/browse/save_answers.h"
#include "tests/support/file_line_logs.h"
#include "tests/support/log_files.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

// Column numbers count from 0 in the header order that the first test compares: Дата is 0, Линия
// 2, Направление 5, Часть 8. Columns 0, 1 and 2 are read by plain number, so a new column in front
// shifts those too.
constexpr int kDirection = 5, kName = 6, kSize = 7, kPart = 8;

// The fixture logs, one configured line each ("Line 1", ...), dated today; the days limit of
// one day leaves out the session of the day before.
void ConfigureFileLogs(const BrowseFixture& fixture) {
    SetTodayOverride(DayFromCivil(kFileLogYear, kFileLogMonth, kFileLogDay));
    ViewDays = 1;
    const std::vector<FileLineLog> logs = FileLineLogs();
    for (std::size_t i = 0; i < logs.size(); ++i) {
        const std::string name = "Line " + std::to_string(i + 1);
        BrowseFixture::addLine(name, fixture.writeFile(name + ".LOG", logs[i].log));
    }
}

// Direction, name, size and part of every fixture file, as the window shows them.
QStringList ExpectedFiles() {
    // Rows take the same bar-separated form as in Files(), so both lists compare as plain text.
    // The fixture holds names as Windows-1251 bytes.
    QStringList rows;
    for (const FileLineLog& log : FileLineLogs())
        for (const ExpectedFile& f : log.files)
            rows << (f.direction == FileDirection::Sent ? QStringLiteral("Отправлен") : QStringLiteral("Принят")) +
                        '|' + QString::fromStdString(ToUtf8(f.name, CodePage::Windows1251)) + '|' +
                        QString::number(f.size) + '|' + (f.part ? QStringLiteral("да") : QString());
    rows.sort();
    return rows;
}

QTableView* List(QWidget& window) { return window.findChild<QTableView*>(QStringLiteral("FileList")); }
QString Cell(QTableView* list, int row, int column) { return list->model()->index(row, column).data().toString(); }
// Gives one text per row in the model's current order, so it reflects sorting and filtering. A
// whole file leaves the last field empty and ends in a bar, as in "Отправлен|000003DE.MO0|12874|";
// a part ends in "да".
QStringList Files(QTableView* list) {
    QStringList rows;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        rows << Cell(list, row, kDirection) + '|' + Cell(list, row, kName) + '|' + Cell(list, row, kSize) + '|' +
                    Cell(list, row, kPart);
    return rows;
}
QString TotalsOf(QWidget& window) { return window.findChild<QLabel*>(QStringLiteral("Totals"))->text(); }
void Filter(QWidget& window, const QString& mask) {
    auto* edit = window.findChild<QLineEdit*>(QStringLiteral("NameMask"));
    edit->setText(mask);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Opens the main list on the fixture logs, its files window by the menu item, and runs `act` on it.
void OnFilesWindowOfMainList(const BrowseFixture& fixture, const std::function<void(QWidget&)>& act) {
    ConfigureFileLogs(fixture);
    QObject scope;
    bool opened = false;
    // The callback is registered first, because the window opens, runs act and closes again within
    // the OnMainWindow call below. Results leave through variables captured by reference, and the
    // tests compare them after the window has closed.
    WhenWindowOpen(scope, QStringLiteral("FilesWindow"), [&](QWidget* window) {
        opened = true;
        act(*window);
        window->close();
    });
    OnMainWindow([](QWidget* window) { Action(window, "FilesAction")->trigger(); });
    // Without this flag, a window that did not open would show up merely as empty results. A
    // failing QVERIFY returns from this helper alone, so the calling test still runs on to its own
    // comparisons.
    QVERIFY(opened);
}

}  // namespace

// Qt Test runs each private slot as a test of its own, in the order of declaration. Every slot
// first builds a BrowseFixture and a TestOperator. The windows work on global state such as
// SessionQueue and SelectedRow, so what a test needs is copied into locals while the window is
// open.
class FilesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void mainListItemOpensEveryFileInSessionOrder();
    void filteredListItemOpensTheFilesOfItsSessions();
    void headersSortNamesWithoutCaseAndSizesAsNumbers();
    void theNameFilterNarrowsTheRowsAndTheTotals();
    void ctrlCAndSaveWriteTheRowsAsTheExportDoes();
    void enterOpensTheSessionsDetails();
    void opensOnTheFilesOfTheListsCurrentSession();
};

void FilesWindowTest::mainListItemOpensEveryFileInSessionOrder() {
    BrowseFixture fixture;
    TestOperator op;
    QString title;
    QStringList headers;
    QStringList files;
    std::vector<std::pair<QString, QString>> moments;
    QString totals;
    OnFilesWindowOfMainList(fixture, [&](QWidget& window) {
        title = window.windowTitle();
        QTableView* list = List(window);
        for (int column = 0; column < list->model()->columnCount(); ++column)
            headers << list->model()->headerData(column, Qt::Horizontal).toString();
        files = Files(list);
        // The check below compares the times alone, as text: fixed-width values such as 09:00:00
        // and 10:00:00 sort as text just as they do as times. This is enough for rows of one date,
        // which the one-day limit leaves.
        for (int row = 0; row < list->model()->rowCount(); ++row)
            moments.emplace_back(Cell(list, row, 0), Cell(list, row, 1));
        totals = TotalsOf(window);
    });
    QCOMPARE(title, QStringLiteral("Файлы - Mibrox v1.0"));
    QCOMPARE(headers,
             (QStringList{"Дата", "Время", "Линия", "Адрес", "Сисоп", "Направление", "Файл", "Размер", "Часть"}));
    QStringList sorted = files;
    sorted.sort();
    QCOMPARE(sorted, ExpectedFiles());
    // Session order: by date and time.
    for (std::size_t i = 1; i < moments.size(); ++i) QVERIFY(moments[i - 1].second <= moments[i].second);
    QVERIFY2(totals.startsWith(QStringLiteral("Файлов: %1;").arg(ExpectedFiles().size())), qPrintable(totals));
    // Closed: the geometry is in its own section.
    const QString ini = QString::fromStdString(fixture.readIni());
    QVERIFY2(ini.contains(QStringLiteral("[Files]")), qPrintable(ini));
}

// Three windows are nested. The main window's callback fills the filtered queue and shows its
// list, that list's callback triggers FilesAction, and the files window's callback reads the rows.
// The two inner callbacks are registered before OnMainWindow starts, and the windows close from
// the inside out.
void FilesWindowTest::filteredListItemOpensTheFilesOfItsSessions() {
    BrowseFixture fixture;
    TestOperator op;
    ConfigureFileLogs(fixture);
    QObject scope;
    QStringList files;
    QStringList mainShortcuts;
    WhenWindowOpen(scope, QStringLiteral("FilesWindow"), [&](QWidget* window) {
        files = Files(List(*window));
        window->close();
    });
    WhenWindowOpen(scope, QStringLiteral("FilteredListWindow"), [&](QWidget* window) {
        window->findChild<QAction*>(QStringLiteral("FilesAction"))->trigger();
        window->close();
    });
    OnMainWindow([&](QWidget* window) {
        for (QAction* action : window->findChildren<QAction*>())
            if (!action->shortcut().isEmpty()) mainShortcuts << action->shortcut().toString();
        // The filtered list of the session that sent two files.
        FilteredSessionQueue.removeAll();
        for (const SessionRecord& s : SessionQueue.entries())
            if (s.line == "Line 4") {
                FilteredSessionQueue.buffer = s;
                FilteredSessionQueue.append();
            }
        FilterTitle = "Line 4";
        ShowFilteredList();
    });
    QCOMPARE(files, (QStringList{QStringLiteral("Отправлен|000003DE.MO0|12874|"),
                                 QStringLiteral("Отправлен|3AAC70F1.PKT|2868|")}));
    QCOMPARE(mainShortcuts.count(QStringLiteral("Ctrl+I")), 1);
    QCOMPARE(QSet<QString>(mainShortcuts.begin(), mainShortcuts.end()).size(), mainShortcuts.size());
}

void FilesWindowTest::headersSortNamesWithoutCaseAndSizesAsNumbers() {
    BrowseFixture fixture;
    TestOperator op;
    QStringList names;
    QStringList namesDown;
    QStringList sizes;
    QStringList sessionOrder;
    QStringList backInSessionOrder;
    OnFilesWindowOfMainList(fixture, [&](QWidget& window) {
        QTableView* list = List(window);
        sessionOrder = Files(list);
        list->sortByColumn(kName, Qt::AscendingOrder);
        names = TextsOfColumn(list, kName);
        list->sortByColumn(kName, Qt::DescendingOrder);
        namesDown = TextsOfColumn(list, kName);
        list->sortByColumn(kSize, Qt::AscendingOrder);
        sizes = TextsOfColumn(list, kSize);
        // Column -1 stands for no sort column, so the rows must return to the order read before
        // the first sort.
        list->sortByColumn(-1, Qt::AscendingOrder);
        backInSessionOrder = Files(list);
    });
    QStringList byName = names;
    std::sort(byName.begin(), byName.end(),
              [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    QCOMPARE(names, byName);
    QVERIFY(names.indexOf(QStringLiteral("Andrey's photos.zip")) < names.indexOf(QStringLiteral("NEW.PKT")));
    QStringList reversed(names.rbegin(), names.rend());
    // Equal names keep their order both ways: compare the names only.
    QCOMPARE(namesDown, reversed);
    // The sizes are compared as numbers: a sort by text would put 12874 ahead of 200, which this
    // check refuses. Equal neighbours are allowed, as several files have 2868 bytes.
    for (int i = 1; i < sizes.size(); ++i) QVERIFY(sizes[i - 1].toLongLong() <= sizes[i].toLongLong());
    QCOMPARE(backInSessionOrder, sessionOrder);
}

void FilesWindowTest::theNameFilterNarrowsTheRowsAndTheTotals() {
    BrowseFixture fixture;
    TestOperator op;
    QStringList pkt;
    QStringList nodelists;
    QString pktTotals;
    QStringList all;
    OnFilesWindowOfMainList(fixture, [&](QWidget& window) {
        QTableView* list = List(window);
        Filter(window, QStringLiteral("*.pkt"));
        pkt = Files(list);
        pktTotals = TotalsOf(window);
        // A file is kept if it matches either of the masks around the semicolon. *ГОД* finds
        // "Отчёт за год.txt", so case is disregarded for Cyrillic letters too.
        Filter(window, QStringLiteral("nodelist.*; *ГОД*"));
        nodelists = TextsOfColumn(list, kName);
        Filter(window, QString());
        all = Files(list);
    });
    QCOMPARE(pkt,
             (QStringList{QStringLiteral("Отправлен|3AAC70F1.PKT|2868|"), QStringLiteral("Принят|3AAC70F1.PKT|2868|"),
                          QStringLiteral("Принят|3AAC70F1.PKT|2868|"), QStringLiteral("Принят|NEW.PKT|200|")}));
    // The totals follow the filter. Of the four rows above, three are received, 2868 + 2868 + 200
    // = 5936 bytes, and one is sent, 2868 bytes.
    QCOMPARE(pktTotals, QStringLiteral("Файлов: 4; принято 3 (%1), отправлено 1 (%2)")
                            .arg(ByteSizeText(2868 + 2868 + 200), ByteSizeText(2868)));
    QCOMPARE(nodelists, (QStringList{QStringLiteral("NODELIST.Z52"), QStringLiteral("Отчёт за год.txt"),
                                     QStringLiteral("NODELIST.Z52"), QStringLiteral("NODELIST.Z52")}));
    QCOMPARE(all.size(), ExpectedFiles().size());
}

void FilesWindowTest::ctrlCAndSaveWriteTheRowsAsTheExportDoes() {
    BrowseFixture fixture;
    TestOperator op;
    QGuiApplication::clipboard()->clear();
    const std::string csv = fixture.path("files.csv");
    QString copied;
    OnFilesWindowOfMainList(fixture, [&](QWidget& window) {
        Filter(window, QStringLiteral("NODELIST.*"));
        QTableView* list = List(window);
        list->selectRow(0);
        QTest::keySequence(list, QKeySequence(QKeySequence::Copy));
        copied = QGuiApplication::clipboard()->text();
        Filter(window, QStringLiteral("=*"));
        // The answer must be in place before the click that asks for a file name. It names the TSV
        // filter while the path ends in .csv; the file read below has commas, so the extension
        // decides.
        SaveAnswers answer(QString::fromStdString(csv), SaveFilterText(SavedFormat::Tsv));
        window.findChild<QPushButton*>(QStringLiteral("SaveButton"))->click();
    });
    // The first NODELIST.Z52 is the first session's of Line 1, which begins on the log's second line.
    const BytePosition second = static_cast<BytePosition>(FileLineLogs()[0].log.find('\n')) + 2;
    // The copied text has the export's form, not the window's: ISO dates, "received" for Принят, 0
    // for a whole file. The last field is a position counted from 1: with the first line end at
    // index 20, the next line starts at index 21, which is position 22, hence the + 2.
    QCOMPARE(copied, QStringLiteral("date\ttime\tline\taddress\tsysop\tdirection\tname\tsize\tpart\tlogpointer\n"
                                    "2026-12-22\t10:00:00\tLine 1\t2:5020/52\tIvan Petrov\treceived\tNODELIST.Z52\t"
                                    "123456\t0\t%1\n")
                         .arg(second));
    QFile saved(QString::fromStdString(csv));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    // The file starts with the UTF-8 byte order mark. The literal is split after it because the d
    // and a of "date" are hex digits and would be read as part of the last escape. The apostrophe
    // precedes a name beginning with =, which a spreadsheet would otherwise take for a formula.
    // The comparison stops before the log position.
    QVERIFY2(text.startsWith("\xEF\xBB\xBF"
                             "date,time,line,address,sysop,direction,name,size,part,logpointer\r\n"
                             "2026-12-22,10:00:00,Line 7,2:5020/52,Ivan Petrov,received,'=1+2.txt,10,0,"),
             text.constData());
    QCOMPARE(text.count("\r\n"), 2);
}

void FilesWindowTest::enterOpensTheSessionsDetails() {
    BrowseFixture fixture;
    TestOperator op;
    QString detailsTitle;
    std::int32_t selected = 0;
    QString line;
    OnFilesWindowOfMainList(fixture, [&](QWidget& window) {
        Filter(window, QStringLiteral("*.MO1"));
        QTableView* list = List(window);
        list->setFocus();
        list->selectRow(1);
        line = Cell(list, 1, 2);
        OnModalWindow details([&](QWidget& shown) {
            detailsTitle = shown.windowTitle();
            selected = SelectedRow;
            shown.close();
        });
        QTest::keyClick(list, Qt::Key_Return);
    });
    QVERIFY2(detailsTitle.startsWith(line + QStringLiteral(" (")), qPrintable(detailsTitle));
    // SelectedRow counts from 1, as entry() does. The check stands before the cast to an unsigned
    // type, which would turn a negative value into a huge index.
    QVERIFY(selected >= 1);
    QCOMPARE(FromAnsi(SessionQueue.entry(static_cast<std::size_t>(selected)).line.clipped()), line);
    // A session of the main list gives 0 here; details opened from a filtered list give 1.
    QCOMPARE(DetailsSource, std::uint8_t{0});
}

// Opened with a session current in the list, the window's current row is that session's first
// file, or that of the first session after it with files; Enter then opens that session.
void FilesWindowTest::opensOnTheFilesOfTheListsCurrentSession() {
    BrowseFixture fixture;
    TestOperator op;
    ConfigureFileLogs(fixture);
    // Sessions without files before and after all others.
    const auto fileless = [](const char* time) {
        return LogLine('^', "22-Dec-2026", time, "CONNECT 33600") +
               LogLine(' ', "22-Dec-2026", time, "EMSI data receive") +
               LogLine('*', "22-Dec-2026", time, "Session completed successfully");
    };
    BrowseFixture::addLine("Fileless",
                           fixture.writeFile("FILELESS.LOG", LogLine(' ', "22-Dec-2026", "08:00:00", "Start") +
                                                                 fileless("09:00:00") + fileless("23:00:00")));
    std::vector<std::size_t> current;  // each entry of the list made current in turn
    std::vector<std::int32_t> opened;  // the session Enter opened from the files window's current row
    OnMainWindow([&](QWidget* main) {
        auto* view = main->findChild<SessionListView*>();
        for (std::size_t entry = 1; entry <= SessionQueue.count(); ++entry) {
            view->setCurrentRowNumber(static_cast<int>(entry));
            current.push_back(entry);
            // The handlers are nested as the windows are, and each is made before the action that
            // opens its window: the outer one before the trigger, the inner one before Return.
            OnModalWindow files([&](QWidget& window) {
                OnModalWindow details([&](QWidget& shown) {
                    opened.push_back(SelectedRow);
                    shown.close();
                });
                // Return is pressed without selecting a row first, so it acts on the row the files
                // window itself made current on opening.
                QTest::keyClick(List(window), Qt::Key_Return);
                window.close();
            });
            Action(main, "FilesAction")->trigger();
        }
    });
    QVERIFY(!current.empty());
    // Each pass must have opened one details window; equal sizes also let the last loop index both
    // lists with the same i.
    QCOMPARE(opened.size(), current.size());
    // The sessions with files, in the list's order.
    std::vector<std::size_t> withFiles;
    for (std::size_t entry = 1; entry <= SessionQueue.count(); ++entry) {
        bool any = false;
        SessionFileStore.forEachFileOf(SessionQueue.entry(entry),
                                       [&](const SessionFiles&, const SessionFile&) { any = true; });
        if (any) withFiles.push_back(entry);
    }
    QVERIFY(!withFiles.empty());
    // The fileless sessions must really lie at both ends, or the loop below would miss the entries
    // before the first and after the last session with files.
    QVERIFY(withFiles.front() > 1 && withFiles.back() < SessionQueue.count());
    for (std::size_t i = 0; i < current.size(); ++i) {
        // The list is ascending, as lower_bound needs. With files in sessions 2, 3 and 5 of 6,
        // entry 1 expects 2, entry 3 expects 3 and entry 4 expects 5. Entry 6 has none at or after
        // it and falls back to the last one, 5.
        const auto later = std::lower_bound(withFiles.begin(), withFiles.end(), current[i]);
        const std::size_t expected = later != withFiles.end() ? *later : withFiles.back();
        QCOMPARE(std::size_t(opened[i]), expected);
    }
}

QTEST_MAIN(FilesWindowTest)
#include "files_window_test.moc"
