// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile settings files: binary garbage, a 1 MiB line, a file in a folder the program may not
// write, a FIFO or a device named as the file, leftovers of killed writes. Reading never fails
// or waits, a write keeps every other byte, and a write that cannot be done leaves the old
// file exactly as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/test_operator.h"
#include "config/ini_file.h"
#include "config/line_settings.h"
#include "config/rewrite_in_place.h"
#include "config/settings.h"
#include "config/startup.h"
#include "tests/config/fake_wizard.h"
#include "tests/hostile/hostile_files.h"

namespace mibrox::hostile {
namespace {

std::string Garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() % 256);
    return bytes;
}

TEST(HostileSettings, BinaryGarbageReadsAsDefaultsAndKeepsItsBytes) {
    TempFolder folder;
    const std::string ini = folder.file("MIBROX.INI");
    const std::string garbage = Garbage(256 * 1024, 3);
    WriteWholeFile(ini, garbage);
    SetSettingsPath(ini);

    EXPECT_EQ(ReadConfiguredLineCount(), 0);
    EXPECT_EQ(ReadSetting("Common", "Days", "0"), "0");
    EXPECT_EQ(ReadSetting("SessionLists", "Format", "built-in"), "built-in");

    ASSERT_TRUE(WriteSetting("Common", "Days", "7"));
    ASSERT_TRUE(WriteSetting("Number of lines", "DialUp", "2"));
    EXPECT_EQ(ReadSetting("Common", "Days", "0"), "7");
    EXPECT_EQ(ReadDialUpCount(), 2);
    const std::string after = ReadWholeFileBytes(ini);
    EXPECT_EQ(after.substr(0, garbage.size()), garbage);
    SetSettingsPath("");
}

TEST(HostileSettings, OneMebibyteLineLeavesTheOtherKeysReadable) {
    TempFolder folder;
    const std::string ini = folder.file("MIBROX.INI");
    const std::string big(1 << 20, 'x');
    struct Case {
        const char* name;
        std::string line;
        std::string bigValue;  // what Big reads as
    };
    const Case cases[] = {
        {"huge value", "Big=" + big, std::string(kIniValueLimit, 'x')},
        {"huge line without '='", big, "none"},
        {"huge section name", "[" + big + "]", "none"},
    };
    for (const Case& c : cases) {
        const std::string before =
            "[Common]\r\nDays=3\r\n" + c.line + "\r\n[Number of lines]\r\nDialUp=2\r\nIP=Yes\r\n";
        WriteWholeFile(ini, before);
        EXPECT_EQ(ReadIniString(ini, "Common", "Days", "0"), "3") << c.name;
        EXPECT_EQ(ReadIniString(ini, "Common", "Big", "none"), c.bigValue) << c.name;
        EXPECT_EQ(ReadIniString(ini, "Number of lines", "DialUp", "0"), "2") << c.name;

        ASSERT_TRUE(WriteIniString(ini, "Common", "Days", "7")) << c.name;
        std::string expected = before;
        expected.replace(expected.find("Days=3"), 6, "Days=7");
        EXPECT_TRUE(ReadWholeFileBytes(ini) == expected) << c.name << ": other bytes changed";
    }
}

// A folder and a file the program may not write: every write fails, the old file stays as it
// was, no temporary file is left, and reading goes on.
std::string ReadOnlyFolderCheck(const std::string& ini, const std::string& content) {
    const FileStamp before = StampOf(ini);
    SetSettingsPath(ini);
    if (WriteSetting("Common", "Days", "30")) return "the write reported success";
    if (WriteSetting("Brand new section", "Key", "value")) return "the second write reported success";
    if (ReadSetting("Common", "Days", "0") != "7") return "Days reads as " + ReadSetting("Common", "Days", "0");
    if (ReadConfiguredLineCount() != 3) return "the line count changed";
    SetSettingsPath("");
    if (!(StampOf(ini) == before)) return "the file's size, time or mode changed";
    if (ReadWholeFileBytes(ini) != content) return "the file's bytes changed";
    const auto folder = std::filesystem::path(ini).parent_path();
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++entries;
    if (entries != 1) return "files were left beside the settings file";
    return {};
}

TEST(HostileSettings, ReadOnlyFolderAndFileKeepTheOldFile) {
    TempFolder folder;
    const std::string subfolder = folder.file("config");
    ASSERT_EQ(::mkdir(subfolder.c_str(), 0755), 0);
    const std::string ini = subfolder + "/MIBROX.INI";
    const std::string content = "[Common]\r\nDays=7\r\n[Number of lines]\r\nDialUp=2\r\nIP=Yes\r\n";
    WriteWholeFile(ini, content);
    ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(subfolder.c_str(), 0555), 0);
    // Root writes everywhere: the check runs as an unprivileged user then.
    const std::string failure = RunningAsRoot() ? RunAsNobody([&] { return ReadOnlyFolderCheck(ini, content); })
                                                : ReadOnlyFolderCheck(ini, content);
    EXPECT_EQ(failure, "");
}

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A folder only root may write, holding a settings file that the unprivileged user may write
// (`content`), or none.
std::string ReadOnlyFolder(const TempFolder& folder, const std::string* content) {
    const std::string subfolder = folder.file("config");
    ::mkdir(subfolder.c_str(), 0755);
    const std::string ini = subfolder + "/MIBROX.INI";
    if (content) {
        WriteWholeFile(ini, *content);
        ::chmod(ini.c_str(), 0666);
    }
    ::chmod(subfolder.c_str(), 0555);
    return ini;
}

std::string AsUnprivilegedUser(const std::function<std::string()>& check) {
    return RunningAsRoot() ? RunAsNobody(check) : check();
}

TEST(HostileSettings, WritableFileInReadOnlyFolderIsRewrittenInPlace) {
    TempFolder folder;
    const std::string content = "[Common]\r\nDays=7\r\n; keep me\r\n";
    const std::string ini = ReadOnlyFolder(folder, &content);
    struct stat before {};
    ASSERT_EQ(::stat(ini.c_str(), &before), 0);
    const std::string failure = AsUnprivilegedUser([&]() -> std::string {
        SetSettingsPath(ini);
        if (!WriteSetting("Common", "Days", "30")) return "the shorter file was not written";
        if (!WriteSetting("SessionLists", "Format", std::string(900, 'f'))) return "the longer file was not written";
        if (!WriteSetting("Common", "Days", "5")) return "the file was not written back shorter";
        return {};
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(ReadWholeFileBytes(ini),
              "[Common]\r\nDays=5\r\n; keep me\r\n[SessionLists]\r\nFormat=" + std::string(900, 'f') + "\r\n");
    struct stat after {};
    ASSERT_EQ(::stat(ini.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(Entries(folder.file("config")), std::vector<std::string>{"MIBROX.INI"});
}

unsigned killStep = 0;

void KillAtStep(unsigned step) {
    if (step == killStep) ::raise(SIGKILL);
}

// The rewrite in place of a file in a read-only folder, killed after each of its steps: every
// read afterwards gives the old settings or the new ones, whole.
TEST(HostileSettings, InPlaceRewriteKilledAtAnyStepLeavesOldOrNewSettings) {
    TempFolder folder;
    std::string before = "[Common]\r\nDays=7\r\n";
    for (int i = 0; i < 30000; ++i) before += "[Extra" + std::to_string(i) + "]\r\nKey=value\r\n";
    const std::string ini = ReadOnlyFolder(folder, &before);
    std::string after = before;
    after.replace(after.find("Days=7"), 6, "Days=30");
    const std::string failure = AsUnprivilegedUser([&]() -> std::string {
        SetSettingsPath(ini);
        unsigned step = 1;
        for (;; ++step) {
            WriteWholeFile(ini, before);
            const pid_t child = ::fork();
            if (child == 0) {
                killStep = step;
                SetRewriteStepHook(KillAtStep);
                WriteSetting("Common", "Days", "30");
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            if (!WIFSIGNALED(status)) break;
            const std::string days = ReadSetting("Common", "Days", "");
            if (days != "7" && days != "30") return "Days reads as " + days + " after step " + std::to_string(step);
            const std::string bytes = ReadWholeFileBytes(ini);
            if (bytes != before && bytes != after) return "neither file after step " + std::to_string(step);
        }
        if (step < 8) return "only " + std::to_string(step) + " steps";
        if (ReadWholeFileBytes(ini) != after) return "the finished write left another file";
        return {};
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(Entries(folder.file("config")), std::vector<std::string>{"MIBROX.INI"});
}

// In place, a disk that cannot hold the longer file stops the write before a byte changes.
TEST(HostileSettings, InPlaceRewriteOnAFullDiskLeavesTheOldFile) {
    TempFolder folder;
    const std::string content = "[Common]\r\nDays=7\r\n";
    const std::string ini = ReadOnlyFolder(folder, &content);
    const std::string failure = AsUnprivilegedUser([&]() -> std::string {
        SetSettingsPath(ini);
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small {};
        small.rlim_cur = small.rlim_max = 64;  // room for the old file, not for the new one
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return "cannot limit the file size";
        TestOperator seam;
        if (WriteSetting("SessionLists", "Format", std::string(500, 'f'))) return "the write reported success";
        if (seam.boxes.size() != 1) return "the failure was not told";
        return {};
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(ReadWholeFileBytes(ini), content);
    EXPECT_EQ(Entries(folder.file("config")), std::vector<std::string>{"MIBROX.INI"});
}

// No write is possible: the first run tells it once, names the file and the reason, and ends
// with exit code 1 instead of bringing the wizard back.
TEST(HostileSettings, FirstRunThatCannotWriteEndsWithExitCode1) {
    TempFolder folder;
    const std::string ini = ReadOnlyFolder(folder, nullptr);
    const std::string failure = AsUnprivilegedUser([&]() -> std::string {
        SetSettingsPath(ini);
        TestOperator seam;
        FakeWizard wizard;
        wizard.dialUpLines = 2;
        try {
            StartUp(ParseProgramOptions({}));
            return "StartUp returned";
        } catch (const ProgramStopped& stop) {
            if (stop.exitCode != 1) return "exit code " + std::to_string(stop.exitCode);
        }
        if (wizard.calls.size() != 6) return std::to_string(wizard.calls.size()) + " steps ran";
        if (seam.boxes.size() != 1) return std::to_string(seam.boxes.size()) + " boxes";
        const std::string expected =
            "Cannot write the settings file '" + ini + "': Permission denied. The settings are not saved.";
        if (seam.boxes[0].text != expected) return "the box said: " + seam.boxes[0].text;
        return {};
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(Entries(folder.file("config")), std::vector<std::string>{});
}

// A FIFO or a device named as the settings file: nothing waits for a writer, nothing is
// written to it, and start-up tells why it cannot be read.
TEST(HostileSettings, FifoOrDeviceIsUnreadableWithoutWaiting) {
    TempFolder folder;
    const std::string fifo = folder.file("fifo.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& ini : {fifo, std::string("/dev/null")}) {
        const std::string failure = RunWithHangGuard(10, [&]() -> std::string {
            SetSettingsPath(ini);
            if (ReadSetting("Common", "Days", "none") != "none") return "a value was read";
            if (SettingsReadFailure() != "not a regular file") return "no reason for the failure";
            TestOperator seam;
            if (WriteSetting("Common", "Days", "7")) return "the write reported success";
            try {
                StartUp(ParseProgramOptions({}));
                return "StartUp returned";
            } catch (const ProgramStopped& stop) {
                if (stop.exitCode != 1) return "exit code " + std::to_string(stop.exitCode);
            }
            const std::string expected = "Cannot read the settings file '" + ini + "': not a regular file.";
            if (seam.boxes.empty() || seam.boxes.back().text != expected) return "no clear message";
            return {};
        });
        EXPECT_EQ(failure, "") << ini;
    }
    struct stat status {};
    ASSERT_EQ(::stat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// A write killed before its rename leaves its temporary file, ".MIBROX.INI." and six letters
// or digits; the next write removes such files, but not one that a running write holds, nor
// files that merely look alike.
TEST(HostileSettings, LeftoversOfKilledWritesAreRemovedOnTheNextWrite) {
    TempFolder folder;
    const std::string ini = folder.file("MIBROX.INI");
    WriteWholeFile(ini, "[Common]\r\nDays=7\r\n");
    // A write killed while it held its temporary file.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string name = folder.file(".MIBROX.INI.XXXXXX");
        const int fd = ::mkstemp(name.data());
        if (fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::write(fd, "[Com", 4) == 4) ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(Entries(folder.path()).size(), 2U);
    const std::string killed = Entries(folder.path())[0];
    // A write still running holds its own; the others are not ours.
    WriteWholeFile(folder.file(".MIBROX.INI.Run123"), "[Com");
    const int running = ::open(folder.file(".MIBROX.INI.Run123").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    const std::vector<std::string> notOurs{".MIBROX.INI.ab-123", ".MIBROX.INI.abc", ".OTHER.INI.abc123",
                                           "MIBROX.INI.abc123"};
    for (const std::string& name : notOurs) WriteWholeFile(folder.file(name), "x");
    ::mkdir(folder.file(".MIBROX.INI.Dir123").c_str(), 0755);

    SetSettingsPath(ini);
    ASSERT_TRUE(WriteSetting("Common", "Days", "30"));
    const std::vector<std::string> left = Entries(folder.path());
    EXPECT_EQ(std::count(left.begin(), left.end(), killed), 0) << killed;
    for (const std::string& name : notOurs) EXPECT_EQ(std::count(left.begin(), left.end(), name), 1) << name;
    EXPECT_EQ(std::count(left.begin(), left.end(), ".MIBROX.INI.Run123"), 1);
    EXPECT_EQ(std::count(left.begin(), left.end(), ".MIBROX.INI.Dir123"), 1);
    EXPECT_EQ(left.size(), 7U);  // with MIBROX.INI
    ::close(running);
    EXPECT_EQ(ReadWholeFileBytes(ini), "[Common]\r\nDays=30\r\n");
    SetSettingsPath("");
}

// Names are cut to 63 characters; a name whose 63rd character is a blank must still find the
// key it wrote.
TEST(HostileSettings, NameCutAtTheLimitBeforeABlankFindsItsKey) {
    TempFolder folder;
    const std::string ini = folder.file("MIBROX.INI");
    const std::string section = std::string(62, 'S') + " tail";
    const std::string key = std::string(62, 'K') + " tail";
    ASSERT_TRUE(WriteIniString(ini, section, "Days", "5"));
    EXPECT_EQ(ReadIniString(ini, section, "Days", "none"), "5");
    ASSERT_TRUE(WriteIniString(ini, "Common", key, "6"));
    EXPECT_EQ(ReadIniString(ini, "Common", key, "none"), "6");
}

}  // namespace
}  // namespace mibrox::hostile
