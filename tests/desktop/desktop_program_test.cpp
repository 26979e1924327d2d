// SPDX-License-Identifier: GPL-3.0-or-later
// The program itself on a real desktop (run by run_on_desktop.sh on Xvfb with openbox, xcb
// platform), answered from the keyboard as a user would: a configured log that cannot be opened
// is told, its boxes close with Esc, and the fatal stop ends the program with its own exit code.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "common/operator.h"
#include "tests/desktop/x_tools.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

// The visible window whose title is `title`; empty when there is none.
QString WindowTitled(const QString& title) {
    const QString pattern = QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$');
    return RunTool(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern})
        .trimmed()
        .section(QLatin1Char('\n'), 0, 0);
}

}  // namespace

class DesktopProgramTest : public QObject {
    Q_OBJECT

private slots:
    void fatalStopAnsweredWithEscEndsWithItsExitCode();
};

void DesktopProgramTest::fatalStopAnsweredWithEscEndsWithItsExitCode() {
    QTemporaryDir scratch;
    QFile ini(scratch.filePath(QStringLiteral("MIBROX.INI")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Number of lines]\r\nDialUp=1\r\nIP=No\r\n[Line001]\r\nName=Line 1\r\nLog=missing.log\r\n");
    ini.close();

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("config")));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(MIBROX_PROGRAM),
                  {QStringLiteral("--ini=") + ini.fileName(), QStringLiteral("--today=2026-12-22")});
    QVERIFY(program.waitForStarted());

    // The log is told with the choice to quit or set up (Esc closes that box without either),
    // the scan cannot open it either, then the stop.
    for (const QString& caption :
         {QStringLiteral("Error !!!"), QStringLiteral("File Access Error"), QStringLiteral("Halt")}) {
        QString window;
        QVERIFY2(QTest::qWaitFor([&] { return !(window = WindowTitled(caption)).isEmpty(); }, 10000),
                 qPrintable(caption + QStringLiteral(" never shown")));
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window, QStringLiteral("key"),
                 QStringLiteral("Escape")});
        QVERIFY2(QTest::qWaitFor([&] { return WindowTitled(caption) != window; }, 5000),
                 qPrintable(caption + QStringLiteral(" stays after Esc")));
    }
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), kExitFatalStop);
}

QTEST_MAIN(DesktopProgramTest)
#include "desktop_program_test.moc"
