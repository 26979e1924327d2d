// SPDX-License-Identifier: GPL-3.0-or-later
// The session list box: the row with the focus is the highlighted row whatever key or click
// moved it, Home and End go to the first and the last row, every column is wide enough for its
// header and its widest text while the stored layout stays as it was, the list's spare width
// goes to the columns of free text up to their texts, and a cut cell tells its whole text.

#include "browse/ui/session_list_view.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>
#include <numeric>

#include "browse/ui/session_table_model.h"
#include "common/ui/ansi_text.h"
#include "common/ui/dialog_units.h"
#include "core/calendar.h"
#include "tests/browse/list_format_samples.h"

using namespace mibrox;

namespace {

constexpr int kRows = 40;

// Dates repeat after 20 rows and hours after 24, while the address differs in each row: i = 25
// gives 6 December, 01:00 and 2:5020/26. The buffer is reset on each pass so that no field carries
// over from the record before.
SessionList TenDaysOfSessions() {
    SessionList sessions;
    for (int i = 0; i < kRows; ++i) {
        sessions.buffer = SessionRecord{};
        sessions.buffer.date = DayFromCivil(2026, 12, 1 + i % 20);
        sessions.buffer.time = ClockFromTime(i % 24, 0, 0);
        sessions.buffer.address = "2:5020/" + std::to_string(i + 1);
        sessions.append();
    }
    return sessions;
}

// A press of `key`, or with a row: a click on that row (0-based; -1 below the last row).
struct Step {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    // The default of -2 marks a key press, and Do tests for it first. Rows count from 0 here,
    // while the expected rows in the test data count from 1.
    int clickedRow = -2;
};

Step Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { return {key, modifiers, -2}; }
Step Click(int row, Qt::KeyboardModifiers modifiers = {}) { return {Qt::Key_unknown, modifiers, row}; }

// Plays one step on the view. Keys go to the view itself, but clicks go to its viewport, because
// visualRect gives viewport coordinates. A click below the last row lands 20 pixels under it, so
// the view must be tall enough to have empty room there.
void Do(SessionListView& view, const Step& step) {
    if (step.clickedRow == -2) {
        QTest::keyClick(&view, step.key, step.modifiers);
        return;
    }
    const QRect last = view.visualRect(view.model()->index(view.model()->rowCount() - 1, 0));
    const QPoint at = step.clickedRow >= 0 ? view.visualRect(view.model()->index(step.clickedRow, 0)).center()
                                           : QPoint(last.center().x(), last.bottom() + 20);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, step.modifiers, at);
}

// Returns row numbers counted from 1, like currentRowNumber. They are sorted because the selection
// model promises no order, and the expected lists are ascending.
QList<int> SelectedRows(const SessionListView& view) {
    QList<int> rows;
    for (const QModelIndex& index : view.selectionModel()->selectedRows()) rows << index.row() + 1;
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The text does not fit where the cell draws it: the column less its indent.
bool Fits(const SessionListView& view, int column, const QString& text, int indentUnits) {
    // The indent is given in dialog units and has to become pixels of this view before it is taken
    // off the column width. elidedText gives the text back unchanged only when it fits in that
    // room, so comparing the two is the test.
    const int room = view.columnWidth(column) - DialogUnits(view).toPixelsX(indentUnits);
    return view.fontMetrics().elidedText(text, Qt::ElideRight, room) == text;
}

struct ColumnTexts {
    int column;
    int indent;  // dialog units, as in the built-in layouts
    QStringList texts;
};

// The widest texts of the columns with fixed pictures, written out here as the lists show them.
QList<ColumnTexts> WidestTexts() {
    // All twelve months are tried, since in a proportional font the widest name depends on the
    // font. For the same reason the number columns below get a row of eights beside their other
    // value; 4294967295 is the largest unsigned 32-bit number.
    QStringList dates;
    for (const char* month : {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"})
        dates << QStringLiteral("28-%1-26").arg(QLatin1String(month));
    return {
        {SessionTableModel::DateColumn, 2, dates},
        {SessionTableModel::TimeColumn, 2, {QStringLiteral("23:59:59"), QStringLiteral("00:00:00")}},
        {SessionTableModel::DurationColumn, 2, {QStringLiteral("23:59:59")}},
        {SessionTableModel::TypeColumn, 0, {QStringLiteral("OUT")}},
        {SessionTableModel::SentColumn, 2, {QStringLiteral("4294967295"), QStringLiteral("8888888888")}},
        {SessionTableModel::ReceivedColumn, 2, {QStringLiteral("4294967295"), QStringLiteral("8888888888")}},
        {SessionTableModel::CpsColumn, 2, {QStringLiteral("99999999"), QStringLiteral("88888888")}},
        {SessionTableModel::StatusColumn, 0, {QStringLiteral("+NETR"), QStringLiteral("-NETR")}},
    };
}

constexpr int kFreeTextColumns[] = {SessionTableModel::LineColumn, SessionTableModel::ProtocolColumn,
                                    SessionTableModel::AddressColumn, SessionTableModel::SysopColumn};

bool IsFreeText(int column) { return std::ranges::find(kFreeTextColumns, column) != std::end(kFreeTextColumns); }

// A column's indent in the main list's built-in layout, in dialog units.
int IndentOf(int column) {
    return BuiltInListLayout(SessionListKind::Main).columns[std::size_t(column)].indent.value_or(0);
}

// Sessions whose line, protocol, address and sysop are longer than their built-in widths show,
// one with markup in its sysop's name, and one with short texts.
SessionList LongTextSessions() {
    const struct {
        const char* line;
        const char* protocol;
        const char* address;
        const char* sysop;
    } rows[] = {
        {"Модем 1 на Зеленограде", "DirZap (Zmodem/8K/Direct)", "2:5020/1234.5678", "Пётр Рождественский"},
        {"IP линия", "ZedZap (Zmodem/8K)", "2:463/69", "<b>Ivan</b> Sidorovich"},
        {"IP", "BinkP", "2:1/2", "Oleg"},
    };
    SessionList sessions;
    for (const auto& row : rows) {
        sessions.buffer = SessionRecord{};
        sessions.buffer.date = DayFromCivil(2026, 12, 22);
        sessions.buffer.line = ToAnsi(QString::fromUtf8(row.line));
        sessions.buffer.protocol = ToAnsi(QString::fromUtf8(row.protocol));
        sessions.buffer.address = row.address;
        sessions.buffer.sysop = ToAnsi(QString::fromUtf8(row.sysop));
        sessions.append();
    }
    return sessions;
}

std::vector<int> ColumnWidths(const SessionListView& view) {
    std::vector<int> widths;
    for (int column = 0; column < SessionTableModel::ColumnCount; ++column) widths.push_back(view.columnWidth(column));
    return widths;
}

int Sum(const std::vector<int>& widths) { return std::accumulate(widths.begin(), widths.end(), 0); }

// Gives the view's viewport `width` pixels.
void SetViewportWidth(SessionListView& view, int width) {
    view.resize(width + view.width() - view.viewport()->width(), view.height());
    QTRY_COMPARE(view.viewport()->width(), width);
}

// The built-in layout of an older run: CPS in four places and 25 units, status in 12.
const char* const kOlderFormat =
    "54L(1)|M~Линия~C(0)@s20@40R(2)|M~Дата~C(0)@d7-@37R(2)|M~Время~C(0)@t4@37R(2)|M~Дл-ть~C(0)@t4@"
    "20C|M~Тип~@s3@54L(1)|M~Протокол~C(0)@s30@58L(2)|M~Адрес~C(0)@s20@76L(2)|M~Сисоп~C(0)@s20@"
    "43R(2)|M~Отпр-но~C(0)@n10b@43R(2)|M~Принято~C(0)@n10b@25R(2)|M~CPS~C(0)@n4b@E(080H,,,)"
    "12C|M~Статус~@s5@/";

}  // namespace

// Lets QtTest carry a list of steps through a data column and QFETCH. It has to stand outside any
// namespace and after the full definition of Step.
Q_DECLARE_METATYPE(QList<Step>)

class SessionListViewTest : public QObject {
    Q_OBJECT

private slots:
    void theFocusedRowIsTheHighlightedRow_data();
    void theFocusedRowIsTheHighlightedRow();
    void everyColumnShowsItsHeaderAndWidestText_data();
    void everyColumnShowsItsHeaderAndWidestText();
    void spareWidthGoesToFreeTextsUpToTheirTexts_data();
    void spareWidthGoesToFreeTextsUpToTheirTexts();
    void widthsTheOperatorSetAreKept();
    void aRefilledListIsMeasuredAgain();
    void aCutCellShowsItsWholeTextAsTooltip();
};

// Each case starts with row 5 highlighted, as the test sets it before the steps. Two Ctrl+Down
// presses therefore end on 7, and a Shift block is counted from 5 as its fixed end.
void SessionListViewTest::theFocusedRowIsTheHighlightedRow_data() {
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("selected");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    QTest::newRow("Ctrl+End") << QList<Step>{Key(Qt::Key_End, ctrl)} << kRows << QList<int>{kRows};
    QTest::newRow("Ctrl+Home") << QList<Step>{Key(Qt::Key_Home, ctrl)} << 1 << QList<int>{1};
    QTest::newRow("End") << QList<Step>{Key(Qt::Key_End)} << kRows << QList<int>{kRows};
    QTest::newRow("Home") << QList<Step>{Key(Qt::Key_Home)} << 1 << QList<int>{1};
    QTest::newRow("Ctrl+Down") << QList<Step>{Key(Qt::Key_Down, ctrl), Key(Qt::Key_Down, ctrl)} << 7 << QList<int>{7};
    QTest::newRow("Ctrl+Up") << QList<Step>{Key(Qt::Key_Up, ctrl)} << 4 << QList<int>{4};
    // The view is tall enough to show all 40 rows, so one page down reaches the last row and the
    // Down after it has nowhere to go.
    QTest::newRow("Ctrl+PageDown then Down")
        << QList<Step>{Key(Qt::Key_PageDown, ctrl), Key(Qt::Key_Down)} << kRows << QList<int>{kRows};
    // In Qt's extended selection, Ctrl+Space and Ctrl+click toggle a row, which would leave row 5
    // focused but not highlighted. These cases require that it stays selected.
    QTest::newRow("Ctrl+Space") << QList<Step>{Key(Qt::Key_Space, ctrl)} << 5 << QList<int>{5};
    QTest::newRow("Ctrl+click") << QList<Step>{Click(2, ctrl)} << 3 << QList<int>{3};
    QTest::newRow("Ctrl+click on the highlighted row") << QList<Step>{Click(4, ctrl)} << 5 << QList<int>{5};
    QTest::newRow("click below the last row") << QList<Step>{Key(Qt::Key_End), Click(-1)} << kRows << QList<int>{kRows};
    QTest::newRow("Shift block down") << QList<Step>{Key(Qt::Key_Down, shift), Key(Qt::Key_Down, shift)} << 7
                                      << QList<int>{5, 6, 7};
    // Up first moves the highlight from 5 to 4, so the block runs from 4 to 1 and the focus ends
    // on row 1.
    QTest::newRow("Shift+Home block") << QList<Step>{Key(Qt::Key_Up), Key(Qt::Key_Home, shift)} << 1
                                      << QList<int>{1, 2, 3, 4};
    // Click takes a row counted from 0, so 7 is row 8 and the block covers 5 to 8.
    QTest::newRow("Shift+click block") << QList<Step>{Click(7, shift)} << 8 << QList<int>{5, 6, 7, 8};
}

void SessionListViewTest::theFocusedRowIsTheHighlightedRow() {
    QFETCH(QList<Step>, steps);
    QFETCH(int, current);
    QFETCH(QList<int>, selected);
    const SessionList sessions = TenDaysOfSessions();
    SessionListView view(sessions, SessionListKind::Main);
    view.resize(900, 2000);  // every row in sight, room below the last
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setCurrentRowNumber(5);
    for (const Step& step : steps) Do(view, step);
    QCOMPARE(view.currentRowNumber(), current);
    QCOMPARE(SelectedRows(view), selected);
    QCOMPARE(view.currentIndex().column(), 0);  // no key scrolled sideways
}

void SessionListViewTest::everyColumnShowsItsHeaderAndWidestText_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("built-in layout") << QByteArray(testing::kSessionListFormatSample);
    QTest::newRow("narrow layout of an older run") << QByteArray(kOlderFormat);
    // The pattern matches a number at the start of the format or right after an @, and only when
    // L, R or C follows. Thus 40R(2) becomes 1R(2), while the indent in brackets and pictures such
    // as s20 keep their digits.
    QTest::newRow("every column 1 unit") << QString::fromUtf8(testing::kSessionListFormatSample)
                                                .replace(QRegularExpression(QStringLiteral("(?<=^|@)\\d+(?=[LRC])")),
                                                         QStringLiteral("1"))
                                                .toUtf8();
}

void SessionListViewTest::everyColumnShowsItsHeaderAndWidestText() {
    QFETCH(QByteArray, stored);
    const SessionList sessions = TenDaysOfSessions();
    SessionListView view(sessions, SessionListKind::Main);
    view.resize(400, 300);  // narrower than the columns: the last one is not stretched to fit
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The samples are UTF-8 in the source, but the view takes and returns its format in the ANSI
    // code page, so the comparison at the end is made on the converted text.
    const std::string ansi = ToAnsi(QString::fromUtf8(stored));
    view.applyFormat(ansi);

    QHeaderView* header = view.horizontalHeader();
    // sectionSizeHint is the width the header asks for to show its own text, so a narrower section
    // would cut the caption.
    for (int column = 0; column < SessionTableModel::ColumnCount; ++column)
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                 qPrintable(view.model()->headerData(column, Qt::Horizontal).toString()));
    for (const ColumnTexts& widest : WidestTexts())
        for (const QString& text : widest.texts)
            QVERIFY2(Fits(view, widest.column, text, widest.indent), qPrintable(text));
    QCOMPARE(view.currentFormat(), ansi);  // widened on the screen only
}

void SessionListViewTest::spareWidthGoesToFreeTextsUpToTheirTexts_data() {
    // The room beyond the laid-out columns, as a part of what the free texts lack.
    QTest::addColumn<double>("part");
    QTest::newRow("narrower than the columns") << -0.5;
    QTest::newRow("no spare width") << 0.0;
    QTest::newRow("a tenth of what they lack") << 0.1;
    QTest::newRow("half of what they lack") << 0.5;
    QTest::newRow("all they lack") << 1.0;
    QTest::newRow("three times what they lack") << 3.0;
}

void SessionListViewTest::spareWidthGoesToFreeTextsUpToTheirTexts() {
    QFETCH(double, part);
    const SessionList sessions = LongTextSessions();
    SessionListView view(sessions, SessionListKind::Main);
    view.resize(300, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const std::vector<int> laidOut = ColumnWidths(view);  // no room to share
    SetViewportWidth(view, 4000);
    const std::vector<int> whole = ColumnWidths(view);

    // With room for everything each column of free text shows its texts and is no wider than
    // they need; the others keep their widths, Статус too, and the rest of the room stays empty.
    const QAbstractItemModel& model = *view.model();
    int lacking = 0;
    for (int column = 0; column < SessionTableModel::ColumnCount; ++column) {
        const std::size_t i = std::size_t(column);
        const QString name = model.headerData(column, Qt::Horizontal).toString();
        if (!IsFreeText(column)) {
            QVERIFY2(whole[i] == laidOut[i], qPrintable(name));
            continue;
        }
        int widest = 0;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString text = model.index(row, column).data().toString();
            QVERIFY2(Fits(view, column, text, IndentOf(column)), qPrintable(name + QStringLiteral(": ") + text));
            widest = std::max(widest, view.fontMetrics().horizontalAdvance(text));
        }
        QVERIFY2(laidOut[i] < whole[i], qPrintable(name));  // the fixture's texts are longer
        QVERIFY2(whole[i] <= widest + DialogUnits(view).toPixelsX(IndentOf(column)) + 4, qPrintable(name));
        lacking += whole[i] - laidOut[i];
    }
    // As wide as wholeWidth(), a list that scrolls shows them as wide.
    view.resize(view.wholeWidth(), 60);
    QTRY_VERIFY(view.verticalScrollBar()->isVisible());
    QTRY_VERIFY(ColumnWidths(view) == whole);

    const int room = Sum(laidOut) + int(part * lacking);
    SetViewportWidth(view, room);
    const std::vector<int> shared = ColumnWidths(view);
    const int spare = std::clamp(room - Sum(laidOut), 0, lacking);
    QCOMPARE(Sum(shared), Sum(laidOut) + spare);
    for (int column = 0; column < SessionTableModel::ColumnCount; ++column) {
        const std::size_t i = std::size_t(column);
        const int lack = whole[i] - laidOut[i];
        const double share = double(lack) * spare / lacking;  // in proportion to what it lacks
        QVERIFY2(std::abs(shared[i] - laidOut[i] - share) <= 1.0,
                 qPrintable(model.headerData(column, Qt::Horizontal).toString() + QStringLiteral(": ") +
                            QString::number(shared[i])));
    }
}

void SessionListViewTest::widthsTheOperatorSetAreKept() {
    const SessionList sessions = LongTextSessions();
    SessionListView view(sessions, SessionListKind::Main);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    SetViewportWidth(view, 4000);
    const DialogUnits units(view);
    const int sysop = SessionTableModel::SysopColumn;
    const int protocol = SessionTableModel::ProtocolColumn;
    const int protocolWhole = view.columnWidth(protocol);

    // Dragged narrower than its texts, a column stays so, however much room the list has; only
    // its width is written back.
    const int dragged = view.minimumColumnWidth(sysop) + units.toPixelsX(4);
    view.horizontalHeader()->resizeSection(sysop, dragged);
    QCOMPARE(view.columnWidth(sysop), dragged);
    SetViewportWidth(view, 300);
    SetViewportWidth(view, 4100);
    QCOMPARE(view.columnWidth(sysop), dragged);
    QCOMPARE(view.columnWidth(protocol), protocolWhole);
    ColumnFormat expected = BuiltInListLayout(SessionListKind::Main);
    expected.columns[std::size_t(sysop)].width = units.fromPixelsX(dragged);
    QCOMPARE(view.currentFormat(), WriteColumnFormat(expected));

    // Dragged wider by ten units: the stored width grows by ten, the last column's stays.
    const int before = units.fromPixelsX(view.columnWidth(sysop));
    view.horizontalHeader()->resizeSection(sysop, view.columnWidth(sysop) + units.toPixelsX(10));
    expected.columns[std::size_t(sysop)].width = before + 10;
    QCOMPARE(view.currentFormat(), WriteColumnFormat(expected));

    // A stored width other than the built-in one is the operator's too.
    ColumnFormat stored = BuiltInListLayout(SessionListKind::Main);
    stored.columns[std::size_t(sysop)].width = 60;
    view.applyFormat(WriteColumnFormat(stored));
    QCOMPARE(view.columnWidth(sysop), std::max(units.toPixelsX(60), view.minimumColumnWidth(sysop)));
    QCOMPARE(view.columnWidth(protocol), protocolWhole);
    QCOMPARE(view.currentFormat(), WriteColumnFormat(stored));
}

void SessionListViewTest::aRefilledListIsMeasuredAgain() {
    SessionList sessions = LongTextSessions();
    SessionListView view(sessions, SessionListKind::Main);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    SetViewportWidth(view, 4000);
    const int sysop = SessionTableModel::SysopColumn;
    const int before = view.columnWidth(sysop);
    sessions.buffer = SessionRecord{};
    sessions.buffer.sysop = "WWWWWWWWWWWWWWWWWWWW";
    sessions.append();
    view.reload();
    QVERIFY(view.columnWidth(sysop) > before);
    QVERIFY(Fits(view, sysop, QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), 2));
    sessions.removeAll();
    view.reload();
    QCOMPARE(view.columnWidth(sysop), std::max(DialogUnits(view).toPixelsX(76), view.minimumColumnWidth(sysop)));
}

void SessionListViewTest::aCutCellShowsItsWholeTextAsTooltip() {
    const SessionList sessions = LongTextSessions();
    SessionListView view(sessions, SessionListKind::Main);
    view.resize(300, 300);  // the free texts cut short
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const auto tooltipAt = [&](int row, int column) {
        view.scrollTo(view.model()->index(row, column));
        const QRect cell = view.visualRect(view.model()->index(row, column));
        QHelpEvent help(QEvent::ToolTip, cell.center(), view.viewport()->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(view.viewport(), &help);
        if (!QToolTip::isVisible()) return QString();
        for (const QWidget* tip : QApplication::topLevelWidgets())  // on one line, as the cell would show it
            if (tip->inherits("QLabel") && tip->isVisible() && tip->height() >= 2 * tip->fontMetrics().lineSpacing())
                return QStringLiteral("a tooltip of %1 pixels high").arg(tip->height());
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        return shown.toPlainText();
    };
    int cutCells = 0;
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        for (int column = 0; column < SessionTableModel::ColumnCount; ++column) {
            const QString text = view.model()->index(row, column).data().toString();
            const bool cut = !Fits(view, column, text, IndentOf(column));
            const QString where = view.model()->headerData(column, Qt::Horizontal).toString() + ": " + text;
            cutCells += cut ? 1 : 0;
            if (cut) {
                QVERIFY2(tooltipAt(row, column) == text, qPrintable(where));
            } else {
                tooltipAt(row, column);
                QTRY_VERIFY2(!QToolTip::isVisible(), qPrintable(where));
            }
        }
    }
    QVERIFY(cutCells >= 4);  // the sysops and protocols at least
}

QTEST_MAIN(SessionListViewTest)
#include "session_list_view_test.moc"
