// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/details_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <optional>

#include "../common/modal_window.h"
#include "browse/ui/browse_state.h"
#include "browse/ui/session_list_view.h"
#include "common/test_operator.h"
#include "common/ui/ansi_text.h"
#include "common/ui/dialog_units.h"
#include "config/program_state.h"
#include "config/settings.h"

using namespace mibrox;

namespace {

// "Sending " and 150 letters make 158 characters, beyond the 128 of a message that the window
// shows. The log and the expected rows both use this constant.
const QString kLongMessage = QStringLiteral("Sending ") + QString(150, QLatin1Char('x'));

// Two sessions of one line; the second one's middle line is longer than the window shows.
const QStringList kLogLines = {
    QStringLiteral("  12-Mar-2001 10:00:00 Argus 3.210 started"),
    QStringLiteral("^ 12-Mar-2001 10:01:05 CONNECT 33600/ARQ/V34/LAPM/V42BIS"),
    QStringLiteral("= 12-Mar-2001 10:01:09    Station : Test Station"),
    QStringLiteral(": 12-Mar-2001 10:01:09      SysOp : Иван Петров"),
    QStringLiteral("* 12-Mar-2001 10:02:10 Session completed successfully"),
    QStringLiteral("^  3-Mar-2001 23:59:58 CONNECT 28800"),
    QStringLiteral("   3-Mar-2001 23:59:59 ") + kLongMessage,
    QStringLiteral("*  4-Mar-2001 00:00:03 Session aborted"),
};

// What was read from an open details window, held as plain values so that a test can compare them
// after the window has closed.
struct Shown {
    QString title;
    QStringList rows;  // cells joined by '|'
    QSize sizeInUnits;
    QPoint positionInUnits;  // of the inside
};

// Makes a session whose log part is the `count` lines from the 1-based byte position `pointer`.
// The line's name leads to the log file through LineQueue, so a test also needs a matching
// AddLine.
SessionRecord Session(std::string_view line, BytePosition pointer, std::uint16_t count) {
    SessionRecord session;
    session.line = line;
    session.logPointer = pointer;
    session.logCount = count;
    return session;
}

// Registers a line and the path of its log. Neither the path nor the file is checked here, which
// lets tests register logs that do not exist.
void AddLine(std::string_view name, std::string_view log) {
    LineQueue.buffer.name = name;
    LineQueue.buffer.log = log;
    LineQueue.append();
}

// The rows a list shows, cells joined by '|'.
QStringList RowsOf(const QTableView& table) {
    // Reads the model's display text, not the painted cells, so a column too narrow for its text
    // does not change the result.
    QStringList rows;
    const QAbstractItemModel* model = table.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Opens the details window, reads what it shows and closes it with Esc.
Shown ShowAndRead() {
    Shown shown;
    // The handler is set up before ShowSessionLog, because that call returns only after the window
    // has closed. A failed QVERIFY inside leaves just the handler, and the test itself goes on.
    OnModalWindow on([&](QWidget& window) {
        // Sizes and positions are compared in the units of this window, so the expected numbers
        // need not be pixels.
        const DialogUnits du(window);
        shown.title = window.windowTitle();
        shown.sizeInUnits = du.fromPixels(window.size());
        shown.positionInUnits = du.fromPixels(window.geometry().topLeft());
        auto* table = window.findChild<QTableView*>();
        QVERIFY(table);
        shown.rows = RowsOf(*table);
        // The key goes to the list, as it would from a user, and must close the window from there.
        QTest::keyClick(table, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    });
    ShowSessionLog();
    // Without a window the rows stay empty, which some tests expect, so the title is what tells
    // the two cases apart.
    if (!on.ran()) shown.title = QStringLiteral("(no window)");
    return shown;
}

// A log of numbered lines, each its own number in its text and its seconds: "line 7" at 10:00:07.
QString NumberedLine(int k) {
    return QStringLiteral("  12-Mar-2001 10:00:%1 line %2").arg(k, 2, 10, QLatin1Char('0')).arg(k);
}
// That line as the window shows it.
QString NumberedRow(int k) {
    // The line is split into marker, date, time and message; its marker is a blank, and the month
    // appears in capitals.
    return QStringLiteral(" |12-MAR-2001|10:00:%1|line %2").arg(k, 2, 10, QLatin1Char('0')).arg(k);
}

// The list of the window, made active so that the window's keys reach its menu items.
QTableView* LogLines(QWidget& window) {
    // Shortcuts such as Ctrl+R need an active window. A window that does not become active in time
    // gives a null pointer, which the callers check before they use the list.
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return nullptr;
    return window.findChild<QTableView*>(QStringLiteral("LogLines"));
}

}  // namespace

// Qt Test runs init() before and cleanup() after each test and each of its data rows. The tests
// share the program-wide lists and log file, so each begins with reset lists, a new folder and a
// new log, and then fills the lists it needs.
class DetailsWindowTest : public QObject {
    Q_OBJECT
    std::optional<QTemporaryDir> folder_;
    std::string logPath_;
    std::vector<BytePosition> positions_;  // 1-based position of each fixture line

private slots:
    void init() {
        // The lists and the browse state are global and would otherwise carry sessions and the
        // selected row from one test into the next.
        ResetProgramLists();
        ResetBrowseState();
        folder_.emplace();
        QVERIFY(folder_->isValid());
        // Settings go to the test's own folder, so a geometry saved by one test does not reach
        // another.
        SetSettingsPath(folder_->filePath("MIBROX.INI").toStdString());
        logPath_ = folder_->filePath("line1.log").toStdString();
        // Binary mode keeps the line ends as the two bytes written; a translated line end would
        // shift the positions counted below.
        std::ofstream log(logPath_, std::ios::binary);
        positions_.clear();
        BytePosition position = 1;
        for (const QString& line : kLogLines) {
            // The length is taken from the encoded bytes with the line end, because positions
            // count bytes and not characters. The first line has 42 bytes and its line end 2, so
            // the second begins at position 45.
            const std::string bytes = ToAnsi(line) + "\r\n";
            positions_.push_back(position);
            position += static_cast<BytePosition>(bytes.size());
            log << bytes;
        }
        // A line with another name and no log file stands first, so taking the first entry instead
        // of looking up the session's line would fail.
        AddLine("Line 0", "/nonexistent/line0.log");
        AddLine("Line 1", logPath_);
    }
    void cleanup() {
        // A test that failed midway may leave the log open, so it is closed before the folder is
        // removed, as an open file can block the removal on some systems.
        LogFile.close();
        folder_.reset();
    }

    void showsExactlyTheSessionOfTheRow_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QStringList>("expected");
        const QStringList first = {
            QStringLiteral("^|12-MAR-2001|10:01:05|CONNECT 33600/ARQ/V34/LAPM/V42BIS"),
            QStringLiteral("=|12-MAR-2001|10:01:09|   Station : Test Station"),
            QStringLiteral(":|12-MAR-2001|10:01:09|     SysOp : Иван Петров"),
            QStringLiteral("*|12-MAR-2001|10:02:10|Session completed successfully"),
        };
        // The long message is expected cut to 128 characters: "Sending " and 120 letters. Days
        // below 10 keep a leading blank.
        const QStringList second = {
            QStringLiteral("^| 3-MAR-2001|23:59:58|CONNECT 28800"),
            QStringLiteral(" | 3-MAR-2001|23:59:59|") + kLongMessage.left(128),
            QStringLiteral("*| 4-MAR-2001|00:00:03|Session aborted"),
        };
        // Row 2 is a different session in each list, so reading the wrong list shows the wrong
        // rows.
        QTest::newRow("main list row 2") << 0 << second;
        QTest::newRow("filtered list row 2") << 1 << first;
    }
    void showsExactlyTheSessionOfTheRow() {
        QFETCH(int, source);
        QFETCH(QStringList, expected);
        TestOperator op;
        const SessionRecord first = Session("Line 1", positions_[1], 4);
        const SessionRecord second = Session("Line 1", positions_[5], 3);
        for (const SessionRecord& s : {first, second}) {
            SessionQueue.buffer = s;
            SessionQueue.append();
        }
        // The filtered list gets the same sessions in the opposite order, which makes the row
        // number alone insufficient to find the right one.
        for (const SessionRecord& s : {second, first}) {
            FilteredSessionQueue.buffer = s;
            FilteredSessionQueue.append();
        }
        // Rows count from 1, so this is the last of the two sessions.
        SelectedRow = 2;
        DetailsSource = static_cast<std::uint8_t>(source);

        const Shown shown = ShowAndRead();
        QCOMPARE(shown.rows, expected);
        QCOMPARE(shown.title, QStringLiteral("Line 1 (") + QString::fromStdString(logPath_) + ")");
        QCOMPARE(CurrentLogPath.str(), logPath_);
        QVERIFY(op.boxes.empty());
        // Once the window has closed, its hold on the shared log file is given back and the file
        // is closed.
        QCOMPARE(LogFileUseCount, 0);
        QVERIFY(!LogFile.isOpen());
    }

    // A remote's text with terminal commands, as the mailer copies it: the window shows each
    // control byte as its visible symbol and never lays it out (the line reader has already
    // expanded the tabs to blanks).
    void controlBytesShowAsVisibleSymbols() {
        TestOperator op;
        const std::string path = folder_->filePath("hostile.log").toStdString();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the window reads it.
        std::ofstream(path, std::ios::binary)
            << "^ 12-Mar-2001 10:01:05 CONNECT\t33600\r\n"
            << "\x1b 12-Mar-2001 10:01:09      SysOp : Evil \x1b]0;PWNED\x07 \x1b[2J\x7f\r\n";
        AddLine("Line 2", path);
        SessionQueue.buffer = Session("Line 2", 1, 2);
        SessionQueue.append();
        SelectedRow = 1;
        DetailsSource = 0;
        const Shown shown = ShowAndRead();
        // "CONNECT" ends after column 30 and the tab reaches column 32, hence two blanks. The
        // escape byte that begins the second line shows as a symbol in the marker column too.
        QCOMPARE(shown.rows, QStringList({QStringLiteral("^|12-MAR-2001|10:01:05|CONNECT  33600"),
                                          QStringLiteral("\u241B|12-MAR-2001|10:01:09|     SysOp : Evil "
                                                         "\u241B]0;PWNED\u2407 \u241B[2J\u2421")}));
    }

    void truncatedLogShowsOnlyTheLinesStillThere_data() {
        QTest::addColumn<int>("firstLine");  // fixture line index; past the end for a shorter file
        QTest::addColumn<int>("expectedRows");
        QTest::newRow("log ends inside the session") << 5 << 3;
        QTest::newRow("session starts past the end") << 8 << 0;
    }
    void truncatedLogShowsOnlyTheLinesStillThere() {
        QFETCH(int, firstLine);
        QFETCH(int, expectedRows);
        TestOperator op;
        // Index 8 is one past the last fixture line and has no position, so a byte position far
        // beyond the small log stands in its place.
        const BytePosition pointer =
            firstLine < static_cast<int>(positions_.size()) ? positions_[static_cast<std::size_t>(firstLine)] : 100000;
        SessionQueue.buffer = Session("Line 1", pointer, 10);
        SessionQueue.append();
        SelectedRow = 1;
        const Shown shown = ShowAndRead();
        QCOMPARE(shown.rows.size(), expectedRows);
        // The last row must be the log's last line, so the lines that remain are shown whole and
        // no blank rows fill up the count.
        if (expectedRows > 0) QVERIFY(shown.rows.last().endsWith(QStringLiteral("Session aborted")));
    }

    // The keys that move the focus move the highlight, and Ctrl+C copies the highlighted line.
    void keysMoveTheHighlightAndTheCopy_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("line");  // 0-based line of the session
        // In a Qt table plain End and Home move within the row by default, and Ctrl+Down can move
        // the focus without the selection. Here each must move the line and its highlight
        // together.
        QTest::newRow("End") << int(Qt::Key_End) << int(Qt::NoModifier) << 3;
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier) << 3;
        QTest::newRow("Home") << int(Qt::Key_Home) << int(Qt::NoModifier) << 0;
        QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << int(Qt::ControlModifier) << 2;
    }
    void keysMoveTheHighlightAndTheCopy() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, line);
        TestOperator op;
        SessionQueue.buffer = Session("Line 1", positions_[1], 4);
        SessionQueue.append();
        SelectedRow = 1;
        QList<int> highlighted;
        int current = -1;
        QString copied;
        OnModalWindow on([&](QWidget& window) {
            auto* table = window.findChild<QTableView*>(QStringLiteral("LogLines"));
            QVERIFY(table);
            // Starting on row 1 makes each key a real move: End goes to 3, Home to 0 and Ctrl+Down
            // to 2.
            table->setCurrentIndex(table->model()->index(1, 0));
            QTest::keyClick(table, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            current = table->currentIndex().row();
            for (const QModelIndex& index : table->selectionModel()->selectedRows()) highlighted << index.row();
            QTest::keySequence(table, QKeySequence(QKeySequence::Copy));
            copied = QGuiApplication::clipboard()->text();
            window.close();
        });
        ShowSessionLog();
        QCOMPARE(current, line);
        // Exactly one row may be highlighted; the one the key left must not stay selected.
        QCOMPARE(highlighted, QList<int>{line});
        QCOMPARE(copied, kLogLines[static_cast<qsizetype>(line) + 1] + QLatin1Char('\n'));
    }

    // The lines around the session come on request, greyed, as many as the log has up to
    // kContextLines on each side, and go again; the line that was current stays current.
    void contextLinesAroundTheSession_data() {
        QTest::addColumn<int>("first");  // the session's first line
        QTest::addColumn<int>("count");
        QTest::newRow("in the middle") << 8 << 3;
        QTest::newRow("after the log's first line") << 1 << 2;
        QTest::newRow("at the log's start") << 0 << 2;
        QTest::newRow("up to the log's last line") << 17 << 3;
    }
    void contextLinesAroundTheSession() {
        QFETCH(int, first);
        QFETCH(int, count);
        constexpr int kLineCount = 20;
        TestOperator op;
        const std::string path = folder_->filePath("numbered.log").toStdString();
        std::vector<BytePosition> starts;
        {
            // The inner block closes the file before the window opens it. The positions are
            // counted as in init(), from 1 and with the line ends.
            std::ofstream log(path, std::ios::binary);
            BytePosition position = 1;
            for (int k = 0; k < kLineCount; ++k) {
                const std::string bytes = NumberedLine(k).toStdString() + "\r\n";
                starts.push_back(position);
                position += static_cast<BytePosition>(bytes.size());
                log << bytes;
            }
        }
        AddLine("Numbered", path);
        SessionQueue.buffer =
            Session("Numbered", starts[static_cast<std::size_t>(first)], static_cast<std::uint16_t>(count));
        SessionQueue.append();
        SelectedRow = 1;

        const int context = static_cast<int>(kContextLines);
        const int from = std::max(0, first - context);
        const int to = std::min(kLineCount, first + count + context);
        QStringList session, around;
        for (int k = first; k < first + count; ++k) session << NumberedRow(k);
        for (int k = from; k < to; ++k) around << NumberedRow(k);

        OnModalWindow on([&](QWidget& window) {
            QTableView* table = LogLines(window);
            QVERIFY(table);
            // The window opens with the session alone; the surrounding lines come with the first
            // Ctrl+R and go with the second.
            QCOMPARE(RowsOf(*table), session);
            table->setCurrentIndex(table->model()->index(count - 1, 0));
            QTest::keyClick(table, Qt::Key_R, Qt::ControlModifier);
            QCOMPARE(RowsOf(*table), around);
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                const int k = from + row;
                // A foreground colour is set just for rows outside the session; a session row
                // leaves it unset and so keeps the list's normal colour.
                const bool outside = k < first || k >= first + count;
                QCOMPARE(table->model()->index(row, 3).data(Qt::ForegroundRole).isValid(), outside);
            }
            // The current line keeps its place in the log while its row number shifts by the lines
            // put before it. With first 1 and count 2 it was row 1 and becomes row 2.
            QCOMPARE(table->currentIndex().row(), first + count - 1 - from);
            QTest::keyClick(table, Qt::Key_R, Qt::ControlModifier);
            QCOMPARE(RowsOf(*table), session);
            QCOMPARE(table->currentIndex().row(), count - 1);
            window.close();
        });
        ShowSessionLog();
        QVERIFY(on.ran());
        QVERIFY(op.boxes.empty());
    }

    // Ctrl+PgDown and Ctrl+PgUp go from session to session of the list the window was opened
    // from, in the same window at the same place, each with its log's title; at the list's first
    // and last session they beep and the window stays on it.
    void stepsThroughTheListItWasOpenedFrom_data() {
        QTest::addColumn<int>("source");
        QTest::newRow("main list") << 0;
        QTest::newRow("filtered list") << 1;
    }
    void stepsThroughTheListItWasOpenedFrom() {
        QFETCH(int, source);
        TestOperator op;
        const std::string otherPath = folder_->filePath("line2.log").toStdString();
        std::ofstream(otherPath, std::ios::binary) << ToAnsi(kLogLines[5]) << "\r\n" << ToAnsi(kLogLines[7]) << "\r\n";
        AddLine("Line 2", otherPath);
        // Each session by the fixture line it begins with, and the log it is in.
        struct Row {
            const char* line;
            BytePosition pointer;
            std::uint16_t count;
            int firstLine;
        };
        std::vector<Row> rows = {{"Line 1", positions_[1], 4, 1}, {"Line 2", 1, 2, 5}, {"Line 1", positions_[5], 3, 5}};
        // The filtered list holds them in another order than the main list.
        SessionList& list = source == 1 ? FilteredSessionQueue : SessionQueue;
        // The rows are reversed before they are stored, so `rows` has the order of the list under
        // test and one set of steps serves both sources.
        if (source == 1) std::reverse(rows.begin(), rows.end());
        for (const Row& row : rows) {
            list.buffer = Session(row.line, row.pointer, row.count);
            list.append();
        }
        const auto titleOf = [&](const Row& row) {
            // row.line is a plain character pointer, and the string_view makes this a comparison
            // of text instead of addresses.
            const std::string log = std::string_view(row.line) == "Line 2" ? otherPath : logPath_;
            return QString::fromLatin1(row.line) + QStringLiteral(" (") + QString::fromStdString(log) + ")";
        };

        // Each key, and the row of the list shown after it (1-based).
        const std::vector<std::pair<int, int>> steps = {{Qt::Key_PageUp, 1},
                                                        {Qt::Key_PageDown, 2},
                                                        {Qt::Key_PageDown, 3},
                                                        {Qt::Key_PageDown, 3},
                                                        {Qt::Key_PageUp, 2}};
        // Beeps are counted from the steps themselves: a key that leaves the row unchanged met an
        // end of the list. That is the first PageUp on row 1 and the third PageDown on row 3.
        int beepsExpected = 0;
        OnModalWindow on([&](QWidget& window) {
            QTableView* table = LogLines(window);
            QVERIFY(table);
            const QRect geometry = window.geometry();
            int row = 1;
            for (const auto& [key, expected] : steps) {
                if (expected == row) ++beepsExpected;
                row = expected;
                QTest::keyClick(table, Qt::Key(key), Qt::ControlModifier);
                // The list's rows count from 1 and the vector from 0.
                const Row& shown = rows[static_cast<std::size_t>(row - 1)];
                QCOMPARE(window.windowTitle(), titleOf(shown));
                QCOMPARE(table->model()->rowCount(), int(shown.count));
                // The first 23 characters of a log line are its marker, date and time, so the
                // message begins at 23; its first 20 characters are enough to compare. Two
                // sessions begin with the same message, and the title and the row count tell them
                // apart.
                QVERIFY(
                    table->model()->index(0, 3).data().toString().startsWith(kLogLines[shown.firstLine].mid(23, 20)));
                QCOMPARE(op.beeps, beepsExpected);
                QCOMPARE(window.geometry(), geometry);
                // Going to a session in another log must give up the old file as it takes the new
                // one; otherwise the count would grow with each step.
                QCOMPARE(LogFileUseCount, 1);
            }
            window.close();
        });
        ShowSessionLogOfRow(1, static_cast<std::uint8_t>(source));
        QVERIFY(on.ran());
        // This guards the step table itself: after a change to it, both ends of the list must
        // still be tried.
        QCOMPARE(beepsExpected, 2);
        // The row shown last remains selected after the window closes, here row 2 after the final
        // PageUp.
        QCOMPARE(SelectedRow, 2);
        QCOMPARE(LogFileUseCount, 0);
        QVERIFY(!LogFile.isOpen());
    }

    // Opened from a list view, the window moves the view's current row with the session it
    // shows, and the lines around the session stay shown from one session to the next.
    void stepsMoveTheListsCurrentRow() {
        TestOperator op;
        for (const std::size_t line : {1, 5}) {
            SessionQueue.buffer = Session("Line 1", positions_[line], line == 1 ? 4 : 3);
            SessionQueue.append();
        }
        SessionListView view(SessionQueue, SessionListKind::Main);
        view.reload();
        view.setCurrentRowNumber(1);
        QStringList shownAfterStep;
        OnModalWindow on([&](QWidget& window) {
            QTableView* table = LogLines(window);
            QVERIFY(table);
            // The surrounding lines are switched on before the step, and the rows are read after
            // it, so they show whether the setting outlives the change of session.
            QTest::keyClick(table, Qt::Key_R, Qt::ControlModifier);
            QTest::keyClick(table, Qt::Key_PageDown, Qt::ControlModifier);
            shownAfterStep = RowsOf(*table);
            window.close();
        });
        ShowSessionLogOfView(view, 0);
        QVERIFY(on.ran());
        QCOMPARE(view.currentRowNumber(), 2);
        // The second session (fixture lines 5-7) with the five lines before it.
        QCOMPARE(shownAfterStep.size(), 8);
        // The lines before the second session include the four of the first one, so the lines
        // shown are not limited to those outside other sessions.
        QVERIFY(shownAfterStep.first().endsWith(QStringLiteral("Argus 3.210 started")));
        QVERIFY(shownAfterStep.last().endsWith(QStringLiteral("Session aborted")));
        QCOMPARE(op.beeps, 0);
    }

    void rowWithoutSessionOpensAnEmptyWindow_data() {
        QTest::addColumn<int>("row");
        QTest::newRow("empty list") << 0;
        QTest::newRow("past the end") << 2;
        QTest::newRow("negative") << -1;
    }
    void rowWithoutSessionOpensAnEmptyWindow() {
        QFETCH(int, row);
        TestOperator op;
        // Row 0 is tried on an empty list. The other rows are tried with one session present, so 2
        // and -1 both lie outside the single valid row 1.
        if (row != 0) {
            SessionQueue.buffer = Session("Line 1", positions_[1], 4);
            SessionQueue.append();
        }
        SelectedRow = row;
        const Shown shown = ShowAndRead();
        // With no session there is no line or log to name, so the title is the general one. No
        // message box appears and no log is held.
        QCOMPARE(shown.title, QStringLiteral("Подробности"));
        QVERIFY(shown.rows.isEmpty());
        QVERIFY(op.boxes.empty());
        QCOMPARE(LogFileUseCount, 0);
    }

    void unknownLineKeepsTheLastLogPath() {
        TestOperator op;
        LineQueue.removeAll();
        AddLine("Line 1", "/nonexistent/line1.log");
        AddLine("Line 2", "/nonexistent/line2.log");
        // A readable log is set as the last path, while both registered lines have paths that do
        // not exist. The rows can therefore come only from the path kept here.
        CurrentLogPath = logPath_;
        SessionQueue.buffer = Session("Line 9", positions_[5], 1);
        SessionQueue.append();
        SelectedRow = 1;
        const Shown shown = ShowAndRead();
        QCOMPARE(shown.title, QStringLiteral("Line 2 (") + QString::fromStdString(logPath_) + ")");
        QCOMPARE(shown.rows, QStringList{QStringLiteral("^| 3-MAR-2001|23:59:58|CONNECT 28800")});
    }

    void fileOpenedByAnotherUserStaysOpen() {
        TestOperator op;
        // The test plays the other user: it opens the file and counts itself. The window may add
        // its own use, but on closing it must bring the count back to 1 and leave the file open.
        QVERIFY(LogFile.open(logPath_));
        LogFileUseCount = 1;
        SessionQueue.buffer = Session("Line 1", positions_[1], 1);
        SessionQueue.append();
        SelectedRow = 1;
        QCOMPARE(ShowAndRead().rows.size(), 1);
        QCOMPARE(LogFileUseCount, 1);
        QVERIFY(LogFile.isOpen());
    }

    void missingLogStopsWithTheCreationWarning() {
        TestOperator op;
        LineQueue.removeAll();
        AddLine("Line 1", folder_->filePath("gone.log").toStdString());
        SessionQueue.buffer = Session("Line 1", 1, 1);
        SessionQueue.append();
        SelectedRow = 1;
        try {
            ShowSessionLog();
            // Reached only when no exception came. The missing log must end the program through
            // ProgramStopped with the fatal exit code, after the warning box.
            QFAIL("the program went on");
        } catch (const ProgramStopped& stop) {
            QCOMPARE(stop.exitCode, kExitFatalStop);
        }
        QVERIFY(!op.boxes.empty());
        QCOMPARE(op.boxes.front().caption, std::string("File Creation Error"));
        // The stop happens while the log is being opened, and even then no use may remain counted.
        QCOMPARE(LogFileUseCount, 0);
    }

    void windowKeepsItsGeometryAndLayout() {
        TestOperator op;
        SessionQueue.buffer = Session("Line 1", positions_[1], 4);
        SessionQueue.append();
        SelectedRow = 1;

        OnModalWindow on([](QWidget& window) {
            const DialogUnits du(window);
            // This is the size without saved settings, since init() gives each test an empty
            // folder.
            QCOMPARE(du.fromPixels(window.size()), QSize(277, 177));
            const auto* table = window.findChild<QTableView*>();
            QVERIFY(table);
            QCOMPARE(window.focusWidget(), table);
            QVERIFY(table->horizontalHeader()->isHidden());
            QVERIFY(table->verticalHeader()->isHidden());
            QVERIFY(!table->showGrid());
            const int widths[] = {4, 34, 22, 500};
            const Qt::Alignment alignments[] = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft};
            for (int column = 0; column < 4; ++column) {
                // The widths are lower limits: a column may be wider when its text needs more room
                // in the font in use.
                QVERIFY(table->columnWidth(column) >= du.toPixelsX(widths[column]));
                if (column < 3) {  // the fixed pictures are never cut
                    const QString text = table->model()->index(0, column).data().toString();
                    QVERIFY(table->columnWidth(column) > table->fontMetrics().horizontalAdvance(text));
                }
                QCOMPARE(table->horizontalHeader()->sectionResizeMode(column), QHeaderView::Fixed);
                // The model may add a vertical alignment to the flags, so the comparison below
                // masks the value down to its horizontal part.
                const auto alignment =
                    table->model()->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
                QCOMPARE(alignment & Qt::AlignHorizontal_Mask, alignments[column]);
            }
            window.close();
        });
        ShowSessionLog();
        QVERIFY(on.ran());
        // Closing the window writes its state to the settings, even though nothing was resized.
        QCOMPARE(ReadSetting("BrowseLogFile", "Maximize", ""), std::string("No"));
        QCOMPARE(ReadSetting("BrowseLogFile", "Width", ""), std::string("277"));
        QCOMPARE(ReadSetting("BrowseLogFile", "Height", ""), std::string("177"));

        // These values replace the ones just saved, and the second opening has to take its place
        // and size from them.
        WriteSetting("BrowseLogFile", "XPosit", "20");
        WriteSetting("BrowseLogFile", "YPosit", "30");
        WriteSetting("BrowseLogFile", "Width", "300");
        WriteSetting("BrowseLogFile", "Height", "200");
        const Shown shown = ShowAndRead();
        QCOMPARE(shown.positionInUnits, QPoint(20, 30));
        QCOMPARE(shown.sizeInUnits, QSize(300, 200));
        // The second closing saves the geometry again. Unchanged values show that turning units
        // into pixels and back does not let the window drift from one opening to the next.
        QCOMPARE(ReadSetting("BrowseLogFile", "XPosit", ""), std::string("20"));
        QCOMPARE(ReadSetting("BrowseLogFile", "Width", ""), std::string("300"));
    }
};

// Supplies main() with the application object that the widgets need. The include after it brings
// in the code that Qt's moc generates for the Q_OBJECT class in this source file.
QTEST_MAIN(DetailsWindowTest)
#include "details_window_test.moc"
