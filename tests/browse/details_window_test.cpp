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
#include "common/test_operator.h"
#include "common/ui/ansi_text.h"
#include "common/ui/dialog_units.h"
#include "config/program_state.h"
#include "config/settings.h"

using namespace mibrox;

namespace {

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

struct Shown {
    QString title;
    QStringList rows;  // cells joined by '|'
    QSize sizeInUnits;
    QPoint positionInUnits;  // of the inside
};

SessionRecord Session(std::string_view line, BytePosition pointer, std::uint16_t count) {
    SessionRecord session;
    session.line = line;
    session.logPointer = pointer;
    session.logCount = count;
    return session;
}

void AddLine(std::string_view name, std::string_view log) {
    LineQueue.buffer.name = name;
    LineQueue.buffer.log = log;
    LineQueue.append();
}

// Opens the details window, reads what it shows and closes it with Esc.
Shown ShowAndRead() {
    Shown shown;
    OnModalWindow on([&](QWidget& window) {
        const DialogUnits du(window);
        shown.title = window.windowTitle();
        shown.sizeInUnits = du.fromPixels(window.size());
        shown.positionInUnits = du.fromPixels(window.geometry().topLeft());
        auto* table = window.findChild<QTableView*>();
        QVERIFY(table);
        const QAbstractItemModel* model = table->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            shown.rows << cells.join(QLatin1Char('|'));
        }
        QTest::keyClick(table, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    });
    ShowSessionLog();
    if (!on.ran()) shown.title = QStringLiteral("(no window)");
    return shown;
}

}  // namespace

class DetailsWindowTest : public QObject {
    Q_OBJECT
    std::optional<QTemporaryDir> folder_;
    std::string logPath_;
    std::vector<BytePosition> positions_;  // 1-based position of each fixture line

private slots:
    void init() {
        ResetProgramLists();
        ResetBrowseState();
        folder_.emplace();
        QVERIFY(folder_->isValid());
        SetSettingsPath(folder_->filePath("MIBROX.INI").toStdString());
        logPath_ = folder_->filePath("line1.log").toStdString();
        std::ofstream log(logPath_, std::ios::binary);
        positions_.clear();
        BytePosition position = 1;
        for (const QString& line : kLogLines) {
            const std::string bytes = ToAnsi(line) + "\r\n";
            positions_.push_back(position);
            position += static_cast<BytePosition>(bytes.size());
            log << bytes;
        }
        AddLine("Line 0", "/nonexistent/line0.log");
        AddLine("Line 1", logPath_);
    }
    void cleanup() {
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
        const QStringList second = {
            QStringLiteral("^| 3-MAR-2001|23:59:58|CONNECT 28800"),
            QStringLiteral(" | 3-MAR-2001|23:59:59|") + kLongMessage.left(128),
            QStringLiteral("*| 4-MAR-2001|00:00:03|Session aborted"),
        };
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
        for (const SessionRecord& s : {second, first}) {
            FilteredSessionQueue.buffer = s;
            FilteredSessionQueue.append();
        }
        SelectedRow = 2;
        DetailsSource = static_cast<std::uint8_t>(source);

        const Shown shown = ShowAndRead();
        QCOMPARE(shown.rows, expected);
        QCOMPARE(shown.title, QStringLiteral("Line 1 (") + QString::fromStdString(logPath_) + ")");
        QCOMPARE(CurrentLogPath.str(), logPath_);
        QVERIFY(op.boxes.empty());
        QCOMPARE(LogFileUseCount, 0);
        QVERIFY(!LogFile.isOpen());
    }

    // A remote's text with terminal commands, as the mailer copies it: the window shows each
    // control byte as its visible symbol and never lays it out (the line reader has already
    // expanded the tabs to blanks).
    void controlBytesShowAsVisibleSymbols() {
        TestOperator op;
        const std::string path = folder_->filePath("hostile.log").toStdString();
        std::ofstream(path, std::ios::binary)
            << "^ 12-Mar-2001 10:01:05 CONNECT\t33600\r\n"
            << "\x1b 12-Mar-2001 10:01:09      SysOp : Evil \x1b]0;PWNED\x07 \x1b[2J\x7f\r\n";
        AddLine("Line 2", path);
        SessionQueue.buffer = Session("Line 2", 1, 2);
        SessionQueue.append();
        SelectedRow = 1;
        DetailsSource = 0;
        const Shown shown = ShowAndRead();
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
        const BytePosition pointer =
            firstLine < static_cast<int>(positions_.size()) ? positions_[static_cast<std::size_t>(firstLine)] : 100000;
        SessionQueue.buffer = Session("Line 1", pointer, 10);
        SessionQueue.append();
        SelectedRow = 1;
        const Shown shown = ShowAndRead();
        QCOMPARE(shown.rows.size(), expectedRows);
        if (expectedRows > 0) QVERIFY(shown.rows.last().endsWith(QStringLiteral("Session aborted")));
    }

    // The keys that move the focus move the highlight, and Ctrl+C copies the highlighted line.
    void keysMoveTheHighlightAndTheCopy_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("line");  // 0-based line of the session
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
        QCOMPARE(highlighted, QList<int>{line});
        QCOMPARE(copied, kLogLines[static_cast<qsizetype>(line) + 1] + QLatin1Char('\n'));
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
        if (row != 0) {
            SessionQueue.buffer = Session("Line 1", positions_[1], 4);
            SessionQueue.append();
        }
        SelectedRow = row;
        const Shown shown = ShowAndRead();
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
            QFAIL("the program went on");
        } catch (const ProgramStopped& stop) {
            QCOMPARE(stop.exitCode, kExitFatalStop);
        }
        QVERIFY(!op.boxes.empty());
        QCOMPARE(op.boxes.front().caption, std::string("File Creation Error"));
        QCOMPARE(LogFileUseCount, 0);
    }

    void windowKeepsItsGeometryAndLayout() {
        TestOperator op;
        SessionQueue.buffer = Session("Line 1", positions_[1], 4);
        SessionQueue.append();
        SelectedRow = 1;

        OnModalWindow on([](QWidget& window) {
            const DialogUnits du(window);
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
                QVERIFY(table->columnWidth(column) >= du.toPixelsX(widths[column]));
                if (column < 3) {  // the fixed pictures are never cut
                    const QString text = table->model()->index(0, column).data().toString();
                    QVERIFY(table->columnWidth(column) > table->fontMetrics().horizontalAdvance(text));
                }
                QCOMPARE(table->horizontalHeader()->sectionResizeMode(column), QHeaderView::Fixed);
                const auto alignment =
                    table->model()->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
                QCOMPARE(alignment & Qt::AlignHorizontal_Mask, alignments[column]);
            }
            window.close();
        });
        ShowSessionLog();
        QVERIFY(on.ran());
        QCOMPARE(ReadSetting("BrowseLogFile", "Maximize", ""), std::string("No"));
        QCOMPARE(ReadSetting("BrowseLogFile", "Width", ""), std::string("277"));
        QCOMPARE(ReadSetting("BrowseLogFile", "Height", ""), std::string("177"));

        WriteSetting("BrowseLogFile", "XPosit", "20");
        WriteSetting("BrowseLogFile", "YPosit", "30");
        WriteSetting("BrowseLogFile", "Width", "300");
        WriteSetting("BrowseLogFile", "Height", "200");
        const Shown shown = ShowAndRead();
        QCOMPARE(shown.positionInUnits, QPoint(20, 30));
        QCOMPARE(shown.sizeInUnits, QSize(300, 200));
        QCOMPARE(ReadSetting("BrowseLogFile", "XPosit", ""), std::string("20"));
        QCOMPARE(ReadSetting("BrowseLogFile", "Width", ""), std::string("300"));
    }
};

QTEST_MAIN(DetailsWindowTest)
#include "details_window_test.moc"
