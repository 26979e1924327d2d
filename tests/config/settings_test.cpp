// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/config/temp_settings.h"

namespace mibrox {
namespace {

struct NumberCase {
    const char* text;
    std::int64_t expected;
};

// Leading blanks are skipped, and a minus counts only directly before a digit. An exponent counts
// only when it has digits, and is applied before the fraction is dropped: "2.5e1" gives 25,
// "15e-1" is 1.5 and gives 1, "7e+" stays 7.
TEST(LeadingNumber, ReadsTheLeadingNumberOnly) {
    const NumberCase cases[] = {
        {"3 apples", 3}, {"  42", 42},  {"\t7", 7},    {"-5", -5},   {"12abc", 12}, {"abc", 0},
        {"", 0},         {"-", 0},      {"- 5", 0},    {"+5", 0},    {"007", 7},    {"1.9", 1},
        {"-1.9", -1},    {"2.5e1", 25}, {"1E3", 1000}, {"15e-1", 1}, {"7e", 7},     {"7e+", 7},
        {".5", 0},       {"5.", 5},     {"12 34", 12}, {"1,5", 1},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.expected) << c.text;
}

// Callers may cast the result to a narrower type and get the number modulo that width: 257 leaves
// 1 in eight bits, and -5 becomes 2^32 - 5 in thirty-two.
TEST(LeadingNumber, NarrowsModuloTheReceivingWidth) {
    EXPECT_EQ(static_cast<std::uint8_t>(LeadingNumber("256")), 0);
    EXPECT_EQ(static_cast<std::uint8_t>(LeadingNumber("257 lines")), 1);
    EXPECT_EQ(static_cast<std::uint32_t>(LeadingNumber("-5")), 4294967291U);
    EXPECT_EQ(static_cast<std::uint32_t>(LeadingNumber("4294967297")), 1U);
    // Exact modulo 2^64 however long the number: 10^20 - 1 and 10^19, and 10^70 ≡ 0.
    EXPECT_EQ(static_cast<std::uint64_t>(LeadingNumber("99999999999999999999")), 7766279631452241919ULL);
    // 10^19 fits in 64 unsigned bits but not in a signed result, so it comes back negative and the
    // cast restores it.
    EXPECT_EQ(static_cast<std::uint64_t>(LeadingNumber("1e19")), 10000000000000000000ULL);
    EXPECT_EQ(LeadingNumber("1e70"), 0);
    // This exponent does not fit in 32 bits; any power of ten from 10^64 up is a multiple of 2^64,
    // so the result is 0.
    EXPECT_EQ(LeadingNumber("3e99999999999"), 0);
}

#ifndef _WIN32
// Unix places and paths; Windows has its own in settings_path_windows_test.cpp.
class EnvironmentVariable {
public:
    // A null value unsets the variable. The old value is copied before the change, because the
    // pointer from getenv may not survive setenv or unsetenv.
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    // Empty when the variable was not set, which the destructor must tell from one set to "".
    std::optional<std::string> old_;
};

TEST(SettingsPath, OnePerUserFileUnlessChosen) {
    {
        EnvironmentVariable config("XDG_CONFIG_HOME", "/srv/conf");
        EXPECT_EQ(DefaultSettingsPath(), "/srv/conf/mibrox/MIBROX.INI");
    }
    EnvironmentVariable home("HOME", "/home/sysop");
    // The cast gives the list a single element type; a bare nullptr beside string literals would
    // not deduce.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/conf"}) {
        EnvironmentVariable config("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(DefaultSettingsPath(), "/home/sysop/.config/mibrox/MIBROX.INI");
    }
    EnvironmentVariable config("XDG_CONFIG_HOME", "/srv/conf");
    // An empty path chooses the default place again.
    SetSettingsPath("");
    EXPECT_EQ(SettingsPath(), "/srv/conf/mibrox/MIBROX.INI");
    SetSettingsPath("/tmp/x/../demo.ini");
    EXPECT_EQ(SettingsPath(), "/tmp/demo.ini");
    SetSettingsPath("demo/MIBROX.INI");
    EXPECT_EQ(SettingsPath(), (std::filesystem::current_path() / "demo/MIBROX.INI").string());
}
#endif

TEST(Settings, ReadAndWriteGoToTheChosenFileAtEachCall) {
    TempSettings settings;
    EXPECT_EQ(ReadSetting("Common", "Days", "0"), "0");
    EXPECT_TRUE(WriteSetting("Common", "Days", "14"));
    EXPECT_EQ(ReadSetting("COMMON", "days", "0"), "14");
    // This write bypasses WriteSetting, so a value remembered from the earlier calls would still
    // read as 14.
    settings.write("[Common]\r\nDays=3\r\n");  // changed behind the program's back
    EXPECT_EQ(ReadSetting("Common", "Days", "0"), "3");
}

// One read of the file serves every value taken from the snapshot, as the single reads would
// have given them at that moment.
TEST(Settings, ASnapshotGivesTheValuesOfTheFileAsItWasRead) {
    TempSettings settings;
    settings.write(kSampleFile + "[Line004]\r\nName=  spaced  \r\n");
    // The file is read here, so this line must stand before the next write.
    const SettingsSnapshot snapshot;
    settings.write("[Common]\r\nDays=3\r\n");  // changed after the read
    EXPECT_EQ(snapshot.text("common", "DAYS", "0"), "7");
    EXPECT_EQ(snapshot.path("Line002", "Log", ""), "D:\\MAILER\\LINE2.LOG");
    EXPECT_EQ(snapshot.text("Line004", "Name", ""), "spaced");
    // The fallback loses its trailing blanks just as a stored value does.
    EXPECT_EQ(snapshot.text("Line009", "Name", "none  "), "none");
    EXPECT_EQ(ReadSetting("Common", "Days", "0"), "3");

    std::filesystem::remove(settings.path());
    // With the file gone a snapshot can still be made, and it gives the fallbacks.
    EXPECT_EQ(SettingsSnapshot().text("Common", "Days", "0"), "0");
}

#ifndef _WIN32
// Relative paths are joined to the folder of the settings file, not the current directory, and
// ".." is folded away. An empty path stays empty instead of turning into that folder.
TEST(Settings, RelativeLogPathsStartAtTheSettingsFolder) {
    SetSettingsPath("/srv/mibrox/demo/MIBROX.INI");
    EXPECT_EQ(ResolveLogPath("logs/line1.log"), "/srv/mibrox/demo/logs/line1.log");
    EXPECT_EQ(ResolveLogPath("../argus/ip.log"), "/srv/mibrox/argus/ip.log");
    EXPECT_EQ(ResolveLogPath("/var/log/argus/line1.log"), "/var/log/argus/line1.log");
    EXPECT_EQ(ResolveLogPath(""), "");
}
#endif

}  // namespace
}  // namespace mibrox
