// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile logs through the real windows: the scan under its progress window, then the details
// window on a log that shrank, vanished, or may not be written at all.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QTableView>
#include <QtTest>

#include "../common/modal_window.h"
#include "browse/ui/browse_state.h"
#include "browse/ui/details_window.h"
#include "browse/ui/scan_log.h"
#include "common/test_operator.h"
#include "config/program_state.h"
#include "config/settings.h"
#include "core/today.h"
#include "tests/hostile/hostile_files.h"
#include "tests/hostile/mailer_log.h"

using namespace mibrox;
using namespace mibrox::hostile;

namespace {

// One configured line on `log`, scanned as at start-up.
void ScanLine(const std::string& log) {
    // The queues and browse state are globals that outlive a test slot. Without this reset,
    // sessions of an earlier slot could remain, and the exact SessionQueue counts compared after
    // the scan would not hold.
    ResetProgramLists();
    ResetBrowseState();
    LineQueue.buffer.name = "Line 1";
    LineQueue.buffer.log = log;
    // The buffer has to be filled before append() stores it. Entry 1, the first since positions
    // count from one, is then fetched so that the line under test is the current one when ScanLog
    // runs.
    LineQueue.append();
    LineQueue.fetch(1);
    CurrentLogPath = log;
    CurrentLineName = "Line 1";
    ScanLog(LogFile);
}

// Rows of the details window for SessionQueue row `row`; -1 when no window opened. `whileOpen`
// runs while the window shows.
int DetailsRows(int row, const std::function<void()>& whileOpen = {}) {
    // ShowSessionLog takes no arguments and reads its choice from these globals, so both are set
    // before the call.
    SelectedRow = row;
    DetailsSource = 0;
    // Starting at -1 keeps "no window or no table" apart from a window whose table is empty, which
    // gives 0.
    int rows = -1;
    // The handler must exist before ShowSessionLog is called, because closing the window from
    // inside it is what lets that call return. It counts the rows first, then runs `whileOpen`
    // with the log still in use, and closes last.
    OnModalWindow on([&](QWidget& window) {
        auto* table = window.findChild<QTableView*>();
        if (table) rows = table->model()->rowCount();
        if (whileOpen) whileOpen();
        window.close();
    });
    ShowSessionLog();
    return rows;
}

}  // namespace

// Qt Test runs init and cleanup around each slot, which matters here because the settings path,
// the day override and LogFile are shared by the whole process.
class HostileWindowTest : public QObject {
    Q_OBJECT

private:
    // One folder serves all slots, since they run on the same object. Each slot therefore needs a
    // file name of its own; never-there.log in particular must not be created by another slot.
    TempFolder folder_;

private slots:
    void init() {
        SetSettingsPath(folder_.file("MIBROX.INI"));
        // Pins today to 22 December 2026, the date IncomingSession and NoiseLine stamp by default,
        // so results do not depend on the day the test is run.
        SetTodayOverride(TodayNumber());
    }
    void cleanup() {
        SetTodayOverride(std::nullopt);
        SetSettingsPath("");
        // A slot can end early, by a failed check or after a ProgramStopped, so the shared file is
        // closed here for the next one.
        LogFile.close();
    }

    void detailsOfALogTruncatedAfterTheScan() {
        const std::string path = folder_.file("shrinking.log");
        const MailerSession first = IncomingSession(1);
        const MailerSession second = IncomingSession(2);
        WriteWholeFile(path, NoiseLine() + first.text() + second.text());
        TestOperator op;
        ScanLine(path);
        QCOMPARE(SessionQueue.count(), std::size_t{2});

        // The cut falls exactly on a line end inside the second session. The queue still describes
        // 11 lines for it, but only 3 can be read; the first session lies wholly before the cut
        // and keeps all of its lines.
        const std::size_t threeLinesLeft = NoiseLine().size() + first.text().size() + second.lines[0].size() +
                                           second.lines[1].size() + second.lines[2].size();
        QCOMPARE(::truncate(path.c_str(), static_cast<off_t>(threeLinesLeft)), 0);
        QCOMPARE(DetailsRows(2), 3);
        QCOMPARE(DetailsRows(1), static_cast<int>(first.lines.size()));
        // Now both stored positions lie at or past the end of the file. The window must still
        // open, with 0 rows rather than -1, and without a message box.
        QCOMPARE(::truncate(path.c_str(), 0), 0);
        QCOMPARE(DetailsRows(2), 0);
        QVERIFY(op.boxes.empty());
        QCOMPARE(LogFileUseCount, 0);
        QVERIFY(!LogFile.isOpen());
    }

    void detailsOfALogDeletedAfterTheScan() {
        const std::string path = folder_.file("vanishing.log");
        WriteWholeFile(path, NoiseLine() + IncomingSession(3).text());
        {
            // The scan gets an operator of its own scope, so the boxes counted further down come
            // from the details window alone.
            TestOperator op;
            ScanLine(path);
            QCOMPARE(SessionQueue.count(), std::size_t{1});
        }
        QCOMPARE(::unlink(path.c_str()), 0);
        TestOperator op;
        SelectedRow = 1;
        bool stopped = false;
        try {
            ShowSessionLog();
        } catch (const ProgramStopped& stop) {
            stopped = stop.exitCode == kExitFatalStop;
        }
        QVERIFY(stopped);
        QCOMPARE(op.boxes.size(), std::size_t{2});
        QCOMPARE(op.boxes[0].caption, std::string("File Creation Error"));
        QCOMPARE(op.boxes[0].text,
                 "Error: (File Not Found (2)) creating " + path + ".  Press OK to end this application.");
        QCOMPARE(op.boxes[1].text, std::string("File Creation Error!"));
        // The failed opening must not leave a new file at the path, although its message speaks of
        // creating one.
        QCOMPARE(StampOf(path), FileStamp{});
    }

    void scanOfALogDeletedAfterStartUp() {
        const std::string path = folder_.file("never-there.log");
        TestOperator op;
        bool stopped = false;
        try {
            ScanLine(path);
        } catch (const ProgramStopped& stop) {
            stopped = stop.exitCode == kExitFatalStop;
        }
        QVERIFY(stopped);
        QCOMPARE(op.boxes.size(), std::size_t{2});
        QCOMPARE(op.boxes[0].text, "File (" + path + ") could not be opened.  Error: File Not Found (2).");
        QCOMPARE(op.boxes[1].caption, std::string("Halt"));
        QCOMPARE(op.boxes[1].text, std::string("Disk Error"));
        QVERIFY(SessionQueue.count() == 0);
    }

    // The scan and the details window on a 0444 log in a 0555 folder: bytes, time and mode
    // unchanged, and the log open read-only while the details window shows it.
    void logIsNeverWrittenByTheWindows() {
        // The log gets a subfolder so that only this one turns read-only; folder_ itself, where
        // MIBROX.INI belongs, stays writable.
        const std::string logs = folder_.file("logs");
        QCOMPARE(::mkdir(logs.c_str(), 0755), 0);
        const std::string path = logs + "/LINE1.LOG";
        std::string log = NoiseLine();
        for (int n = 0; n < 50; ++n) log += IncomingSession(n).text();
        WriteWholeFile(path, log);
        // Permissions are tightened only after the log is written, and the stamp is taken after
        // both changes, so it records the locked mode.
        QCOMPARE(::chmod(path.c_str(), 0444), 0);
        QCOMPARE(::chmod(logs.c_str(), 0555), 0);
        const FileStamp before = StampOf(path);

        TestOperator op;
        ScanLine(path);
        QCOMPARE(SessionQueue.count(), std::size_t{50});
        QVERIFY(OpenFlagsOf(path).empty());
        std::vector<int> flagsWhileShown;
        // Row 25 is the session with n = 24, as rows count from one; 11 is the number of lines
        // IncomingSession writes.
        QCOMPARE(DetailsRows(25, [&] { flagsWhileShown = OpenFlagsOf(path); }), 11);
        QCOMPARE(flagsWhileShown.size(), std::size_t{1});
        // The access mode is a value under O_ACCMODE, not a single bit, so it has to be masked and
        // compared.
        QCOMPARE(flagsWhileShown[0] & O_ACCMODE, O_RDONLY);
        QCOMPARE(flagsWhileShown[0] & (O_APPEND | O_TRUNC | O_CREAT), 0);
        QVERIFY(OpenFlagsOf(path).empty());

        QVERIFY(StampOf(path) == before);
        QVERIFY(ReadWholeFileBytes(path) == log);
        QVERIFY(op.boxes.empty());
    }
};

QTEST_MAIN(HostileWindowTest)
#include "hostile_window_test.moc"
