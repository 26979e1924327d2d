// SPDX-License-Identifier: GPL-3.0-or-later
// Following the logs on a real desktop (run by run_on_desktop.sh on Xvfb with openbox, xcb
// platform): the program started on a copy of the demo with --follow shows a session appended
// to a log within five seconds, told by the file system or found by the timer; so does the
// filtered list, with the details window open over it.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "browse/ui/session_list_view.h"
#include "browse/ui/session_list_window.h"
#include "common/test_operator.h"
#include "common/ui/ansi_text.h"
#include "config/command_line.h"
#include "config/program_state.h"
#include "config/startup.h"
#include "tests/browse/browse_fixture.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

const QString kDemo = QStringLiteral(MIBROX_DEMO_DIR);

// The demo's settings file and logs in `to`.
bool CopyDemo(const QString& to) {
    if (!QDir().mkpath(to + QStringLiteral("/logs"))) return false;
    if (!QFile::copy(kDemo + QStringLiteral("/MIBROX.INI"), to + QStringLiteral("/MIBROX.INI"))) return false;
    for (const QString& log : QDir(kDemo + QStringLiteral("/logs")).entryList(QDir::Files))
        if (!QFile::copy(kDemo + QStringLiteral("/logs/") + log, to + QStringLiteral("/logs/") + log)) return false;
    return true;
}

// The options of a start following the demo copied into `scratch`, its settings file made the
// one in use and today the demo's last day.
ProgramOptions FollowingTheDemo(const QString& scratch) {
    SetTodayOverride(DayFromCivil(2026, 12, 22));
    const ProgramOptions options =
        ParseProgramOptions({"--follow", "--ini=" + (scratch + QStringLiteral("/MIBROX.INI")).toStdString()});
    SetSettingsPath(options.iniPath);
    return options;
}

}  // namespace

class DesktopFollowTest : public QObject {
    Q_OBJECT

private slots:
    void appendedSessionAppearsWithinFiveSeconds();
    void filteredListUnderTheDetailsWindowFollows();
};

void DesktopFollowTest::appendedSessionAppearsWithinFiveSeconds() {
    QTemporaryDir scratch;
    QVERIFY(CopyDemo(scratch.path()));
    const std::string log = (scratch.path() + QStringLiteral("/logs/LINE1.LOG")).toStdString();
    BrowseFixture fixture;
    TestOperator op;
    const ProgramOptions options = FollowingTheDemo(scratch.path());

    int before = 0;
    int after = 0;
    QString sysop;
    SetSessionListProcedure([&] {
        OnMainWindow([&](QWidget* window) {
            auto* list = ListOf(window);
            before = list->model()->rowCount();
            list->setCurrentRowNumber(before);
            AppendToFile(log, MailerSession("22-Dec-2026", "23:50:00", "2:5020/2026", "Appended Sysop", "23:51:00"));
            QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), before + 1, 5000);
            after = list->model()->rowCount();
            sysop = list->model()->index(list->currentRowNumber() - 1, 7).data().toString();
        });
    });
    StartUp(options);
    SetSessionListProcedure(nullptr);

    QVERIFY(before > 100);
    QCOMPARE(after, before + 1);
    QCOMPARE(sysop, QStringLiteral("Appended Sysop"));  // the last row was current: the newest is
}

void DesktopFollowTest::filteredListUnderTheDetailsWindowFollows() {
    QTemporaryDir scratch;
    QVERIFY(CopyDemo(scratch.path()));
    BrowseFixture fixture;
    TestOperator op;
    const ProgramOptions options = FollowingTheDemo(scratch.path());

    int before = -1;
    int after = -1;
    QString sysop;
    QObject scope;
    WhenWindowOpen(scope, QStringLiteral("FilteredListWindow"), [&](QWidget* filtered) {
        auto* list = filtered->findChild<SessionListView*>(QStringLiteral("FilteredList"));
        before = list->model()->rowCount();
        const QString line = list->model()->index(0, 0).data().toString();
        std::string log;  // the log of the filtered list's line
        for (const LineRecord& entry : LineQueue.entries())
            if (FromAnsi(entry.name.clipped()) == line) log = entry.log.str();
        list->setCurrentRowNumber(before);
        QObject detailsScope;
        WhenWindowOpen(detailsScope, QStringLiteral("DetailsWindow"), [&](QWidget* details) {
            AppendToFile(log, MailerSession("22-Dec-2026", "23:55:00", "2:5020/2027", "Filtered Sysop", "23:56:00"));
            // Closed whatever came, so that a failure does not leave the windows waiting.
            static_cast<void>(QTest::qWaitFor([&] { return list->model()->rowCount() > before; }, 5000));
            after = list->model()->rowCount();
            sysop = list->model()->index(list->currentRowNumber() - 1, 7).data().toString();
            details->close();
        });
        filtered->findChild<QAction*>(QStringLiteral("DetailsAction"))->trigger();
        filtered->close();
    });
    SetSessionListProcedure([&] {
        OnMainWindow([](QWidget* window) {
            auto* list = ListOf(window);
            list->setCurrentRowNumber(list->model()->rowCount());
            Action(window, "FilterLineAction")->trigger();
        });
    });
    StartUp(options);
    SetSessionListProcedure(nullptr);

    QVERIFY(before > 10);
    QCOMPARE(after, before + 1);
    QCOMPARE(sysop, QStringLiteral("Filtered Sysop"));
}

QTEST_MAIN(DesktopFollowTest)
#include "desktop_follow_test.moc"
