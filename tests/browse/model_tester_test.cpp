// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own check of the table models' contract (row and column counts, indexes, parents, data
// of every role, the signals around a reload), over the session list's model and the
// statistics window's node and line tables, also behind the sorting proxy the window uses.

#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>
#include <QtTest>

#include "browse/session_statistics.h"
#include "browse/ui/session_table_model.h"
#include "browse/ui/statistics_table.h"
#include "tests/browse/statistics_sessions.h"

using namespace mibrox;
using mibrox::testing::AddSession;
using mibrox::testing::SessionsOf;

namespace {

// Puts Qt's QAbstractItemModelTester on the table models and then changes or sorts them, so that
// the tester checks the signals as well as the resting state. Both tests start from the same few
// sample sessions. A tester must be attached before the change it is to watch, and its findings
// are reported as QtTest failures.
const DayNumber kDay = DayFromCivil(2026, 12, 7);

// The samples are chosen for odd cell contents: a session without date, address or sysop, a time
// in the last second of a day, and a sysop name made of a terminal escape sequence.
SessionList SampleSessions() {
    return SessionsOf({
        {"Line 1", kDay, ClockFromTime(8, 0, 0), "2:5020/52", "Petr Ivanov", 100, 900, 300, "+NE"},
        {"IP", kDay + 1, ClockFromTime(9, 30, 0), "1:1/1", "Alice", 0, 1000, 50, "-"},
        {"Line 1", 0, 0, "", "", 5, 0, 0, ""},  // undated, without an address
        {"IP", kDay + 2, ClockFromTime(23, 59, 59), "2:5020/52.1", "\x1b[2J", 1, 2, 3, "+R"},
    });
}

}  // namespace

class ModelTesterTest : public QObject {
    Q_OBJECT

private slots:
    void sessionTableModelKeepsTheContractThroughAReload();
    void partyTablesKeepTheContractSortedAndUnsorted();
};

// The session list is changed first and the model told by reload(), once with a session added and
// once with none left, so the tester sees the table grow and then become empty.
void ModelTesterTest::sessionTableModelKeepsTheContractThroughAReload() {
    SessionList sessions = SampleSessions();
    SessionTableModel model(sessions);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), int(sessions.count()));

    AddSession(sessions, {"Line 2", kDay + 3, ClockFromTime(1, 0, 0), "2:1/1", "Bob", 1, 1, 1, "+"});
    model.reload();
    QCOMPARE(model.rowCount(), int(sessions.count()));
    sessions.removeAll();
    model.reload();
    QCOMPARE(model.rowCount(), 0);
}

void ModelTesterTest::partyTablesKeepTheContractSortedAndUnsorted() {
    const SessionList sessions = SampleSessions();
    const SessionStatistics statistics = CollectStatistics(sessions);
    // The party lists are held by reference, so the statistics must outlive this table.
    const struct {
        const char* name;
        const std::vector<PartyFigures>& parties;
        StatisticsTable table;
    } tables[] = {{"nodes", statistics.nodes, StatisticsTable::Nodes},
                  {"lines", statistics.lines, StatisticsTable::Lines}};
    for (const auto& t : tables) {
        PartyTableModel model(t.parties, t.table);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY2(model.rowCount() == int(t.parties.size()), t.name);
        QSortFilterProxyModel proxy;
        proxy.setSortRole(PartyTableModel::SortRole);
        // The proxy is declared after the model and so destroyed before it, never left with a dead
        // source.
        proxy.setSourceModel(&model);
        // Attached before the sorting so that the proxy's layout signals are checked too.
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int column = 0; column < model.columnCount(); ++column) {
            proxy.sort(column, Qt::AscendingOrder);
            proxy.sort(column, Qt::DescendingOrder);
        }
        // Sorting may reorder rows but not lose or add one; the name tells which table failed.
        QVERIFY2(proxy.rowCount() == model.rowCount(), t.name);
    }
}

QTEST_MAIN(ModelTesterTest)
#include "model_tester_test.moc"
