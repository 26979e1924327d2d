// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/filters.h"

#include <QtTest>
#include <vector>

#include "browse/ui/browse_state.h"
#include "common/ui/ansi_text.h"
#include "config/program_state.h"

using namespace mibrox;

namespace {

// Runs the session filters over a fixed list of six sessions and checks which rows come through
// and what title is shown. Data pass through global state: init() rebuilds SessionQueue before
// each case, a test sets the mask criteria or SelectedRow, calls one filter, then reads
// FilteredSessionQueue and FilterTitle. Rows are identified by the number FillSessions() puts in
// logPointer, so an expected result is a plain list of row numbers. The remaining tests cover the
// choices built for the filter dialog and the copying of a single session.
const DayNumber k5Sep98 = DayFromCivil(1998, 9, 5);
const DayNumber k15Sep98 = DayFromCivil(1998, 9, 15);

// Six sessions in list order; LOGPOINTER holds the row number to tell them apart.
void FillSessions() {
    struct Row {
        const char* line;
        DayNumber date;
        const char* address;
    };
    // Expected results throughout the tests depend on this layout. Rows 3 and 6 are identical, so
    // a filter that dropped duplicates would fail, and row 5 has the only blank address.
    const Row rows[] = {
        {"Line 1", k5Sep98, "2:5020/1"},  {"Line 2", k5Sep98, "2:5020/2"}, {"Line 1", k15Sep98, "2:5020/1"},
        {"Line 1", k15Sep98, "2:5020/2"}, {"Line 2", k15Sep98, ""},        {"Line 1", k15Sep98, "2:5020/1"},
    };
    SessionQueue.removeAll();
    int number = 0;
    for (const Row& row : rows) {
        SessionQueue.clearBuffer();
        SessionQueue.buffer.line = row.line;
        SessionQueue.buffer.date = row.date;
        SessionQueue.buffer.address = row.address;
        // Incremented before use, so numbering starts at 1 and agrees with SelectedRow and with
        // entry(), which also count from 1.
        SessionQueue.buffer.logPointer = ++number;
        SessionQueue.append();
    }
}

// Reads the result in stored order without sorting, so comparing against a list checks the order
// as well as the membership.
QList<int> FilteredRows() {
    QList<int> rows;
    for (const SessionRecord& s : FilteredSessionQueue.entries()) rows << static_cast<int>(s.logPointer);
    return rows;
}

QString Title() { return FromAnsi(FilterTitle.clipped()); }

}  // namespace

class FiltersTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before every data row, so nothing a
    // case appends or selects reaches the next one.
    void init() {
        ResetProgramLists();
        ResetBrowseState();
        FillSessions();
    }

    void maskFilterKeepsListOrderAndTitles_data();
    void maskFilterKeepsListOrderAndTitles();
    void noCriterionShowsNothingAndKeepsTheTitle();
    void longLineNameMatchesByTheCutName();
    void quickFiltersTakeTheSelectedSession_data();
    void quickFiltersTakeTheSelectedSession();
    void titleIsCutTo80Characters();
    void filterListsOfferDistinctNonBlankAddresses();
    void addToFilteredListCopiesEveryField();
};

// The mask digits switch on line, date and address, in that order. Each row fills in all three
// values even where a digit is 0, which proves that a switched-off value is ignored: "110" still
// lets in row 4, whose address is 2:5020/2.
void FiltersTest::maskFilterKeepsListOrderAndTitles_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("date");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("title");
    const QString a1 = "2:5020/1";
    QTest::newRow("111") << "111"
                         << "Line 1" << k15Sep98 << a1 << QList<int>{3, 6}
                         << "Фильтр по линии - Line 1, дате -15-SEP-98 и адресу - 2:5020/1";
    QTest::newRow("111 no match") << "111"
                                  << "Line 2" << k5Sep98 << a1 << QList<int>{}
                                  << "Фильтр по линии - Line 2, дате - 5-SEP-98 и адресу - 2:5020/1";
    QTest::newRow("110") << "110"
                         << "Line 1" << k15Sep98 << a1 << QList<int>{3, 4, 6}
                         << "Фильтр по линии - Line 1 и дате -15-SEP-98";
    QTest::newRow("101") << "101"
                         << "Line 1" << k15Sep98 << a1 << QList<int>{1, 3, 6}
                         << "Фильтр по линии - Line 1 и адресу - 2:5020/1";
    QTest::newRow("100") << "100"
                         << "Line 1" << k15Sep98 << a1 << QList<int>{1, 3, 4, 6} << "Фильтр по линии - Line 1";
    QTest::newRow("011") << "011"
                         << "Line 1" << k15Sep98 << a1 << QList<int>{3, 6}
                         << "Фильтр по дате -15-SEP-98 и адресу - 2:5020/1";
    QTest::newRow("010 two-digit day") << "010"
                                       << "Line 1" << k15Sep98 << a1 << QList<int>{3, 4, 5, 6}
                                       << "Фильтр дате -15-SEP-98";
    // The day takes two places directly after the dash, so day 5 appears as "- 5" where day 15
    // gives "-15".
    QTest::newRow("010 one-digit day") << "010"
                                       << "Line 1" << k5Sep98 << a1 << QList<int>{1, 2} << "Фильтр дате - 5-SEP-98";
    QTest::newRow("001") << "001"
                         << "Line 1" << k15Sep98 << a1 << QList<int>{1, 3, 6} << "Фильтр по адресу - 2:5020/1";
}

void FiltersTest::maskFilterKeepsListOrderAndTitles() {
    QFETCH(QString, mask);
    QFETCH(QString, line);
    QFETCH(int, date);
    QFETCH(QString, address);
    QFETCH(QList<int>, rows);
    QFETCH(QString, title);
    FilterMask = mask.toStdString();
    FilterLine = line.toStdString();
    FilterDate = date;
    FilterAddress = address.toStdString();

    // True means that a criterion was applied, not that rows were found: the "111 no match" case
    // also expects true.
    QVERIFY(RunMaskFilter());
    QCOMPARE(FilteredRows(), rows);
    QCOMPARE(Title(), title);
}

void FiltersTest::noCriterionShowsNothingAndKeepsTheTitle() {
    FilterTitle = "previous";
    FilterMask = "000";
    FilterLine = "Line 1";
    // With no digit set, the result is false and the list stays empty although FilterLine holds a
    // matching name, and the earlier title must survive.
    QVERIFY(!RunMaskFilter());
    QVERIFY(FilteredRows().isEmpty());
    QCOMPARE(Title(), QStringLiteral("previous"));
}

// The dialog's list keeps 20 characters of a line name, here "Modem line at the ma", while the
// session was given the full 29. The filter must still find session 7 from the shortened name.
void FiltersTest::longLineNameMatchesByTheCutName() {
    const std::string longName = "Modem line at the main office";
    SessionQueue.buffer.line = longName;
    SessionQueue.buffer.logPointer = 7;
    SessionQueue.append();
    LineQueue.buffer.name = longName;
    LineQueue.append();
    BuildFilterLists();
    QCOMPARE(LineNameQueue.entry(1).nline.str(), longName.substr(0, 20));

    FilterMask = "100";
    FilterLine = LineNameQueue.entry(1).nline.padded();  // what the dialog field holds
    QVERIFY(RunMaskFilter());
    QCOMPARE(FilteredRows(), QList<int>{7});
    QCOMPARE(Title(), QString::fromStdString("Фильтр по линии - " + longName.substr(0, 20)));
}

void FiltersTest::quickFiltersTakeTheSelectedSession_data() {
    // An index into the filters array of the test function, so the two must keep the same order.
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("title");
    QTest::newRow("line") << 0 << 4 << QList<int>{1, 3, 4, 6} << "Фильтр по линии - Line 1";
    QTest::newRow("date") << 1 << 4 << QList<int>{3, 4, 5, 6} << "Фильтр по дате - 15-SEP-98";
    QTest::newRow("date, one-digit day") << 1 << 2 << QList<int>{1, 2} << "Фильтр по дате -  5-SEP-98";
    QTest::newRow("address") << 2 << 4 << QList<int>{2, 4} << "Фильтр по адресу - 2:5020/2";
    // A blank address is a value like any other here: it selects the sessions without an address,
    // not all sessions.
    QTest::newRow("blank address") << 2 << 5 << QList<int>{5} << "Фильтр по адресу - ";
}

void FiltersTest::quickFiltersTakeTheSelectedSession() {
    QFETCH(int, filter);
    QFETCH(int, selected);
    QFETCH(QList<int>, rows);
    QFETCH(QString, title);
    FilteredSessionQueue.buffer.logPointer = 99;
    FilteredSessionQueue.append();  // a previous filter's result is replaced
    SelectedRow = selected;
    void (*const filters[])() = {QuickFilterByLine, QuickFilterByDate, QuickFilterByAddress};
    filters[filter]();
    QCOMPARE(FilteredRows(), rows);
    // Both sides are trimmed because padded() brings trailing filler and the blank-address title
    // itself ends in a space.
    QCOMPARE(FromAnsi(FilterTitle.padded()).trimmed(), title.trimmed());
    QVERIFY(FilteredRows().contains(selected));
}

void FiltersTest::titleIsCutTo80Characters() {
    const std::string longName(75, 'L');
    SessionQueue.buffer.line = longName;
    SessionQueue.append();
    SelectedRow = static_cast<int>(SessionQueue.count());
    QuickFilterByLine();
    // The prefix is 18 characters, so with 75 letters the title would be 93 long and only 62 of
    // the letters remain. The comparison stays in ANSI because UTF-8 would spend two bytes on each
    // Cyrillic letter and move the cut.
    const std::string full = ToAnsi(QStringLiteral("Фильтр по линии - ")) + longName;
    QCOMPARE(std::string(FilterTitle.clipped()), full.substr(0, 80));
}

void FiltersTest::filterListsOfferDistinctNonBlankAddresses() {
    // Appended last but expected first, which shows that the addresses come out sorted and not in
    // session order.
    SessionQueue.buffer.address = "1:1/1";
    SessionQueue.append();
    LineQueue.buffer.name = "Line 1";
    LineQueue.append();
    LineQueue.buffer.name = "Line 2";
    LineQueue.append();
    // Leaves a row in the filtered list so that the final check shows BuildFilterLists() emptying
    // it.
    FilteredSessionQueue.append();

    BuildFilterLists();

    QStringList addresses;
    for (const AddressEntry& entry : AddressQueue.entries()) addresses << QString::fromStdString(entry.naddress.str());
    QCOMPARE(addresses, (QStringList{"1:1/1", "2:5020/1", "2:5020/2"}));
    QCOMPARE(LineNameQueue.count(), 2u);
    QCOMPARE(LineNameQueue.entry(2).nline.str(), std::string("Line 2"));
    QCOMPARE(FilteredSessionQueue.count(), 0u);
}

void FiltersTest::addToFilteredListCopiesEveryField() {
    // The source is the queue's buffer, which is filled but never appended. The numeric fields get
    // differing values, such as 1, 2 and 3 for send, reseved and cps, so that swapped fields would
    // show up.
    SessionRecord& s = SessionQueue.buffer;
    s.line = "Line 9";
    s.date = k5Sep98;
    s.time = 360001;
    s.sessionTime = 6000;
    s.type = "IN";
    s.protocol = "Hydra";
    s.address = "2:5020/9";
    s.sysop = "Ivan";
    s.send = 1;
    s.reseved = 2;
    s.cps = 3;
    s.status = "+NETR";
    s.logCount = 12;
    s.logPointer = 4096;
    AddToFilteredList();
    const SessionRecord& copy = FilteredSessionQueue.entry(1);
    QCOMPARE(copy.line.str(), std::string("Line 9"));
    QCOMPARE(copy.date, s.date);
    QCOMPARE(copy.time, s.time);
    QCOMPARE(copy.sessionTime, s.sessionTime);
    QCOMPARE(std::string(copy.type.padded()), std::string("IN "));
    QCOMPARE(copy.protocol.str(), std::string("Hydra"));
    QCOMPARE(copy.address.str(), std::string("2:5020/9"));
    QCOMPARE(copy.sysop.str(), std::string("Ivan"));
    QCOMPARE(copy.send, 1u);
    QCOMPARE(copy.reseved, 2u);
    QCOMPARE(copy.cps, std::uint32_t{3});
    QCOMPARE(copy.status.str(), std::string("+NETR"));
    QCOMPARE(copy.logCount, std::uint16_t{12});
    QCOMPARE(copy.logPointer, BytePosition{4096});
}

// The test class is declared in a .cpp file, so the moc output has to be included after it for its
// meta-object to be defined.
QTEST_MAIN(FiltersTest)
#include "filters_test.moc"
