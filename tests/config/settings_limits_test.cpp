// SPDX-License-Identifier: GPL-3.0-or-later
// Where settings names and values meet their limits and their letters: a path cut at the value
// limit never ends inside a character, and windows-1251 names match whatever the letter case.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ini_file.h"
#include "config/settings.h"
#include "config/text_encoding.h"
#include "tests/config/temp_settings.h"

namespace mibrox {
namespace {

const std::string kBom = "\xEF\xBB\xBF";
const std::string kEl = "\xD0\x9B";  // "Л" in UTF-8

// A path whose last character straddles the value limit: the cut falls before that character,
// when the path is read from a UTF-8 file and when it is written. Where the program holds paths
// in windows-1251 (Windows), each character is one byte there and the cut is in that form.
TEST(SettingsLimits, APathIsNeverCutInsideACharacter) {
    for (std::size_t before : {kIniValueLimit - 1, kIniValueLimit - 2}) {
        const std::string path = std::string("/").append(before - 1, 'p').append(kEl).append(kEl);
        const std::size_t kept = before + (before + 2 <= kIniValueLimit ? 2 : 0);
        const bool windows1251 = kProgramPaths == PathForm::Windows1251;
        const std::string programPath = windows1251 ? Utf8ToWindows1251(path) : path;  // as the program holds it
        const std::string expected = windows1251 ? programPath.substr(0, kIniValueLimit) : path.substr(0, kept);
        SCOPED_TRACE(before);
        {
            TempSettings settings;
            settings.write(kBom + "[Line001]\r\nLog=" + path + "\r\n");
            EXPECT_EQ(ReadPathSetting("Line001", "Log", ""), expected);
        }
        {
            TempSettings settings;
            settings.write("[Line001]\r\nName=x\r\n");
            ASSERT_TRUE(WriteSettings(std::vector<SettingValue>{{"Line001", "Log", programPath, SettingKind::Path}}));
            EXPECT_EQ(ReadPathSetting("Line001", "Log", ""), expected);
        }
    }
}

// Every Russian letter of windows-1251 in either case finds the name written in the other;
// the other bytes above 127 are compared as they are, even those 32 apart ("№" and "™").
TEST(SettingsLimits, Windows1251NamesIgnoreTheCaseOfEveryRussianLetter) {
    std::vector<std::pair<unsigned char, unsigned char>> pairs{{0xB8, 0xA8}};  // ё Ё
    for (int lower = 0xE0; lower <= 0xFF; ++lower)
        pairs.emplace_back(static_cast<unsigned char>(lower), static_cast<unsigned char>(lower - 32));
    TempSettings settings;
    for (const auto& [lower, upper] : pairs) {
        const std::string small(1, static_cast<char>(lower));
        const std::string capital(1, static_cast<char>(upper));
        SCOPED_TRACE(static_cast<int>(lower));
        settings.write("[S" + small + "]\r\nK" + capital + "=found\r\n");
        EXPECT_EQ(ReadSetting("S" + capital, "K" + small, "missing"), "found");
    }
    settings.write("[S\xB9]\r\nK=found\r\n");
    EXPECT_EQ(ReadSetting("S\x99", "K", "missing"), "missing");
}

}  // namespace
}  // namespace mibrox
