// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/log_code_page.h"
#include "common/test_operator.h"
#include "config/program_state.h"
#include "config/text_encoding.h"
#include "config/wizard_state.h"
#include "core/calendar.h"
#include "core/today.h"
#include "tests/config/fake_wizard.h"
#include "tests/config/temp_settings.h"

namespace mibrox {
namespace {

// Runs StartUp, LoadLinesForExport and PrepareRun on a real settings file in a scratch folder,
// with recorders in place of the wizard and the message boxes. A test writes the file or leaves it
// out, makes the call, then looks at LineQueue, ViewDays, the recorded wizard steps and boxes, and
// the number of times the session list was shown. The queue, the counts and the settings path are
// globals shared by the tests, so the fixture resets program state before each one. A stop of the
// program arrives as a ProgramStopped exception that carries the exit code.
class StartUpTest : public ::testing::Test {
protected:
    StartUpTest() {
        ResetProgramLists();
        ResetWizardState();
        // Stands in for the session list window; a call means that StartUp got through to the end
        // with lines to show.
        SetSessionListProcedure([this] { ++sessionListShown; });
    }
    // The installed lambda holds this fixture's address, so it has to go before the fixture does;
    // a later StartUp would otherwise count on a destroyed object.
    ~StartUpTest() override { SetSessionListProcedure(nullptr); }

    // The message names the settings file in use.
    std::string noLinesText() const { return "No Lines specified in '" + settings.path() + "'."; }

    // Names in queue order, so a comparison also catches lines loaded in the wrong order or left
    // over from an earlier load.
    std::vector<std::string> lineNames() const {
        std::vector<std::string> names;
        for (const LineRecord& line : LineQueue.entries()) names.push_back(line.name.str());
        return names;
    }

    TempSettings settings;
    TestOperator operatorSeam;
    FakeWizard wizard;
    // Stays 0 when the wizard is cancelled or the program stops; goes up by one for each StartUp
    // that shows the list.
    int sessionListShown = 0;
};

// One settings file and the names it must put in the queue, in order; what labels the case in a
// failure message.
struct LinesCase {
    const char* what;
    std::string file;
    std::vector<std::string> expected;
};

// The sections looked at are Line001 up to DialUp, plus one more when IP is exactly "Yes".
// DialUp=1 with IP=Yes gives 2, so Line003 is not read; with IP=yes the total stays 1. A section
// that lacks a Name, or whose Log is missing or blank, is passed over without a message, and the
// next one still loads.
TEST_F(StartUpTest, LoadsEveryUsableLineSection) {
    const std::string lines123 =
        "[Line001]\nName=Line 1\nLog=/l1.log\n[Line002]\nName=Line 2\nLog=/l2.log\n"
        "[Line003]\nName=Line 3\nLog=/l3.log\n";
    const LinesCase cases[] = {
        {"DialUp=2, only Line001", "[Number of lines]\nDialUp=2\n[Line001]\nName=A\nLog=/a\n", {"A"}},
        {"Line002 with an empty Log",
         "[Number of lines]\nDialUp=2\n[Line001]\nName=A\nLog=/a\n[Line002]\nName=B\nLog=  \n",
         {"A"}},
        {"Line001 without a Name",
         "[Number of lines]\nDialUp=2\n[Line001]\nLog=/a\n[Line002]\nName=B\nLog=/b\n",
         {"B"}},
        {"IP line alone", "[Number of lines]\nDialUp=0\nIP=Yes\n" + lines123, {"Line 1"}},
        {"IP=yes is not the IP line", "[Number of lines]\nDialUp=1\nIP=yes\n" + lines123, {"Line 1"}},
        {"IP=YES is not the IP line", "[Number of lines]\nDialUp=1\nIP=YES\n" + lines123, {"Line 1"}},
        {"IP=Yes with trailing blanks", "[Number of lines]\nDialUp=1\nIP=Yes   \n" + lines123, {"Line 1", "Line 2"}},
        {"a leftover Line003 is ignored", "[Number of lines]\nDialUp=1\nIP=Yes\n" + lines123, {"Line 1", "Line 2"}},
        {"DialUp=3 apples", "[Number of lines]\nDialUp=3 apples\n" + lines123, {"Line 1", "Line 2", "Line 3"}},
    };
    // The cases share one fixture, so each StartUp must refill the queue rather than add to it.
    for (const LinesCase& c : cases) {
        settings.write(c.file);
        StartUp(ParseProgramOptions({}));
        EXPECT_EQ(lineNames(), c.expected) << c.what;
    }
    EXPECT_TRUE(wizard.calls.empty());
    EXPECT_TRUE(operatorSeam.boxes.empty());
    // Once for each case: one usable line is enough to show the list.
    EXPECT_EQ(sessionListShown, static_cast<int>(std::size(cases)));
}

// The count is 2, but Line001 is absent and Line002 has no Log, so nothing can be loaded. A count
// above 0 means the file was set up, hence a message and a stop instead of the wizard.
TEST_F(StartUpTest, NoUsableLineStopsWithExitCode1) {
    settings.write("[Number of lines]\nDialUp=2\n[Line002]\nName=B\n");
    try {
        StartUp(ParseProgramOptions({}));
        // Reached only if no exception came; without it a StartUp that returns would slip past the
        // exit code check.
        FAIL() << "StartUp returned";
    } catch (const ProgramStopped& stop) {
        EXPECT_EQ(stop.exitCode, 1);
    }
    ASSERT_EQ(operatorSeam.boxes.size(), 1U);
    const MessageBoxRequest& box = operatorSeam.boxes.front();
    EXPECT_EQ(box.text, noLinesText());
    EXPECT_EQ(box.caption, "");
    EXPECT_EQ(box.icon, BoxIcon::None);
    EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(wizard.calls.empty());  // the counts are not 0
    EXPECT_EQ(sessionListShown, 0);
}

// A Name of 100 characters keeps its first 80, and a relative Log is joined to the folder of the
// settings file, not to the current folder.
TEST_F(StartUpTest, LineFieldsTakeTheirWidthAndLogsTheSettingsFolder) {
    const std::string longName(100, 'N');
    settings.write("[Number of lines]\nDialUp=1\n[Line001]\nName=" + longName + "\nLog=logs/line1.log\n");
    StartUp(ParseProgramOptions({}));
    ASSERT_EQ(LineQueue.count(), 1U);
    EXPECT_EQ(LineQueue.entry(1).name.str(), longName.substr(0, 80));
    EXPECT_EQ(LineQueue.entry(1).log.str(), (settings.folder() / "logs/line1.log").lexically_normal().string());
}

#ifndef _WIN32
// UTF-8 paths, as the file system holds them here (on Windows paths are windows-1251). A Log
// longer than its field (256 bytes) is kept whole and marked too long, to be told, never cut to
// another file's name; a shorter one that the settings folder makes longer is a sound path.
TEST_F(StartUpTest, LogLongerThanItsFieldIsMarkedTooLong) {
    // Two bytes for each letter, so 127 letters make 254 bytes; the leading slash brings the first
    // case to 255.
    std::string cyrillic;
    for (int i = 0; i < 127; ++i) cyrillic += "\xD0\x9F";  // П, 254 bytes
    struct Case {
        std::string log;
        bool tooLong;
    };
    const std::string deepFolder = std::string(300, 'd');
    // The width is measured on the Log as written in the file, before the settings folder is put
    // in front. "/" + 254 + "XY" is 257 bytes and too long, "logs/" + 254 is 259 and too long,
    // while "../" + 240 + "/LINE1.LOG" is 253 and fits.
    const Case cases[] = {
        {"/" + cyrillic, false},
        {"/" + cyrillic + "X", false},  // 256 bytes: the field is full
        {"/" + cyrillic + "XY", true},
        {"logs/" + cyrillic, true},
        {"../" + deepFolder.substr(0, 240) + "/LINE1.LOG", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        settings.write("[Number of lines]\nDialUp=1\n[Line001]\nName=A\nLog=" + c.log + "\n");
        LoadLinesForExport();
        ASSERT_EQ(LineQueue.count(), 1U);
        // An absolute Log is expected unchanged; a relative one is joined to the settings folder
        // and its ".." folded away.
        const std::string full = c.log.front() == '/' ? c.log : (settings.folder() / c.log).lexically_normal().string();
        EXPECT_EQ(LineQueue.entry(1).log.str(), full);
        EXPECT_EQ(LineQueue.entry(1).logTooLong, c.tooLong);
    }
}
#endif

// A total of 256 counts as no line, whether it comes from DialUp=256 or from DialUp=255 and the IP
// line. "lots" holds no number and "yes" is not "Yes", so that file adds up to 0 as well. The
// wizard runs even though a sound Line001 is there.
TEST_F(StartUpTest, WizardRunsWhileTheCountsAddUpToNothing) {
    // Ends each run at the first step; a wizard that finished would write the file and configure
    // lines.
    wizard.cancelAt = "welcome";
    // The case without a file must come first, since the later ones leave a file behind.
    const char* const files[] = {
        nullptr,  // no settings file at all
        "[Common]\nDays=3\n",
        "[Number of lines]\nDialUp=0\nIP=No\n[Line001]\nName=A\nLog=/a\n",
        "[Number of lines]\nDialUp=256\nIP=No\n[Line001]\nName=A\nLog=/a\n",
        "[Number of lines]\nDialUp=255\nIP=Yes\n[Line001]\nName=A\nLog=/a\n",
        "[Number of lines]\nDialUp=lots\nIP=yes\n[Line001]\nName=A\nLog=/a\n",
    };
    for (const char* file : files) {
        if (file) settings.write(file);
        wizard.calls.clear();
        StartUp(ParseProgramOptions({}));
        EXPECT_EQ(wizard.stepNames(), std::vector<std::string>{"welcome"}) << (file ? file : "no file");
        // A cancelled wizard leaves the file byte for byte as it was, and makes none where there
        // was none.
        EXPECT_EQ(settings.exists() ? settings.read() : "", file ? file : "");
    }
    EXPECT_EQ(sessionListShown, 0);
    EXPECT_TRUE(operatorSeam.boxes.empty());
}

TEST_F(StartUpTest, CancelledFirstRunEndsWithoutWritingAnything) {
    // Both kinds of line are asked for so that the dialUpLine and ipLine steps are reached and can
    // be cancelled.
    wizard.dialUpLines = 1;
    wizard.ipLine = true;
    for (const char* step : {"welcome", "lineCount", "dialUpLine", "ipLine", "days"}) {
        wizard.cancelAt = step;
        wizard.calls.clear();
        StartUp(ParseProgramOptions({}));  // returns: exit code 0, no message
        // Shows that the run got as far as the step under test, so the missing file is not due to
        // an earlier cancel.
        EXPECT_EQ(wizard.stepNames().back(), step);
        EXPECT_FALSE(settings.exists()) << step;
    }
    EXPECT_EQ(sessionListShown, 0);
    EXPECT_TRUE(operatorSeam.boxes.empty());
}

TEST_F(StartUpTest, FirstRunNumbersItsStepsAndStartsOnTheEnteredLines) {
    wizard.dialUpLines = 2;
    wizard.ipLine = true;
    wizard.days = 7;
    DialUpLineCount = 9;  // the first run starts the line-count step from nothing
    HasIpLine = 1;
    StartUp(ParseProgramOptions({}));
    const std::vector<StepCall> expected{
        {"welcome", 0},       {"lineCount", 1, 0, 0, 0}, {"dialUpLine", 2, 1},
        {"dialUpLine", 3, 2}, {"ipLine", 4, 3},          {"days", 5},
        {"finish", 6},
    };
    EXPECT_EQ(wizard.calls, expected);
    // Compared byte for byte, so a change in the order of keys or in the line ends the wizard
    // writes needs the same change in the sample.
    EXPECT_EQ(settings.read(), kSampleFile);
    EXPECT_EQ(lineNames(), (std::vector<std::string>{"Line 1", "Line 2", "IP Line"}));
    EXPECT_EQ(ViewDays, 7U);
    EXPECT_EQ(sessionListShown, 1);
}

TEST_F(StartUpTest, IpLineAloneIsStepTwo) {
    wizard.ipLine = true;
    StartUp(ParseProgramOptions({}));
    const std::vector<StepCall> expected{
        {"welcome", 0}, {"lineCount", 1}, {"ipLine", 2, 1}, {"days", 3}, {"finish", 4},
    };
    EXPECT_EQ(wizard.calls, expected);
    EXPECT_EQ(lineNames(), std::vector<std::string>{"IP Line"});
}

// After the first pass the file still configures no line, so StartUp begins again at the welcome
// step; the second pass saves and the list is shown once.
TEST_F(StartUpTest, WizardRepeatsUntilTheSettingsConfigureALine) {
    wizard.dialUpLines = 1;
    wizard.passesWithoutWriting = 1;  // a finish step whose settings did not reach the file
    StartUp(ParseProgramOptions({}));
    EXPECT_EQ(wizard.stepNames(), (std::vector<std::string>{"welcome", "lineCount", "dialUpLine", "days", "finish",
                                                            "welcome", "lineCount", "dialUpLine", "days", "finish"}));
    EXPECT_EQ(lineNames(), std::vector<std::string>{"Line 1"});
    EXPECT_EQ(sessionListShown, 1);
}

// A settings file that no write can reach: its folder would have to be made inside a file.
std::string UnwritableSettingsPath(const TempSettings& settings) {
    // A regular file cannot act as a folder, so the write fails whatever rights the user running
    // the tests has.
    TempSettings::WriteBytes(settings.folder() / "plain", "x");
    return (settings.folder() / "plain" / "MIBROX.INI").string();
}

// A write that fails must not send the user round the wizard again, unlike a pass that wrote
// nothing: one pass, one message, then the stop.
TEST_F(StartUpTest, FirstRunThatCannotSaveTellsOnceAndEndsWithExitCode1) {
    const std::string path = UnwritableSettingsPath(settings);
    // Overrides the path the fixture set; the scratch folder is still removed, as TempSettings
    // remembers it apart from the path.
    SetSettingsPath(path);
    wizard.dialUpLines = 1;
    try {
        StartUp(ParseProgramOptions({}));
        FAIL() << "StartUp returned";
    } catch (const ProgramStopped& stop) {
        EXPECT_EQ(stop.exitCode, 1);
    }
    EXPECT_EQ(wizard.stepNames(), (std::vector<std::string>{"welcome", "lineCount", "dialUpLine", "days", "finish"}));
    ASSERT_EQ(operatorSeam.boxes.size(), 1U);
    EXPECT_EQ(operatorSeam.boxes[0].text,
              "Cannot write the settings file '" + path + "': Not a directory. The settings are not saved.");
    EXPECT_EQ(operatorSeam.boxes[0].caption, "Error !!!");
    EXPECT_EQ(sessionListShown, 0);
}

#ifndef _WIN32
// The system's reason as Unix words it.
TEST_F(StartUpTest, UnreadableSettingsFileStopsWithItsReason) {
    const std::string folder = settings.folder().string();
    for (const bool forExport : {false, true}) {
        SetSettingsPath(folder);  // --ini naming a folder
        // Each round expects exactly one box, so the one from the round before has to go.
        operatorSeam.boxes.clear();
        try {
            if (forExport) LoadLinesForExport();
            else StartUp(ParseProgramOptions({}));
            FAIL() << "went on";
        } catch (const ProgramStopped& stop) {
            EXPECT_EQ(stop.exitCode, 1);
        }
        ASSERT_EQ(operatorSeam.boxes.size(), 1U);
        EXPECT_EQ(operatorSeam.boxes[0].text, "Cannot read the settings file '" + folder + "': Is a directory.");
    }
    EXPECT_TRUE(wizard.calls.empty());
}
#endif

// The stored days, one command-line argument and the resulting ViewDays, which is unsigned.
struct DaysCase {
    const char* stored;  // Common / Days; nullptr: no such key
    const char* commandLine;
    std::uint32_t expected;
};

// /D with "=" or ":" and a number wins over the file, in either letter case, and 0 is a value like
// any other: /D=0 beats a stored 30. Text after the number is dropped, so "2 weeks" gives 2. A
// negative number wraps in 32 bits: -5 becomes 4294967296 - 5 = 4294967291.
TEST_F(StartUpTest, DaysComeFromSlashDBeforeTheSettings) {
    const DaysCase cases[] = {
        {"30", "/D=0", 0},
        {"30", "/d=7", 7},
        {"30", "/D:12", 12},
        {"30", "", 30},
        // Log files, not the days option: the stored days hold.
        {"30", "/D", 30},
        {"30", "/Debug", 30},
        {"30", "/X/D=5", 30},
        {"30", "/E=9", 30},
        {"7", "/data/nonexistent/LINE1.LOG", 7},
        {nullptr, "", 0},
        {"2 weeks", "", 2},
        {"-5", "", 4294967291U},
        {nullptr, "/D=-5", 4294967291U},
    };
    for (const DaysCase& c : cases) {
        const std::string days = c.stored ? std::string("[Common]\nDays=") + c.stored + "\n" : "";
        // The configured line keeps StartUp from running the wizard, which would set the days
        // itself.
        settings.write(days + "[Number of lines]\nDialUp=1\n[Line001]\nName=A\nLog=/a\n");
        // An empty commandLine is passed as one empty argument, not as none; the stored days must
        // hold then too.
        StartUp(ParseProgramOptions({c.commandLine}));
        EXPECT_EQ(ViewDays, c.expected) << (c.stored ? c.stored : "-") << " " << c.commandLine;
    }
}

// What the windows and the export both start from: the --ini file, the --today date and the
// code page that file forces on log texts.
TEST_F(StartUpTest, PrepareRunTakesTheSettingsFileTodayAndCodePage) {
    settings.write("[Common]\nCodePage=cp866\n");
    // Taken before the path is changed below, because path() gives whatever settings path is in
    // force.
    const std::string path = settings.path();
    // Points elsewhere first, so that only --ini can bring the scratch file back.
    SetSettingsPath("/elsewhere/MIBROX.INI");
    PrepareRun(ParseProgramOptions({"--ini=" + path, "--today=2026-12-22"}));
    EXPECT_EQ(SettingsPath(), path);
    EXPECT_EQ(Today(), DayFromCivil(2026, 12, 22));
    EXPECT_EQ(LogTextCodePage("\xCF\xE0\xE2\xE5\xEB"), CodePage::Cp866);  // windows-1251 bytes, read as forced

    settings.write("[Common]\nDays=7\n");  // no code page forced: each text is guessed
    PrepareRun(ParseProgramOptions({"--ini=" + path}));
    EXPECT_EQ(LogTextCodePage("\xCF\xE0\xE2\xE5\xEB"), CodePage::Windows1251);
    // The date override is global and would otherwise reach the tests that follow.
    SetTodayOverride(std::nullopt);
}

TEST_F(StartUpTest, LogFilesOnTheCommandLineAreTheLinesWithoutAWizard) {
    // No line is configured: without files the wizard would run.
    settings.write("[Common]\nDays=3\n");
    StartUp(ParseProgramOptions({"/tmp/LINE1.LOG", "IP.LOG", "/d=7", "C:\\ARGUS\\LINE2.LOG"}));
    EXPECT_TRUE(wizard.calls.empty());
    EXPECT_EQ(sessionListShown, 1);
    EXPECT_TRUE(LinesFromCommandLine);
    EXPECT_EQ(lineNames(), (std::vector<std::string>{"LINE1.LOG", "IP.LOG", "LINE2.LOG"}));
    // On Windows a path from the root is taken on the current drive.
    EXPECT_EQ(LineQueue.entry(1).log.str(), std::filesystem::absolute("/tmp/LINE1.LOG").lexically_normal().string());
    // Relative to the current folder, unlike a Log in the settings file, which starts at the
    // settings folder.
    EXPECT_EQ(LineQueue.entry(2).log.str(), (std::filesystem::current_path() / "IP.LOG").string());
    EXPECT_EQ(ViewDays, 7U);
    EXPECT_EQ(settings.read(), "[Common]\nDays=3\n");

    // The second start has no /d, so the days come from the file again: the 7 given before must
    // not stick.
    StartUp(ParseProgramOptions({"x/../LINE1.LOG"}));
    EXPECT_EQ(ViewDays, 3U);
    EXPECT_EQ(LineQueue.entry(1).log.str(), (std::filesystem::current_path() / "LINE1.LOG").string());
}

// The export never falls back on the wizard. No settings file gives its own message, a count of 1
// without a usable section gives the same message as StartUp, and one usable line lets it go on.
TEST_F(StartUpTest, ExportNeedsConfiguredLines) {
    try {
        LoadLinesForExport();
        FAIL() << "no line configured, yet the export went on";
    } catch (const ProgramStopped& stop) {
        EXPECT_EQ(stop.exitCode, 1);
    }
    ASSERT_EQ(operatorSeam.boxes.size(), 1U);
    EXPECT_NE(operatorSeam.boxes[0].text.find("No line is configured in '" + settings.path()), std::string::npos);

    settings.write("[Number of lines]\nDialUp=1\n");
    EXPECT_THROW(LoadLinesForExport(), ProgramStopped);
    // The boxes pile up within a test, so the second message is at index 1.
    ASSERT_EQ(operatorSeam.boxes.size(), 2U);
    EXPECT_EQ(operatorSeam.boxes[1].text, noLinesText());

    settings.write("[Number of lines]\nDialUp=1\n[Line001]\nName=A\nLog=a.log\n");
    LoadLinesForExport();
    EXPECT_EQ(lineNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(LineQueue.entry(1).log.str(), (settings.folder() / "a.log").string());
    EXPECT_TRUE(wizard.calls.empty());
}

}  // namespace
}  // namespace mibrox
