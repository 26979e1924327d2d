// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+C in the session lists and in the details window puts the selected rows on the
// clipboard: sessions as tab-separated fields under a header line, log lines as the log
// holds them (each without its control characters but the tab).

#include <QClipboard>
#include <QGuiApplication>
#include <QStringEncoder>
#include <QTableView>
#include <QtTest>

#include "../common/modal_window.h"
#include "browse/session_columns.h"
#include "browse/session_row_text.h"
#include "browse/ui/details_window.h"
#include "browse/ui/filtered_list_window.h"
#include "browse/ui/session_list_view.h"
#include "common/test_operator.h"
#include "common/ui/ansi_text.h"
#include "config/program_state.h"
#include "tests/browse/browse_fixture.h"
#include "tests/browse/export_header.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

const QString kHeader = QString::fromStdString(ExportHeaderLine() + "\n");

std::string Encoded(const char* codec, const QString& text) {
    QStringEncoder encode(codec);
    const QByteArray bytes = encode(text);
    return bytes.toStdString();
}

SessionRecord Session(const char* line, int day, int hour, const char* address, const std::string& sysop) {
    SessionRecord s;
    s.line = ToAnsi(QString::fromUtf8(line));
    s.date = DayFromCivil(2026, 12, day);
    s.time = ClockFromTime(hour, 5, 9);
    s.sessionTime = 6150;  // 61.5 seconds
    s.type = "OUT";
    s.protocol = "Hydra";
    s.address = address;
    s.sysop = sysop;
    s.send = 2868;
    s.cps = 3011;
    s.status = "+E";
    s.logCount = 5;
    s.logPointer = 38 + hour;
    return s;
}

// Clicks row `row` (0-based) of the list with the modifiers.
void ClickRow(QTableView& view, int row, Qt::KeyboardModifiers modifiers) {
    const QRect cell = view.visualRect(view.model()->index(row, 0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, cell.center());
}

void Copy(QWidget* widget) { QTest::keySequence(widget, QKeySequence(QKeySequence::Copy)); }

QString Clipboard() { return QGuiApplication::clipboard()->text(); }

// The sessions as the export writes them, without the header.
QString ExportRows(const std::vector<SessionRecord>& sessions) {
    std::string text;
    SessionRowWriter rows(text, TextFormat::Tsv);
    for (const SessionRecord& session : sessions) rows.row(session);
    return QString::fromStdString(text);
}

// The fields of each row copied under the header, one field per column; empty when the text
// does not begin with the header.
std::vector<QStringList> CopiedRows(const QString& copied) {
    std::vector<QStringList> rows;
    if (!copied.startsWith(kHeader)) return rows;
    for (const QString& line : copied.mid(kHeader.size()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows.push_back(line.split(QLatin1Char('\t')));
    return rows;
}

}  // namespace

class CopyTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QGuiApplication::clipboard()->setText(QStringLiteral("untouched")); }

    void selectedSessionsAreCopiedInListOrderUnderTheHeader();
    void controlBytesAreCopiedAsBlanks();
    void copyWithNothingSelectedKeepsTheClipboard();
    void filteredListCopiesItsOwnSessions();
    void detailsCopyTheSelectedLinesAsTheLogHoldsThem();
    void detailsCopyControlBytesAsBlanks();
};

void CopyTest::selectedSessionsAreCopiedInListOrderUnderTheHeader() {
    SessionList sessions;
    const std::string cp866 = Encoded("IBM866", QStringLiteral("Иван Петров"));
    const std::string koi8 = Encoded("KOI8-R", QStringLiteral("Сергей Волков"));
    const std::vector<SessionRecord> records = {Session("Линия 1", 20, 9, "2:5020/1", cp866),
                                                Session("Line 2", 21, 10, "2:5020/2", "Petr\tIvanov"),
                                                Session("Line 2", 22, 11, "2:5020/3", koi8)};
    for (const SessionRecord& s : records) {
        sessions.buffer = s;
        sessions.append();
    }
    SessionListView view(sessions, SessionListKind::Main);
    view.resize(900, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    ClickRow(view, 2, {});
    ClickRow(view, 0, Qt::ShiftModifier);  // a block from the last row up to the first
    Copy(&view);

    QCOMPARE(Clipboard(), kHeader + ExportRows(records));
    // Each name in its own code page, a tab in one a blank.
    const std::vector<QStringList> rows = CopiedRows(Clipboard());
    QCOMPARE(rows.size(), std::size_t{3});
    const QString sysops[] = {QStringLiteral("Иван Петров"), QStringLiteral("Petr Ivanov"),
                              QStringLiteral("Сергей Волков")};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].size(), qsizetype{kSessionColumnCount});
        QCOMPARE(rows[i][SysopColumn], sysops[i]);
        QCOMPARE(rows[i][AddressColumn], QStringLiteral("2:5020/%1").arg(i + 1));
    }
    QCOMPARE(view.currentRowNumber(), 1);  // the commands work on the row last clicked

    ClickRow(view, 1, Qt::ControlModifier);  // Ctrl+click moves the highlight as a click does
    Copy(&view);
    QCOMPARE(Clipboard(), kHeader + ExportRows({records[1]}));
    QCOMPARE(view.currentRowNumber(), 2);
}

// A remote's terminal commands reach the clipboard as blanks.
void CopyTest::controlBytesAreCopiedAsBlanks() {
    SessionList sessions;
    sessions.buffer = Session("Line 1", 20, 9, "2:5020/1", std::string("Evil \x1b]0;PWNED\x07 \x1b[2J", 20));
    sessions.buffer.protocol = std::string("Hy\0dra\x7f", 7);
    sessions.append();
    SessionListView view(sessions, SessionListKind::Main);
    view.resize(900, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    ClickRow(view, 0, {});
    Copy(&view);
    const std::vector<QStringList> rows = CopiedRows(Clipboard());
    QCOMPARE(rows.size(), std::size_t{1});
    QCOMPARE(rows[0].size(), qsizetype{kSessionColumnCount});
    QCOMPARE(rows[0][ProtocolColumn], QStringLiteral("Hy dra "));
    QCOMPARE(rows[0][SysopColumn], QStringLiteral("Evil  ]0;PWNED   [2J"));
    QCOMPARE(Clipboard(), kHeader + ExportRows({sessions.entry(1)}));
}

void CopyTest::copyWithNothingSelectedKeepsTheClipboard() {
    SessionList sessions;
    SessionListView view(sessions, SessionListKind::Main);
    view.show();
    Copy(&view);
    QCOMPARE(Clipboard(), QStringLiteral("untouched"));
}

void CopyTest::filteredListCopiesItsOwnSessions() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(DayFromCivil(2026, 12, 22));
    const SessionRecord olga = Session("Line 2", 22, 11, "2:5020/3", "Olga");
    FilteredSessionQueue.buffer = olga;
    FilteredSessionQueue.append();
    FilterTitle = "Filter";
    QString copied;
    OnModalWindow on([&](QWidget& window) {
        Copy(window.findChild<SessionListView*>(QStringLiteral("FilteredList")));
        copied = Clipboard();
        window.close();
    });
    ShowFilteredList();
    QCOMPARE(copied, kHeader + ExportRows({olga}));
}

namespace {

// The details window of a session of `count` lines at `pointer` in `log`, opened from the main
// list: the text Ctrl+C copies with the rows `from` to `to` selected (`to` clicked first, then
// `from` with Shift).
QString CopiedDetailsLines(const std::string& log, BytePosition pointer, std::uint16_t count, int from, int to) {
    BrowseFixture fixture;
    TestOperator op;
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", log));
    SessionQueue.buffer.line = "Line 1";
    SessionQueue.buffer.logPointer = pointer;
    SessionQueue.buffer.logCount = count;
    SessionQueue.append();
    SelectedRow = 1;
    DetailsSource = 0;

    QString copied;
    OnModalWindow on([&](QWidget& window) {
        auto* table = window.findChild<QTableView*>(QStringLiteral("LogLines"));
        QVERIFY(table);
        ClickRow(*table, to, {});
        if (from != to) ClickRow(*table, from, Qt::ShiftModifier);
        Copy(table);
        copied = Clipboard();
        window.close();
    });
    ShowSessionLog();
    return copied;
}

}  // namespace

// The copy keeps what the list shows cut or laid out: the tab of a line, a message beyond
// 128 characters and a line beyond 255 columns; each line is decoded in its own code page.
void CopyTest::detailsCopyTheSelectedLinesAsTheLogHoldsThem() {
    const std::string longLine = "  21-Dec-2026 10:00:02 Sending " + std::string(300, 'x');
    const std::string lines[] = {
        "  21-Dec-2026 09:59:59 Argus 3.210 started",
        "^ 21-Dec-2026 10:00:00 CONNECT\t33600/ARQ",
        ": 21-Dec-2026 10:00:01      SysOp : " + Encoded("IBM866", QStringLiteral("Иван Петров")),
        longLine,
        "* 21-Dec-2026 10:00:03 Session completed successfully",
    };
    std::string log;
    for (std::size_t i = 0; i < std::size(lines); ++i) log += lines[i] + (i == 3 ? "\n" : "\r\n");

    const QString copied = CopiedDetailsLines(log, static_cast<BytePosition>(lines[0].size() + 3), 4, 0, 2);

    QCOMPARE(copied, QString::fromStdString(lines[1] + "\n") +
                         QStringLiteral(": 21-Dec-2026 10:00:01      SysOp : Иван Петров\n") +
                         QString::fromStdString(longLine + "\n"));
    QVERIFY(!LogFile.isOpen());
}

// A remote's terminal commands in a log line reach the clipboard as blanks; the tab stays.
void CopyTest::detailsCopyControlBytesAsBlanks() {
    const std::string sysop = ": 21-Dec-2026 10:00:01      SysOp : Evil \x1b]0;PWNED\x07\t\x7f\x98\x1b[2J";
    QCOMPARE(CopiedDetailsLines(sysop + "\r\n", 1, 1, 0, 0),
             QStringLiteral(": 21-Dec-2026 10:00:01      SysOp : Evil  ]0;PWNED \t   [2J\n"));
}

QTEST_MAIN(CopyTest)
#include "copy_test.moc"
