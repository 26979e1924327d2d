// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/run_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_operator.h"
#include "config/ini_file.h"
#include "config/program_state.h"
#include "config/wizard_state.h"
#include "tests/config/fake_wizard.h"
#include "tests/config/temp_settings.h"

namespace mibrox {
namespace {

// Two DialUp lines and an IP line, with a third-party key and a comment the re-run must keep.
const std::string kStored =
    "; written by hand\r\n"
    "[Common]\r\nDays=7\r\n"
    "[Number of lines]\r\nDialUp=2\r\nIP=Yes\r\n"
    "[Line001]\r\nName=Modem 1\r\nLog=/var/log/argus/line1.log\r\n"
    "[Line002]\r\nName=Modem 2\r\nLog=/var/log/argus/line2.log\r\n"
    "[Line003]\r\nName=IP Line\r\nLog=/var/log/argus/ip.log\r\n"
    "[SessionLists]\r\nMaximize=No\r\nFormat=whatever\r\n";

// Each test starts with a file and a running program that disagree: three stored lines and Days=7
// against one running line and a ViewDays of 30. A change to either side can then be told from a
// change to the other.
class RunSettingsTest : public ::testing::Test {
protected:
    // The members are already constructed when this body runs, so settings is ready for the write.
    // The line lists, the wizard state and ViewDays are globals that outlive a test, so they are
    // put into a known state here.
    RunSettingsTest() {
        ResetProgramLists();
        ResetWizardState();
        settings.write(kStored);
        LineQueue.buffer.name = "Running line";
        LineQueue.buffer.log = "/running.log";
        LineQueue.append();
        ViewDays = 30;  // from /D=30
    }

    TempSettings settings;
    TestOperator operatorSeam;
    FakeWizard wizard;
};

// The stored counts are two DialUp lines and an IP line, and the wizard answers with one and an IP
// line. The last two numbers expected for the lineCount step, 2 and 1, are the stored ones, not
// the answers.
TEST_F(RunSettingsTest, StartsFromTheStoredCountsAndKeepsHigherSections) {
    wizard.dialUpLines = 1;
    wizard.ipLine = true;
    wizard.days = 0;
    EXPECT_EQ(RunSettings(), SettingsRun::Saved);
    EXPECT_EQ(WizardCancelled, 0);
    ASSERT_EQ(operatorSeam.boxes.size(), 1U);
    EXPECT_EQ(operatorSeam.boxes[0].text, "Необходимо перезапустить программу !");
    EXPECT_EQ(operatorSeam.boxes[0].caption, "Внимание !");
    ASSERT_GE(wizard.calls.size(), 2U);
    EXPECT_EQ(wizard.calls[1], (StepCall{"lineCount", 1, 0, 2, 1}));
    EXPECT_EQ(wizard.stepNames(),
              (std::vector<std::string>{"welcome", "lineCount", "dialUpLine", "ipLine", "days", "finish"}));
    EXPECT_EQ(ConfiguredLineCount, 2);
    EXPECT_EQ(ViewDays, 0U);
    const std::string file = settings.path();
    EXPECT_EQ(ReadIniString(file, "Common", "Days", ""), "0");
    EXPECT_EQ(ReadIniString(file, "Number of lines", "DialUp", ""), "1");
    EXPECT_EQ(ReadIniString(file, "Line001", "Name", ""), "Line 1");
    // The IP line is numbered after the last DialUp line: with one DialUp line it becomes Line002
    // and replaces the stored "Modem 2".
    EXPECT_EQ(ReadIniString(file, "Line002", "Name", ""), "IP Line");
    EXPECT_EQ(ReadIniString(file, "Line002", "Log", ""), "D:\\MAILER\\IP.LOG");
    // The old third line stays in the file, and so do the keys of others.
    EXPECT_EQ(ReadIniString(file, "Line003", "Log", ""), "/var/log/argus/ip.log");
    EXPECT_EQ(ReadIniString(file, "SessionLists", "Format", ""), "whatever");
    // The first 18 characters are the comment line up to and including its \r.
    EXPECT_EQ(settings.read().substr(0, 18), "; written by hand\r");
}

TEST_F(RunSettingsTest, CancelLeavesEverythingAsItWas) {
    wizard.dialUpLines = 3;
    wizard.days = 99;
    // The fixture is built once for the whole loop, so each cancelled run starts from what the one
    // before left behind. The answers, 3 lines and 99 days, differ from both the stored and the
    // running values, so a leak would show.
    for (const char* step : {"welcome", "lineCount", "dialUpLine", "days"}) {
        wizard.cancelAt = step;
        EXPECT_EQ(RunSettings(), SettingsRun::Cancelled) << step;
        EXPECT_EQ(WizardCancelled, 1) << step;
        EXPECT_EQ(settings.read(), kStored) << step;
        ASSERT_EQ(LineQueue.count(), 1U) << step;
        EXPECT_EQ(LineQueue.entry(1).name.str(), "Running line");
        EXPECT_EQ(ViewDays, 30U) << step;
    }
    EXPECT_TRUE(operatorSeam.boxes.empty());
}

// A re-run whose settings cannot be saved says so, every time, and asks for no restart.
TEST_F(RunSettingsTest, ARunThatCannotSaveSaysSoAndChangesNothing) {
    // "plain" is a regular file, so a path that uses it as a folder fails with "Not a directory",
    // whatever rights the tests run with.
    TempSettings::WriteBytes(settings.folder() / "plain", "x");
    const std::string path = (settings.folder() / "plain" / "MIBROX.INI").string();
    SetSettingsPath(path);
    wizard.dialUpLines = 1;
    wizard.days = 99;
    for (int run = 1; run <= 2; ++run) {
        EXPECT_EQ(RunSettings(), SettingsRun::NotSaved);
        // A failed save is not a cancel: the flag stays 0 and only the returned value tells the
        // two apart.
        EXPECT_EQ(WizardCancelled, 0);
        ASSERT_EQ(operatorSeam.boxes.size(), static_cast<std::size_t>(run));
        EXPECT_EQ(operatorSeam.boxes.back().text, "Cannot write the settings file '" + path +
                                                      "': Not a directory. "
                                                      "The settings are not saved.");
        ASSERT_EQ(LineQueue.count(), 1U);
        EXPECT_EQ(LineQueue.entry(1).name.str(), "Running line");
        EXPECT_EQ(ViewDays, 30U);
    }
    // A pass with one DialUp line and no IP line has five steps: welcome, lineCount, dialUpLine,
    // days and finish.
    EXPECT_EQ(wizard.stepNames().size(), 2 * 5U);  // one pass each, no loop
    // Writes outside the wizard are told once in the run.
    EXPECT_FALSE(WriteSetting("SessionLists", "Width", "400"));
    EXPECT_FALSE(WriteSetting("SessionLists", "Height", "200"));
    // Still the two boxes of the wizard runs: these single writes fail with the failure already
    // told, so they add none.
    EXPECT_EQ(operatorSeam.boxes.size(), 2U);
    // At least one failure from each of the two runs and one from each single write; a run may
    // count more.
    EXPECT_GE(FailedSettingsWrites(), 4U);
}

TEST_F(RunSettingsTest, RepeatsWhileTheStoredCountIsZero) {
    settings.write("");
    wizard.dialUpLines = 2;
    wizard.passesWithoutWriting = 1;
    EXPECT_EQ(RunSettings(), SettingsRun::Saved);
    EXPECT_EQ(WizardCancelled, 0);
    // With two DialUp lines a pass has six steps, since dialUpLine comes twice. The first pass
    // leaves the count in the empty file at zero, so a second one follows, twelve calls in all.
    EXPECT_EQ(wizard.calls.size(), 2 * 6U);
    EXPECT_EQ(ConfiguredLineCount, 2);
    EXPECT_EQ(LineQueue.count(), 2U);  // the entered lines, not the running ones
}

}  // namespace
}  // namespace mibrox
