// Hostile settings files: binary garbage, a 1 MiB line, a file in a folder the program may not
// write. Reading never fails, a write keeps every other byte, and a write that cannot be done
// leaves the old file exactly as it was.

#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "tests/hostile/hostile_files.h"
#include "config/ini_file.h"
#include "config/line_settings.h"
#include "config/settings.h"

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
        const std::string before = "[Common]\r\nDays=3\r\n" + c.line +
                                   "\r\n[Number of lines]\r\nDialUp=2\r\nIP=Yes\r\n";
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

// A folder the program may not write: every write fails quietly, the old file stays as it was,
// no temporary file is left, and reading goes on.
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

TEST(HostileSettings, ReadOnlyFolderKeepsTheOldFile) {
    TempFolder folder;
    const std::string subfolder = folder.file("config");
    ASSERT_EQ(::mkdir(subfolder.c_str(), 0755), 0);
    const std::string ini = subfolder + "/MIBROX.INI";
    const std::string content = "[Common]\r\nDays=7\r\n[Number of lines]\r\nDialUp=2\r\nIP=Yes\r\n";
    WriteWholeFile(ini, content);
    ASSERT_EQ(::chmod(subfolder.c_str(), 0555), 0);
    // Root writes everywhere: the check runs as an unprivileged user then.
    const std::string failure = RunningAsRoot() ? RunAsNobody([&] { return ReadOnlyFolderCheck(ini, content); })
                                                : ReadOnlyFolderCheck(ini, content);
    EXPECT_EQ(failure, "");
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
