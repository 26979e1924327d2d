// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFileDialog>
#include <QtTest>
#include <string>
#include <vector>

#include "common/test_operator.h"
#include "common/ui/dialog_units.h"
#include "config/ini_file.h"
#include "config/program_state.h"
#include "config/run_settings.h"
#include "config/startup.h"
#include "config/ui/open_file_dialog.h"
#include "config/ui/setup_steps.h"
#include "config/wizard_state.h"
#include "config/wizard_steps.h"
#include "tests/config/temp_settings.h"
#include "tests/config/wizard_driver.h"

using namespace mibrox;

namespace {

// Two DialUp lines with the IP line in the section after them, Line003. The SessionLists section
// shows whether a re-run keeps what isn't the wizard's, and cancelling tests compare the file with
// this text byte for byte, line endings included.
const std::string kStored =
    "[Common]\r\nDays=7\r\n"
    "[Number of lines]\r\nDialUp=2\r\nIP=Yes\r\n"
    "[Line001]\r\nName=Modem 1\r\nLog=/var/log/argus/line1.log\r\n"
    "[Line002]\r\nName=Modem 2\r\nLog=/var/log/argus/line2.log\r\n"
    "[Line003]\r\nName=IP Line\r\nLog=/var/log/argus/ip.log\r\n"
    "[SessionLists]\r\nFormat=kept\r\n";

// Copies the path into the action, because the action runs only later, when its window opens.
StepAction EnterLog(const QString& log) {
    return [log](WizardFrame& frame) {
        Type(frame, "logEntry", log);
        Press(frame, "nextButton");
    };
}

// Gives the control that holds the focus within the frame, even if the frame isn't the system's
// active window.
QWidget* FocusOf(WizardFrame& frame) { return frame.focusWidget(); }

}  // namespace

// Runs the setup wizard against a temporary settings file with scripted operator actions. A test
// queues one action per expected window, then calls StartUp, RunSettings or a single step, which
// returns once the windows are done; after that it checks the file, the line queue and the global
// wizard state. Steps called singly need WizardStep and the line number or count set by hand
// first. Settings file, beep counter and driver are made anew for each test.
class WizardTest : public QObject {
    Q_OBJECT

private:
    // This and the next two are created in init and deleted in cleanup, so they are valid only
    // while a test runs.
    TempSettings* settings_ = nullptr;
    TestOperator* operator_ = nullptr;
    WizardDriver* driver_ = nullptr;
    // Counts how often the program goes on to the session list after the wizard.
    int sessionListShown_ = 0;

    void store(const std::string& bytes) { settings_->write(bytes); }
    std::string file() const { return settings_->read(); }
    std::string setting(const char* section, const char* key) const {
        return ReadIniString(settings_->path(), section, key, "<none>");
    }

private slots:
    // Clears the global lists and wizard state first, since they outlive a test. The steps are
    // registered in the order the wizard is to run them, and the replaced session list only counts
    // its calls.
    void init() {
        ResetProgramLists();
        ResetWizardState();
        settings_ = new TempSettings;
        operator_ = new TestOperator;
        driver_ = new WizardDriver;
        sessionListShown_ = 0;
        SetWizardSteps({SetupWelcome, SetupLineCount, SetupDialUpLine, SetupIpLine, SetupDays, SetupFinish});
        SetSessionListProcedure([this] { ++sessionListShown_; });
        SetOpenFileProcedure(nullptr);
    }
    void cleanup() {
        // A window without an action means the wizard opened more windows than the test planned;
        // an action left over means it opened fewer.
        QCOMPARE(driver_->windowsWithoutAction, 0);
        QVERIFY(driver_->actions.empty());
        // The driver goes first: its destructor takes the event filter off the application.
        delete driver_;
        delete operator_;
        delete settings_;
        // Drops the registered procedures, the session list one in particular, as it captures this
        // test object.
        SetWizardSteps({});
        SetSessionListProcedure(nullptr);
        SetOpenFileProcedure(nullptr);
    }

    void frameHasTitleAndSize() {
        driver_->actions = {[](WizardFrame& frame) {
            QCOMPARE(frame.windowTitle(), QStringLiteral("Мастер настройки Mibrox"));
            // The frame's size is set in dialog units, so the pixels expected follow from the
            // frame's own font.
            QCOMPARE(frame.size(), DialogUnits(frame).toPixels(QSize(300, 100)));
            QVERIFY(frame.isModal());
            // The welcome window has no step number, which is why the driver records an empty text
            // for it in the tests below.
            QVERIFY(!frame.findChild<QLabel*>(QStringLiteral("stepNumber")));
            QVERIFY(frame.findChild<QLabel*>()->text().contains(u"Setup Wizard"));
            Press(frame, "nextButton");
        }};
        SetupWelcome();
        QCOMPARE(int{WizardCancelled}, 0);
    }

    void firstRunWritesTheSampleFile() {
        driver_->actions = {
            kNext,
            [](WizardFrame& frame) {
                QCOMPARE(TextOf(frame, "lineCountEntry"), QString());  // blank when zero
                Type(frame, "lineCountEntry", QStringLiteral("2"));
                Child<QCheckBox>(frame, "ipLineCheck").click();
                Press(frame, "nextButton");
            },
            [](WizardFrame& frame) {
                QCOMPARE(Child<QLabel>(frame, "lineNumber").text(), QStringLiteral("1"));
                QCOMPARE(TextOf(frame, "nameEntry"), QStringLiteral("Line 1"));
                QCOMPARE(TextOf(frame, "logEntry"), QString());
                // EnterLog only builds an action, so it is called at once on this frame to type
                // the log and go on.
                EnterLog(QStringLiteral("D:\\MAILER\\LINE1.LOG"))(frame);
            },
            EnterLog(QStringLiteral("D:\\MAILER\\LINE2.LOG")),
            [](WizardFrame& frame) {
                // The IP line shows "IP" in place of a number, though it is stored after the
                // DialUp lines.
                QCOMPARE(Child<QLabel>(frame, "lineNumber").text(), QStringLiteral("IP"));
                QCOMPARE(TextOf(frame, "nameEntry"), QStringLiteral("IP Line"));
                EnterLog(QStringLiteral("D:\\MAILER\\IP.LOG"))(frame);
            },
            [](WizardFrame& frame) {
                // Unlike the line count, which is blank at zero, the days are shown as "0".
                QCOMPARE(TextOf(frame, "daysEntry"), QStringLiteral("0"));
                Type(frame, "daysEntry", QStringLiteral("7"));
                Press(frame, "nextButton");
            },
            [this](WizardFrame& frame) {
                QVERIFY(!settings_->exists());  // nothing is written before "Продолжить"
                Press(frame, "continueButton");
            },
        };
        StartUp(ParseProgramOptions({}));
        // Compares the whole file, so the order of sections and the line endings count as well as
        // the values.
        QCOMPARE(file(), kSampleFile);
        // Empty for the welcome window, then 1 for the count, 2 and 3 for the DialUp lines, 4 for
        // IP, 5 for the days and 6 for the last step.
        const std::vector<QString> numbers{"", "1", "2", "3", "4", "5", "6"};
        QCOMPARE(driver_->stepNumbers, numbers);
        QCOMPARE(sessionListShown_, 1);
        // Two DialUp lines and the IP line.
        QCOMPARE(LineQueue.count(), std::size_t{3});
        QCOMPARE(ViewDays, 7U);
    }

    void ipLineAloneIsStepTwo() {
        driver_->actions = {
            kNext,
            [](WizardFrame& frame) {
                // The count stays blank, so there are no DialUp steps and the IP step follows
                // directly.
                Child<QCheckBox>(frame, "ipLineCheck").click();
                Press(frame, "nextButton");
            },
            EnterLog(QStringLiteral("/var/log/argus/ip.log")),
            kNext,
            [](WizardFrame& frame) { Press(frame, "continueButton"); },
        };
        StartUp(ParseProgramOptions({}));
        const std::vector<QString> numbers{"", "1", "2", "3", "4"};
        QCOMPARE(driver_->stepNumbers, numbers);
        // The IP line takes the section after the last DialUp line; with a count of 0 that is
        // Line001.
        QCOMPARE(setting("Line001", "Name"), std::string("IP Line"));
        QCOMPARE(setting("Number of lines", "DialUp"), std::string("0"));
    }

    void lineCountRefusesWhatCannotBeStored() {
        // Set by hand because the count step is called without the welcome step before it.
        WizardStep = 1;
        driver_->actions = {[this](WizardFrame& frame) {
            auto& entry = Child<QLineEdit>(frame, "lineCountEntry");
            Press(frame, "nextButton");  // no line at all: stays, focus on the count
            QVERIFY(frame.isVisible());
            QCOMPARE(FocusOf(frame), &entry);
            // A missing line only keeps the window open and moves the focus; it doesn't beep,
            // unlike a refused key.
            QCOMPARE(operator_->beeps, 0);

            // "2" and "5" are taken, "x" beeps, and "6" beeps because it would make 256, so the
            // entry stays at 25.
            KeyIn(entry, QStringLiteral("25x6"));  // a letter, then 256
            QCOMPARE(entry.text(), QStringLiteral("25"));
            QCOMPARE(operator_->beeps, 2);
            // The global count follows the entry as it is typed, before Next is pressed.
            QCOMPARE(int{DialUpLineCount}, 25);

            // 255 is accepted as a DialUp count by itself, with no beep. Only the IP line added to
            // it goes over the limit, and that is found when Next is pressed.
            Type(frame, "lineCountEntry", QStringLiteral("255"));
            Child<QCheckBox>(frame, "ipLineCheck").click();
            Press(frame, "nextButton");  // 255 DialUp lines and the IP line: 256 lines
            QVERIFY(frame.isVisible());
            QCOMPARE(operator_->beeps, 3);
            QCOMPARE(FocusOf(frame), &entry);
            Press(frame, "cancelButton");
        }};
        SetupLineCount();
        QCOMPARE(int{WizardCancelled}, 1);
    }

    void lineStepNeedsNameAndLog() {
        WizardStep = 2;
        CurrentLineNumber = 1;
        driver_->actions = {[](WizardFrame& frame) {
            auto& name = Child<QLineEdit>(frame, "nameEntry");
            auto& log = Child<QLineEdit>(frame, "logEntry");
            // The name already holds a proposed text here, so the log is the only empty entry.
            Press(frame, "nextButton");  // empty log
            QVERIFY(frame.isVisible());
            QCOMPARE(FocusOf(frame), &log);

            Type(frame, "nameEntry", QString());
            Press(frame, "nextButton");  // both empty: the name comes first
            QCOMPARE(FocusOf(frame), &name);

            Type(frame, "logEntry", QStringLiteral("/x.log"));
            Press(frame, "nextButton");  // empty name
            QVERIFY(frame.isVisible());
            QCOMPARE(FocusOf(frame), &name);

            Type(frame, "nameEntry", QStringLiteral("Modem"));
            Press(frame, "nextButton");
            QVERIFY(!frame.isVisible());
        }};
        SetupDialUpLine();
        QCOMPARE(int{WizardCancelled}, 0);
        // An accepted step appends its line to the queue in memory; the settings file doesn't
        // exist until the last step writes it.
        QCOMPARE(LineQueue.count(), std::size_t{1});
        QCOMPARE(LineQueue.entry(1).name.str(), std::string("Modem"));
        QCOMPARE(LineQueue.entry(1).log.str(), std::string("/x.log"));
        QVERIFY(!settings_->exists());
    }

    void lineStepStoresNamesInWindows1251AndPathsAsFileNames() {
        const QString folder = QString::fromStdString(settings_->folder().string());
        const QString chosen = folder + QStringLiteral("/Логи/линия 1.log");
        OpenFileRequest asked;
        SetOpenFileProcedure([&](QWidget*, const OpenFileRequest& request) {
            // Copies the request so that it can be checked after the step has ended.
            asked = request;
            return std::optional<QString>(chosen);
        });
        // A relative path: the entry must show it unchanged, while the file dialog must start from
        // it resolved against the settings folder.
        store("[Line001]\r\nLog=logs/old.log\r\n");
        WizardStep = 2;
        CurrentLineNumber = 1;
        driver_->actions = {[&](WizardFrame& frame) {
            // 13 characters followed by 100 more, to run past the name's limit of 80.
            Type(frame, "nameEntry", QStringLiteral("Линия Москва ") + QString(100, u'ж'));
            QCOMPARE(TextOf(frame, "logEntry"), QStringLiteral("logs/old.log"));
            Press(frame, "browseButton");
            QCOMPARE(TextOf(frame, "logEntry"), chosen);
            QCOMPARE(FocusOf(frame), &Child<QLineEdit>(frame, "logEntry"));
            Press(frame, "nextButton");
        }};
        SetupDialUpLine();
        QCOMPARE(asked.title, QStringLiteral("Выберите файл:"));
        QCOMPARE(asked.filter, QStringLiteral("All Files (*)"));
        QCOMPARE(asked.startPath, folder + QStringLiteral("/logs/old.log"));

        const std::string name = "\xcb\xe8\xed\xe8\xff \xcc\xee\xf1\xea\xe2\xe0 ";  // windows-1251
        // The 13 bytes of the prefix leave room for 80 - 13 = 67 of the repeated letter; the rest
        // of the typing is dropped.
        QCOMPARE(LineQueue.entry(1).name.str(), name + std::string(80 - name.size(), '\xe6'));
        QCOMPARE(LineQueue.entry(1).log.str(), chosen.toStdString());  // UTF-8, as the file system

        // The count step was not run, so the number of lines is set by hand before the last step
        // writes the file.
        DialUpLineCount = 1;
        driver_->actions = {[](WizardFrame& frame) { Press(frame, "continueButton"); }};
        SetupFinish();
        // The file must hold the same windows-1251 bytes as the queue, with no conversion on the
        // way out.
        QCOMPARE(setting("Line001", "Name"), LineQueue.entry(1).name.str());
        QCOMPARE(setting("Line001", "Log"), chosen.toStdString());
    }

    // Names are stored in windows-1251: a character it has no byte for is refused, as are
    // control characters in either entry, typed or pasted.
    void lineStepRefusesWhatTheSettingsFileCannotHold() {
        WizardStep = 2;
        CurrentLineNumber = 1;
        driver_->actions = {[this](WizardFrame& frame) {
            auto& name = Child<QLineEdit>(frame, "nameEntry");
            Type(frame, "nameEntry", QStringLiteral("Линия"));
            // The first two characters have no windows-1251 byte and beep once each; the number
            // sign and the "1" are kept.
            KeyIn(name, QStringLiteral("✓中№1"));
            QCOMPARE(name.text(), QStringLiteral("Линия№1"));
            QCOMPARE(operator_->beeps, 2);
            // insert() puts in text without key events, as pasting does, so the check can't rest
            // on key presses alone. Each of the two characters is refused with a beep, bringing
            // the count to 4.
            name.insert(QStringLiteral("\x1a"));
            name.insert(QStringLiteral("\u0098"));
            QCOMPARE(name.text(), QStringLiteral("Линия№1"));
            QCOMPARE(operator_->beeps, 4);

            auto& log = Child<QLineEdit>(frame, "logEntry");
            Type(frame, "logEntry", QStringLiteral("/var/中/✓.log"));  // any character a path may hold
            // The log takes characters outside windows-1251 but still refuses a control character
            // such as Tab.
            log.insert(QStringLiteral("\t"));
            QCOMPARE(log.text(), QStringLiteral("/var/中/✓.log"));
            QCOMPARE(operator_->beeps, 5);
            Press(frame, "nextButton");
        }};
        SetupDialUpLine();
        QCOMPARE(LineQueue.count(), std::size_t{1});
        // The literal is split because the "1" would otherwise be read as another digit of the hex
        // escape before it.
        QCOMPARE(LineQueue.entry(1).name.str(), std::string("\xcb\xe8\xed\xe8\xff\xb9"
                                                            "1"));
        // The path is kept in UTF-8, three bytes for each of the two characters outside ASCII.
        QCOMPARE(LineQueue.entry(1).log.str(), std::string("/var/\xe4\xb8\xad/\xe2\x9c\x93.log"));
    }

    // A path's bytes must all fit the line's log field (256): typing beyond it, or choosing a
    // longer file, beeps and keeps what there was; nothing is cut inside a character.
    void longCyrillicPathIsRefusedWhereTheFieldEnds() {
        // 1 + 150 * 2 = 301 bytes in UTF-8, too long for the field although it has only 151
        // characters.
        const QString longChoice = QStringLiteral("/") + QString(150, u'Ж');
        SetOpenFileProcedure([&](QWidget*, const OpenFileRequest&) { return std::optional<QString>(longChoice); });
        WizardStep = 2;
        CurrentLineNumber = 1;
        driver_->actions = {[this](WizardFrame& frame) {
            auto& log = Child<QLineEdit>(frame, "logEntry");
            // Each letter takes two bytes. The slash and 127 letters make 255; one more would make
            // 257, so the other 179 - 127 = 52 are refused with a beep each.
            Type(frame, "logEntry", QStringLiteral("/") + QString(179, u'П'));
            QCOMPARE(log.text(), QStringLiteral("/") + QString(127, u'П'));  // 255 bytes
            QCOMPARE(operator_->beeps, 52);
            Press(frame, "browseButton");
            // The refused choice beeps once, however long it is, and leaves the typed path in
            // place.
            QCOMPARE(operator_->beeps, 53);
            QCOMPARE(log.text(), QStringLiteral("/") + QString(127, u'П'));
            QCOMPARE(FocusOf(frame), &log);
            Press(frame, "nextButton");
        }};
        SetupDialUpLine();
        QCOMPARE(LineQueue.count(), std::size_t{1});
        QCOMPARE(LineQueue.entry(1).log.str(), (QStringLiteral("/") + QString(127, u'П')).toStdString());
    }

    // The system's file dialog writes no settings file of its own.
    void systemFileDialogWritesNoFileOfItsOwn() {
        const QString folder = QString::fromStdString(settings_->folder().string());
        // Points the usual places for user configuration into the test's folder, so that a file
        // written by the dialog would appear in the listing at the end.
        qputenv("XDG_CONFIG_HOME", (folder + QStringLiteral("/config")).toUtf8());
        qputenv("HOME", folder.toUtf8());
        WizardStep = 2;
        CurrentLineNumber = 1;
        driver_->actions = {[](WizardFrame& frame) {
            // Must be started before the button is pressed, because that press doesn't return
            // until the dialog closes. The timer fires inside the dialog's event loop and rejects
            // it.
            QTimer::singleShot(100, [] {
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (auto* dialog = qobject_cast<QFileDialog*>(window)) dialog->reject();
            });
            Press(frame, "browseButton");
            Press(frame, "cancelButton");
        }};
        SetupDialUpLine();
        // Hidden entries are included, since configuration files often are. The step was
        // cancelled, so the settings file must not be there either.
        const auto entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(entries, QStringList());
    }

    void cancelledFileDialogKeepsTheLog() {
        // An empty optional is how the procedure reports that the operator cancelled the dialog.
        SetOpenFileProcedure([](QWidget*, const OpenFileRequest&) { return std::optional<QString>(); });
        // The section belonged to the IP line in an earlier setup. A DialUp step now reading it
        // takes over the log but not the name.
        store("[Line004]\r\nName=IP Line\r\nLog=/var/log/argus/ip.log\r\n");
        WizardStep = 5;
        CurrentLineNumber = 4;
        driver_->actions = {[](WizardFrame& frame) {
            QCOMPARE(TextOf(frame, "nameEntry"), QStringLiteral("Line 4"));  // not "IP Line"
            Press(frame, "browseButton");
            QCOMPARE(TextOf(frame, "logEntry"), QStringLiteral("/var/log/argus/ip.log"));
            Press(frame, "cancelButton");
        }};
        SetupDialUpLine();
        QCOMPARE(int{WizardCancelled}, 1);
        // A cancelled line step must not append its line.
        QCOMPARE(LineQueue.count(), std::size_t{0});
    }

    void reRunRaisingTheCountReadsTheOldIpSection() {
        store(kStored);
        driver_->actions = {
            kNext,
            [](WizardFrame& frame) {
                QCOMPARE(TextOf(frame, "lineCountEntry"), QStringLiteral("2"));
                QVERIFY(Child<QCheckBox>(frame, "ipLineCheck").isChecked());
                // With three DialUp lines the third one falls on Line003, which held the IP line,
                // and the IP line moves to Line004.
                Type(frame, "lineCountEntry", QStringLiteral("3"));
                Press(frame, "nextButton");
            },
            kNext,
            kNext,
            [](WizardFrame& frame) {
                // The log comes from the old section, but the stored "IP Line" is replaced by the
                // name proposed for a DialUp line.
                QCOMPARE(TextOf(frame, "nameEntry"), QStringLiteral("Line 3"));
                QCOMPARE(TextOf(frame, "logEntry"), QStringLiteral("/var/log/argus/ip.log"));
                Type(frame, "logEntry", QStringLiteral("/var/log/argus/line3.log"));
                Press(frame, "nextButton");
            },
            [](WizardFrame& frame) {
                QCOMPARE(TextOf(frame, "nameEntry"), QStringLiteral("IP Line"));
                // Line004 isn't in the stored file, so there is no log to propose and the operator
                // has to enter one.
                QCOMPARE(TextOf(frame, "logEntry"), QString());
                EnterLog(QStringLiteral("/var/log/argus/ip.log"))(frame);
            },
            [](WizardFrame& frame) {
                QCOMPARE(TextOf(frame, "daysEntry"), QStringLiteral("7"));
                Press(frame, "nextButton");
            },
            [](WizardFrame& frame) { Press(frame, "continueButton"); },
        };
        RunSettings();
        QCOMPARE(int{WizardCancelled}, 0);
        QCOMPARE(setting("Number of lines", "DialUp"), std::string("3"));
        QCOMPARE(setting("Line001", "Name"), std::string("Modem 1"));
        QCOMPARE(setting("Line003", "Name"), std::string("Line 3"));
        QCOMPARE(setting("Line004", "Name"), std::string("IP Line"));
        // Sections the wizard doesn't handle must survive the writing.
        QCOMPARE(setting("SessionLists", "Format"), std::string("kept"));
    }

    void reRunLoweringTheCountLeavesHigherSections() {
        store(kStored);
        driver_->actions = {
            kNext,
            [](WizardFrame& frame) {
                Type(frame, "lineCountEntry", QStringLiteral("1"));
                // Clears the box, which the stored "IP=Yes" had ticked, so that only one line step
                // follows.
                Child<QCheckBox>(frame, "ipLineCheck").click();
                Press(frame, "nextButton");
            },
            kNext,
            [](WizardFrame& frame) {
                Type(frame, "daysEntry", QStringLiteral("0"));
                Press(frame, "nextButton");
            },
            [](WizardFrame& frame) { Press(frame, "continueButton"); },
        };
        RunSettings();
        QCOMPARE(setting("Number of lines", "DialUp"), std::string("1"));
        QCOMPARE(setting("Number of lines", "IP"), std::string("No"));
        // Zero days is written as "0", replacing the stored 7, not left out.
        QCOMPARE(setting("Common", "Days"), std::string("0"));
        // Sections beyond the new count are left as they were, so their values can be proposed
        // again if the count is raised later.
        QCOMPARE(setting("Line003", "Log"), std::string("/var/log/argus/ip.log"));
    }

    void cancelAtTheDaysStepChangesNothing() {
        store(kStored);
        // Sets up a line and a number of days as if the program were already running, both
        // different from the stored file, to show that cancelling brings neither the file's values
        // nor the wizard's.
        LineQueue.buffer.name = "Running";
        LineQueue.buffer.log = "/running.log";
        LineQueue.append();
        ViewDays = 30;
        // Five Nexts pass the welcome, the count, two DialUp lines and the IP line. Lines have
        // been accepted by then, so cancelling at the days has something to undo.
        driver_->actions = {kNext, kNext, kNext, kNext, kNext, [](WizardFrame& frame) {
                                Type(frame, "daysEntry", QStringLiteral("99"));
                                Press(frame, "cancelButton");
                            }};
        RunSettings();
        QCOMPARE(int{WizardCancelled}, 1);
        QCOMPARE(file(), kStored);
        // The queue must hold the running line alone, not the three accepted on the way.
        QCOMPARE(LineQueue.count(), std::size_t{1});
        QCOMPARE(LineQueue.entry(1).name.str(), std::string("Running"));
        QCOMPARE(ViewDays, 30U);
    }

    void escAndTheCloseBoxCancelEveryStepButTheLast() {
        const StepAction esc = [](WizardFrame& frame) { QTest::keyClick(&frame, Qt::Key_Escape); };
        const StepAction close = [](WizardFrame& frame) { frame.close(); };
        // The number of windows passed with Next before leaving: 0 leaves at the welcome, 5 at the
        // days.
        for (std::size_t at = 0; at < 6; ++at) {  // welcome, count, lines 1 and 2, IP, days
            for (const StepAction& leave : {esc, close}) {
                // Writes the file anew for each of the 12 runs, so each starts from the same
                // settings.
                store(kStored);
                driver_->actions.assign(at, kNext);
                driver_->actions.push_back(leave);
                RunSettings();
                QCOMPARE(int{WizardCancelled}, 1);
                QCOMPARE(file(), kStored);
                // Checked in each round, because an action left over would be wiped by the next
                // assign and never reach the check in cleanup.
                QVERIFY(driver_->actions.empty());
            }
        }
        store(kStored);
        // Six Nexts lead past the days to the last window.
        driver_->actions.assign(6, kNext);
        driver_->actions.push_back([](WizardFrame& frame) {
            QTest::keyClick(&frame, Qt::Key_Escape);  // the last step has no cancel
            // Esc must leave the window open; only its button ends the step, and the wizard then
            // counts as completed.
            QVERIFY(frame.isVisible());
            Press(frame, "continueButton");
        });
        RunSettings();
        QCOMPARE(int{WizardCancelled}, 0);
    }
};

QTEST_MAIN(WizardTest)
#include "wizard_test.moc"
