#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/config/fake_wizard.h"
#include "config/ini_file.h"
#include "config/program_state.h"
#include "config/setup_wizard.h"
#include "tests/config/temp_settings.h"
#include "common/test_operator.h"
#include "config/wizard_state.h"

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

class RunSettingsTest : public ::testing::Test {
protected:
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

TEST_F(RunSettingsTest, StartsFromTheStoredCountsAndKeepsHigherSections) {
    wizard.dialUpLines = 1;
    wizard.ipLine = true;
    wizard.days = 0;
    RunSettings();
    EXPECT_EQ(WizardCancelled, 0);
    ASSERT_GE(wizard.calls.size(), 2U);
    EXPECT_EQ(wizard.calls[1], (StepCall{"lineCount", 1, 0, 2, 1}));
    EXPECT_EQ(wizard.stepNames(),
              (std::vector<std::string>{"welcome", "lineCount", "dialUpLine", "ipLine", "days",
                                        "finish"}));
    EXPECT_EQ(ConfiguredLineCount, 2);
    EXPECT_EQ(ViewDays, 0U);
    const std::string file = settings.path();
    EXPECT_EQ(ReadIniString(file, "Common", "Days", ""), "0");
    EXPECT_EQ(ReadIniString(file, "Number of lines", "DialUp", ""), "1");
    EXPECT_EQ(ReadIniString(file, "Line001", "Name", ""), "Line 1");
    EXPECT_EQ(ReadIniString(file, "Line002", "Name", ""), "IP Line");
    EXPECT_EQ(ReadIniString(file, "Line002", "Log", ""), "D:\\MAILER\\IP.LOG");
    // The old third line stays in the file, and so do the keys of others.
    EXPECT_EQ(ReadIniString(file, "Line003", "Log", ""), "/var/log/argus/ip.log");
    EXPECT_EQ(ReadIniString(file, "SessionLists", "Format", ""), "whatever");
    EXPECT_EQ(settings.read().substr(0, 18), "; written by hand\r");
}

TEST_F(RunSettingsTest, CancelLeavesEverythingAsItWas) {
    wizard.dialUpLines = 3;
    wizard.days = 99;
    for (const char* step : {"welcome", "lineCount", "dialUpLine", "days"}) {
        wizard.cancelAt = step;
        RunSettings();
        EXPECT_EQ(WizardCancelled, 1) << step;
        EXPECT_EQ(settings.read(), kStored) << step;
        ASSERT_EQ(LineQueue.count(), 1U) << step;
        EXPECT_EQ(LineQueue.entry(1).name.str(), "Running line");
        EXPECT_EQ(ViewDays, 30U) << step;
    }
}

TEST_F(RunSettingsTest, RepeatsWhileTheStoredCountIsZero) {
    settings.write("");
    wizard.dialUpLines = 2;
    wizard.passesWithoutWriting = 1;
    RunSettings();
    EXPECT_EQ(WizardCancelled, 0);
    EXPECT_EQ(wizard.calls.size(), 2 * 6U);
    EXPECT_EQ(ConfiguredLineCount, 2);
    EXPECT_EQ(LineQueue.count(), 2U);  // the entered lines, not the running ones
}

}  // namespace
}  // namespace mibrox
