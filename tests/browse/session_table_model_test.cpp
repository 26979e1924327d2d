// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/session_table_model.h"

#include <QColor>
#include <QtTest>

#include "browse/column_format.h"
#include "common/ui/ansi_text.h"

using namespace mibrox;

namespace {

// Shows one sample session through the table model and compares the text, alignment, colours and
// headers that a view would get. Cell texts are checked through a static call on a record, without
// a model; the rest goes through a model built over a session list. Text fields are put into the
// record as Windows-1251 bytes and must come back as Unicode. Some sample values are chosen to
// meet a display rule, such as the long line name and the zero received count.
SessionRecord SampleSession() {
    SessionRecord s;
    s.line = ToAnsi(QStringLiteral("Линия модема номер один, длинное имя"));
    s.date = DayFromCivil(1998, 9, 5);
    s.time = ClockFromTime(9, 7, 3);
    // 6000 hundredths of a second, which the duration column must show as 00:01:00.
    s.sessionTime = 6000;
    s.type = "OUT";
    s.protocol = "Hydra";
    s.address = "2:5020/52";
    s.sysop = ToAnsi(QStringLiteral("Сергей Волков"));
    s.send = 2868;
    s.reseved = 0;
    s.cps = 3011;
    s.status = "+E";
    return s;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without it, which then runs once for each row, so the two names must stay
// in step.
class SessionTableModelTest : public QObject {
    Q_OBJECT

private slots:
    void cellsShowTheColumnPictures_data();
    void cellsShowTheColumnPictures();
    void formatGivesAlignmentHeadersAndColours();
    void modelReadsTheListInPlace();
    void controlBytesShowAsVisibleSymbols_data();
    void controlBytesShowAsVisibleSymbols();
};

// The column names and types declared here must match what the test fetches, so the enum values
// are turned into int before they are stored.
void SessionTableModelTest::cellsShowTheColumnPictures_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // The name is longer than the column's picture, and the cut falls after the 20th character,
    // inside the word.
    QTest::newRow("line, first 20 characters") << int(SessionTableModel::LineColumn) << "Линия модема номер о";
    // The day 5 is padded with a blank, not a zero, so the text keeps its width.
    QTest::newRow("date, blank for a leading zero") << int(SessionTableModel::DateColumn) << " 5-SEP-98";
    QTest::newRow("time") << int(SessionTableModel::TimeColumn) << "09:07:03";
    QTest::newRow("duration shown exactly") << int(SessionTableModel::DurationColumn) << "00:01:00";
    QTest::newRow("type") << int(SessionTableModel::TypeColumn) << "OUT";
    QTest::newRow("protocol") << int(SessionTableModel::ProtocolColumn) << "Hydra";
    QTest::newRow("address") << int(SessionTableModel::AddressColumn) << "2:5020/52";
    QTest::newRow("sysop in windows-1251") << int(SessionTableModel::SysopColumn) << "Сергей Волков";
    QTest::newRow("sent") << int(SessionTableModel::SentColumn) << "2868";
    // A count of 0 shows as an empty cell and not as the digit 0.
    QTest::newRow("received blank when 0") << int(SessionTableModel::ReceivedColumn) << "";
    QTest::newRow("cps") << int(SessionTableModel::CpsColumn) << "3011";
    QTest::newRow("status") << int(SessionTableModel::StatusColumn) << "+E";
}

void SessionTableModelTest::cellsShowTheColumnPictures() {
    QFETCH(int, column);
    QFETCH(QString, text);
    QCOMPARE(SessionTableModel::cellText(SampleSession(), column), text);
}

// Alignment, header texts and colours come from the layout, so it is set before anything is read
// from the model.
void SessionTableModelTest::formatGivesAlignmentHeadersAndColours() {
    SessionList sessions;
    sessions.buffer = SampleSession();
    sessions.append();
    SessionTableModel model(sessions);
    model.setColumnFormat(BuiltInListLayout(SessionListKind::Main));

    const auto alignment = [&](int column) {
        // The role's value can also carry a vertical flag; the mask leaves the horizontal part for
        // the comparison.
        return Qt::Alignment(model.index(0, column).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    };
    QCOMPARE(alignment(SessionTableModel::LineColumn), Qt::AlignLeft);
    QCOMPARE(alignment(SessionTableModel::DateColumn), Qt::AlignRight);
    QCOMPARE(alignment(SessionTableModel::TypeColumn), Qt::AlignHCenter);

    QCOMPARE(model.headerData(SessionTableModel::SentColumn, Qt::Horizontal).toString(), QStringLiteral("Отпр-но"));
    const auto headerAlignment = [&](int column) {
        return Qt::Alignment(model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt()) &
               Qt::AlignHorizontal_Mask;
    };
    // The header of the line column is centred although its cells are left aligned, so the two
    // alignments are kept apart.
    QCOMPARE(headerAlignment(SessionTableModel::LineColumn), Qt::AlignHCenter);

    QCOMPARE(model.index(0, SessionTableModel::CpsColumn).data(Qt::ForegroundRole).value<QColor>(), QColor(128, 0, 0));
    // A colour the layout leaves open must come back as an invalid value, as a view then uses its
    // own palette. The speed column has a text colour but no background, and the sent column has
    // no text colour.
    QVERIFY(!model.index(0, SessionTableModel::CpsColumn).data(Qt::BackgroundRole).isValid());
    QVERIFY(!model.index(0, SessionTableModel::SentColumn).data(Qt::ForegroundRole).isValid());
}

// The model is made over an empty list and the sessions are added to that list afterwards. After
// reload it must show them without being given the list again, so the list has to outlive the
// model.
void SessionTableModelTest::modelReadsTheListInPlace() {
    SessionList sessions;
    SessionTableModel model(sessions);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), kListColumnCount);
    sessions.buffer = SampleSession();
    sessions.append();
    sessions.buffer.address = "1:1/1";
    sessions.append();
    model.reload();
    QCOMPARE(model.rowCount(), 2);
    // Model rows count from 0, so row 1 is the second session appended.
    QCOMPARE(model.index(1, SessionTableModel::AddressColumn).data().toString(), QStringLiteral("1:1/1"));
}

// A control byte is shown as the Unicode picture of it, at U+2400 plus the byte: escape, 0x1B,
// becomes U+241B and the bell, 0x07, becomes U+2407. DEL, 0x7F, is outside that run and has its
// own symbol, U+2421. The printable characters around them stay as they are, so the leftovers of a
// terminal command remain readable.
void SessionTableModelTest::controlBytesShowAsVisibleSymbols_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("terminal commands in the sysop")
        << int(SessionTableModel::SysopColumn) << QByteArray("Evil \x1b]0;PWNED\x07 \x1b[2J")
        << QStringLiteral("Evil \u241B]0;PWNED\u2407 \u241B[2J");
    QTest::newRow("NUL, tab and DEL in the address")
        << int(SessionTableModel::AddressColumn) << QByteArray("2:1\0/1\t\x7f", 8)
        << QStringLiteral("2:1\u2400/1\u2409\u2421");
    QTest::newRow("line break in the line name")
        << int(SessionTableModel::LineColumn) << QByteArray("\xCB\xE8\xED\xE8\xFF\r\n1")
        << QStringLiteral("Линия\u240D\u240A1");
    QTest::newRow("Cyrillic protocol with a bell")
        << int(SessionTableModel::ProtocolColumn) << QByteArray("\xD1\xE5\xF0\xE3\xE5\xE9\x07")
        << QStringLiteral("Сергей\u2407");
}

void SessionTableModelTest::controlBytesShowAsVisibleSymbols() {
    QFETCH(int, column);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    SessionRecord s = SampleSession();
    // The view takes its length from the array for the same reason, so bytes after a NUL reach the
    // record.
    const std::string_view field(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Only the field of the tested column is replaced; a row for a further column needs a line
    // here too, or the sample's own text is compared.
    if (column == SessionTableModel::SysopColumn) s.sysop = field;
    if (column == SessionTableModel::AddressColumn) s.address = field;
    if (column == SessionTableModel::LineColumn) s.line = field;
    if (column == SessionTableModel::ProtocolColumn) s.protocol = field;
    QCOMPARE(SessionTableModel::cellText(s, column), text);
}

// Supplies the program's main function. The class with Q_OBJECT is defined in a source file and
// not in a header, so the generated moc code has to be included after it.
QTEST_MAIN(SessionTableModelTest)
#include "session_table_model_test.moc"
