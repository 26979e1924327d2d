// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/progress_window.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "browse/line_loading.h"
#include "browse/ui/scan_log.h"
#include "common/test_operator.h"
#include "config/program_state.h"
#include "tests/browse/browse_fixture.h"

using namespace mibrox;
using namespace mibrox::testing;

// Runs ScanLog on log files written by the fixture and checks what is left in SessionQueue, how
// often the operator was beeped and that LogFile ends up closed, for a full, an empty and a
// cancelled scan. ScanLog takes its path and line name from the globals CurrentLogPath and
// CurrentLineName, so each test sets them first. Window hooks are registered before the call,
// because the checks right after it rely on the scan being over. A table-driven test covers the
// percent text separately.
class ProgressWindowTest : public QObject {
    Q_OBJECT

private slots:
    void percentTextIsRightAlignedInThreePlaces_data();
    void percentTextIsRightAlignedInThreePlaces();
    void scanAppendsTheLineSessionsAndBeepsAtCompletion();
    void emptyLogEndsWithoutCompletion();
    void cancelKeepsTheSessionsSoFar();
};

void ProgressWindowTest::percentTextIsRightAlignedInThreePlaces_data() {
    // Column names and types must match the QFETCH calls in the test, which look the values up by
    // name.
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "  0% завершено";
    // The number is padded to three places: 5 gets two spaces, 42 one and 100 none, so the text
    // keeps its length.
    QTest::newRow("5") << 5 << "  5% завершено";
    QTest::newRow("42") << 42 << " 42% завершено";
    QTest::newRow("100") << 100 << "100% завершено";
}

void ProgressWindowTest::percentTextIsRightAlignedInThreePlaces() {
    QFETCH(int, percent);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(PercentText(percent)), text);
}

void ProgressWindowTest::scanAppendsTheLineSessionsAndBeepsAtCompletion() {
    BrowseFixture fixture;
    TestOperator op;
    // Today is pinned to the date used in the log, so the result does not depend on the day the
    // test runs.
    SetTodayOverride(DayFromCivil(1998, 9, 15));
    BrowseFixture::addLine(
        "Line 2",
        fixture.writeFile("LINE2.LOG", LogStart("15-Sep-1998") +
                                           MailerSession("15-Sep-1998", "10:00:00", "2:5020/7", "Ivan", "10:01:00") +
                                           MailerSession("15-Sep-1998", "11:00:00", "2:5020/8", "Olga", "11:00:20")));
    // Fetching entry 1 fills the queue's buffer, from which the path and name are copied to the
    // globals.
    LineQueue.fetch(1);
    CurrentLogPath = LineQueue.buffer.log.clipped();
    CurrentLineName = LineQueue.buffer.name.clipped();

    // Filled in by the hook while the window is open and compared after ScanLog returns.
    QString title;
    QString lineText;
    QObject scope;
    WhenWindowOpen(scope, QStringLiteral("ProgressWindow"), [&](QWidget* window) {
        title = window->windowTitle();
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text().startsWith(QStringLiteral("Просмотр"))) lineText = label->text();
    });
    ScanLog(LogFile);

    QCOMPARE(SessionQueue.count(), 2u);
    // Entries count from 1, so entry 2 is the 11:00:00 session.
    QCOMPARE(SessionQueue.entry(1).line.str(), std::string("Line 2"));
    QCOMPARE(SessionQueue.entry(2).address.str(), std::string("2:5020/8"));
    QCOMPARE(op.beeps, 1);
    QVERIFY(!LogFile.isOpen());
    QCOMPARE(title, QStringLiteral("Просмотр лога ..."));
    QCOMPARE(lineText, QStringLiteral("Просмотр лога по Line 2"));
}

void ProgressWindowTest::emptyLogEndsWithoutCompletion() {
    BrowseFixture fixture;
    TestOperator op;
    CurrentLogPath = fixture.writeFile("EMPTY.LOG", "");
    CurrentLineName = "Line 1";
    ScanLog(LogFile);
    QCOMPARE(SessionQueue.count(), 0u);
    // No beep tells this ending apart from a completed scan.
    QCOMPARE(op.beeps, 0);
    QVERIFY(!LogFile.isOpen());
}

void ProgressWindowTest::cancelKeepsTheSessionsSoFar() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(DayFromCivil(1998, 9, 15));
    // Large enough that the click should land while sessions are still being read.
    constexpr std::size_t kSessions = 50000;
    std::string log = LogStart("15-Sep-1998");
    const std::string session = MailerSession("15-Sep-1998", "10:00:00", "2:5020/7", "Ivan", "10:01:00");
    log.reserve(session.size() * kSessions + log.size());
    for (std::size_t i = 0; i < kSessions; ++i) log += session;
    CurrentLogPath = fixture.writeFile("BIG.LOG", log);
    CurrentLineName = "Line 1";
    // Emptied first so that the stale session is entry 1.
    SessionQueue.removeAll();
    SessionQueue.buffer.line = "Stale";
    SessionQueue.append();  // sessions of lines scanned before stay

    QObject scope;
    WhenWindowOpen(scope, QStringLiteral("ProgressWindow"),
                   [](QWidget* window) { window->findChild<QPushButton*>()->click(); });
    ScanLog(LogFile);

    QVERIFY(SessionQueue.count() >= 1u);
    // A full scan would leave 50001 entries, the stale one and 50000 read; fewer proves that the
    // cancel stopped it.
    QVERIFY(SessionQueue.count() < kSessions + 1);
    QCOMPARE(SessionQueue.entry(1).line.str(), std::string("Stale"));
    QCOMPARE(op.beeps, 0);
    QVERIFY(!LogFile.isOpen());
}

QTEST_MAIN(ProgressWindowTest)
#include "progress_window_test.moc"
