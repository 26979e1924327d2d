// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's forms: windows-1251 as Windows tools write it, UTF-8 with or without a
// byte order mark as Linux editors write it; and the text conversions beneath.

#include "config/settings_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "config/text_encoding.h"
#include "tests/config/temp_settings.h"

namespace mibrox {
namespace {

const std::string kBom = "\xEF\xBB\xBF";
// Each word is given in both encodings as raw bytes, so the tests do not depend on the encoding of
// this source. "Модем" takes 5 bytes in windows-1251 and 10 in UTF-8.
const std::string kModem1251 = "\xCC\xEE\xE4\xE5\xEC";                      // "Модем" in windows-1251
const std::string kModemUtf8 = "\xD0\x9C\xD0\xBE\xD0\xB4\xD0\xB5\xD0\xBC";  // in UTF-8
const std::string kLine1251 = "\xCB\xE8\xED\xE8\xFF";                       // "Линия"
const std::string kLineUtf8 = "\xD0\x9B\xD0\xB8\xD0\xBD\xD0\xB8\xD1\x8F";
const std::string kLogsUtf8 = "/home/sysop/\xD0\x9B\xD0\xBE\xD0\xB3\xD0\xB8/line1.log";  // "Логи"

struct FileCase {
    const char* what;
    std::string before;         // the file; Name and Log of Line001, DialUp of Number of lines
    std::string name;           // Name as the program reads it (windows-1251)
    std::string log;            // Log's bytes, as the program reads it where paths are bytes
    std::string nameLineAfter;  // the Name line once "Линия" has been written
};

TEST(SettingsForms, EachFileReadsAndIsWrittenInItsOwnForm) {
    const std::string head = "[Number of lines]\r\nDialUp=1\r\n[Line001]\r\n";
    const FileCase cases[] = {
        {"windows-1251", head + "Name=" + kModem1251 + " 1\r\nLog=/var/log/l1.log\r\n", kModem1251 + " 1",
         "/var/log/l1.log", "Name=" + kLine1251},
        {"UTF-8", head + "Name=" + kModemUtf8 + " 1\r\nLog=" + kLogsUtf8 + "\r\n", kModem1251 + " 1", kLogsUtf8,
         "Name=" + kLineUtf8},
        {"UTF-8 with a byte order mark", kBom + head + "Name=" + kModemUtf8 + "\r\nLog=/l\r\n", kModem1251, "/l",
         "Name=" + kLineUtf8},
        {"ASCII with a byte order mark", kBom + head + "Name=Modem\r\nLog=/l\r\n", "Modem", "/l", "Name=" + kLineUtf8},
        {"ASCII", head + "Name=Modem\r\nLog=/l\r\n", "Modem", "/l", "Name=" + kLine1251},
        {"windows-1251 names, UTF-8 paths (the wizard on Linux)",
         head + "Name=" + kModem1251 + "\r\nLog=" + kLogsUtf8 + "\r\n", kModem1251, kLogsUtf8, "Name=" + kLine1251},
        {"ASCII names, UTF-8 paths", head + "Name=Modem\r\nLog=" + kLogsUtf8 + "\r\n", "Modem", kLogsUtf8,
         "Name=" + kLineUtf8},
        {"UTF-8 broken by one byte", head + "Name=" + kModemUtf8 + "\xFF\r\nLog=/l\r\n", kModemUtf8 + "\xFF", "/l",
         "Name=" + kLine1251},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempSettings settings;
        settings.write(c.before);
        EXPECT_EQ(ReadSetting("Number of lines", "DialUp", "0"), "1");
        // Where the program holds paths in windows-1251, a UTF-8 file's paths are converted.
        const std::string log = kProgramPaths == PathForm::Windows1251 && FormOf(c.before) == SettingsForm::Utf8
                                    ? Utf8ToWindows1251(c.log)
                                    : c.log;
        EXPECT_EQ(ReadSetting("Line001", "Name", ""), c.name);
        EXPECT_EQ(ReadPathSetting("Line001", "Log", ""), log);

        ASSERT_TRUE(WriteSetting("Line001", "Name", kLine1251));
        EXPECT_EQ(ReadSetting("Line001", "Name", ""), kLine1251);
        EXPECT_EQ(ReadPathSetting("Line001", "Log", ""), log);
        std::string expected = c.before;
        const std::size_t name = expected.find("Name=");
        expected.replace(name, expected.find('\r', name) - name, c.nameLineAfter);
        EXPECT_EQ(settings.read(), expected);
    }
}

TEST(SettingsForms, ATextThatWouldTurnTheFileIntoUtf8IsWrittenAsUtf8) {
    TempSettings settings;
    settings.write("[Line001]\r\nLog=/l\r\n");
    // "Р№" in windows-1251 is D0 B9, which is also the UTF-8 of "й".
    const std::string text = "\xD0\xB9";
    ASSERT_TRUE(WriteSetting("Line001", "Name", text));
    EXPECT_EQ(ReadSetting("Line001", "Name", ""), text);
    // Stored as they are, the two bytes would make this ASCII file valid UTF-8 and read back as
    // the single letter "й". So each is converted: D0 becomes D0 A0 and B9 becomes E2 84 96.
    EXPECT_EQ(settings.read(), "[Line001]\r\nLog=/l\r\nName=\xD0\xA0\xE2\x84\x96\r\n");
}

// windows-1251 names whose bytes happen to be well-formed UTF-8, and UTF-8 names: the file is
// UTF-8 only when what UTF-8 makes of it is letters, punctuation and symbols such files hold.
TEST(SettingsForms, UnlikelyUtf8IsWindows1251) {
    const struct {
        const char* what;
        std::string name;  // the Name value's bytes
        SettingsForm form;
    } cases[] = {
        {"\"Сі\" in 1251, the UTF-8 of the old letter U+0473", "\xD1\xB3", SettingsForm::Windows1251},
        {"\"Сё\" in 1251, U+0478", "\xD1\xB8", SettingsForm::Windows1251},
        {"\"Т€\" in 1251, a combining mark", "\xD2\x88", SettingsForm::Windows1251},
        {"\"Лі\" in 1251, a modifier letter", "\xCB\xB3", SettingsForm::Windows1251},
        {"\"Иі\" in 1251, Latin Extended-B", "\xC8\xB3", SettingsForm::Windows1251},
        {"\"Шђ\" in 1251, Arabic", "\xD8\x90", SettingsForm::Windows1251},
        {"\"дѓ»\" in 1251, a CJK ideograph", "\xE4\x83\xBB", SettingsForm::Windows1251},
        {"\"x п»ї\" in 1251, a byte order mark inside", "x \xEF\xBB\xBF", SettingsForm::Windows1251},
        {"\"рџ‘Ќ\" in 1251, an emoji", "\xF0\x9F\x91\x8D", SettingsForm::Windows1251},
        {"\"Модем\" in UTF-8", kModemUtf8, SettingsForm::Utf8},
        {"\"Ґава Її\" in UTF-8", "\xD2\x90\xD0\xB0\xD0\xB2\xD0\xB0 \xD0\x87\xD1\x97", SettingsForm::Utf8},
        {"\"Қазақ\" in UTF-8", "\xD2\x9A\xD0\xB0\xD0\xB7\xD0\xB0\xD2\x9B", SettingsForm::Utf8},
        {"\"Łódź\" in UTF-8",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         SettingsForm::Utf8},
        {"\"Müller\" in UTF-8", "M\xC3\xBCller", SettingsForm::Utf8},
        {"\"№ 5 — «Узел»\" in UTF-8", "\xE2\x84\x96 5 \xE2\x80\x94 \xC2\xAB\xD0\xA3\xD0\xB7\xD0\xB5\xD0\xBB\xC2\xBB",
         SettingsForm::Utf8},
        {"\"100 ₽, 5 €\" in UTF-8", "100 \xE2\x82\xBD, 5 \xE2\x82\xAC", SettingsForm::Utf8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = "[Line001]\r\nName=" + c.name + "\r\n";
        EXPECT_EQ(FormOf(file), c.form);
        TempSettings settings;
        settings.write(file);
        EXPECT_EQ(ReadSetting("Line001", "Name", ""),
                  c.form == SettingsForm::Utf8 ? Utf8ToWindows1251(c.name) : c.name);
    }
}

// Where the program holds paths in windows-1251 (on Windows), a path in a UTF-8 file is UTF-8
// like a text: read into windows-1251, written back in UTF-8; a character windows-1251 has no
// byte for is told, never read as '?'.
TEST(SettingsForms, PathsHeldInWindows1251AreUtf8InAUtf8File) {
    const std::string logs1251 =
        "Z:\\\xCB\xEE\xE3\xE8\\\xCB\xC8\xCD\xC8\xDF"
        "1.LOG";  // Z:\Логи\ЛИНИЯ1.LOG
    const std::string logsUtf8 = Windows1251ToUtf8(logs1251);
    const std::string cjkUtf8 = "Z:\\\xE6\x97\xA5\xE6\x9C\xAC\\LINE1.LOG";  // Z:\日本\LINE1.LOG
    const struct {
        const char* what;
        std::string file;
        std::string path;                   // as the program holds it
        std::optional<std::string> unheld;  // told instead
    } cases[] = {
        {"UTF-8", "[Line001]\r\nName=" + kModemUtf8 + "\r\nLog=" + logsUtf8 + "\r\n", logs1251, std::nullopt},
        {"UTF-8 with a byte order mark", kBom + "[Line001]\r\nLog=" + logsUtf8 + "\r\n", logs1251, std::nullopt},
        {"windows-1251", "[Line001]\r\nName=" + kModem1251 + "\r\nLog=" + logs1251 + "\r\n", logs1251, std::nullopt},
        {"UTF-8, a path of other letters", kBom + "[Line001]\r\nLog=" + cjkUtf8 + "\r\n", "Z:\\??\\LINE1.LOG", cjkUtf8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FindSetting(c.file, "Line001", "Log", SettingKind::Path, PathForm::Windows1251), c.path);
        EXPECT_EQ(FindUnheldPath(c.file, "Line001", "Log", PathForm::Windows1251), c.unheld);
        // Where paths are the file system's bytes, nothing is converted or told.
        EXPECT_EQ(FindUnheldPath(c.file, "Line001", "Log", PathForm::FileSystemBytes), std::nullopt);

        // The wizard's write: the path goes in in the file's form and reads back as written.
        const SettingValue log{"Line002", "Log", logs1251, SettingKind::Path};
        const std::string written = SetSettings(c.file, {&log, 1}, PathForm::Windows1251);
        EXPECT_EQ(FormOf(written), FormOf(c.file));
        EXPECT_EQ(FindSetting(written, "Line002", "Log", SettingKind::Path, PathForm::Windows1251), logs1251);
        const bool utf8 = FormOf(c.file) == SettingsForm::Utf8;
        EXPECT_NE(written.find("Log=" + (utf8 ? logsUtf8 : logs1251) + "\r\n"), std::string::npos) << written;
    }
}

// A path whose characters are not those of a likely UTF-8 file (the file system's bytes, on
// Linux) keeps a UTF-8 file UTF-8: it gets a byte order mark, and its names read as before.
TEST(SettingsForms, APathOfOtherLettersKeepsAUtf8FileUtf8) {
    const std::string file = "[Line001]\r\nName=" + kModemUtf8 + "\r\n";
    const std::string cjkUtf8 = "/srv/\xE6\x97\xA5\xE6\x9C\xAC/line1.log";
    const SettingValue log{"Line001", "Log", cjkUtf8, SettingKind::Path};
    const std::string written = SetSettings(file, {&log, 1}, PathForm::FileSystemBytes);
    EXPECT_EQ(written, kBom + file + "Log=" + cjkUtf8 + "\r\n");
    EXPECT_EQ(FindSetting(written, "Line001", "Name", SettingKind::Text), kModem1251);
    EXPECT_EQ(FindSetting(written, "Line001", "Log", SettingKind::Path, PathForm::FileSystemBytes), cjkUtf8);
}

TEST(SettingsForms, SeveralValuesGoInOneWrite) {
    TempSettings settings;
    settings.write("; mine\r\n[Line001]\r\nName=old\r\n");
    const std::vector<SettingValue> values{
        {"Common", "Days", "7"},
        {"Line001", "Name", kModem1251},
        {"Line001", "Log", kLogsUtf8, SettingKind::Path},
    };
    ASSERT_TRUE(WriteSettings(values));
    // The existing Name is replaced in place, the new Log goes to the end of its section, and the
    // new section goes to the end of the file. The name stays windows-1251 beside a UTF-8 path
    // because the path is written unconverted.
    EXPECT_EQ(settings.read(),
              "; mine\r\n[Line001]\r\nName=" + kModem1251 + "\r\nLog=" + kLogsUtf8 + "\r\n[Common]\r\nDays=7\r\n");
    const std::vector<SettingValue> unnamed{{"Common", "Days", "8"}, {"", "Key", "x"}};
    // An empty section name refuses the whole batch, so the valid Days=8 before it is not written
    // either.
    EXPECT_FALSE(WriteSettings(unnamed));
    EXPECT_EQ(ReadSetting("Common", "Days", ""), "7");
}

TEST(TextEncoding, EveryWindows1251ByteConvertsToUtf8AndBack) {
    std::string all;
    // Includes the zero byte, so the conversions must go by length, and 0x98, to which
    // windows-1251 assigns no character but which must still survive the round trip.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Windows1251ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_TRUE(Windows1251CanHold(utf8));
    EXPECT_EQ(Utf8ToWindows1251(utf8), all);
    EXPECT_EQ(Windows1251ToUtf8(kModem1251), kModemUtf8);
    EXPECT_EQ(Windows1251ToUtf8("\xA8\xB8\xB9"), "\xD0\x81\xD1\x91\xE2\x84\x96");  // Ё ё №
}

TEST(TextEncoding, WhatWindows1251CannotHold) {
    // A valid character outside windows-1251 becomes one question mark, however many bytes it has.
    // Bytes that form no valid character become one each, so the overlong slash gives two and the
    // surrogate three.
    const struct {
        std::string text;
        bool canHold;
        std::string converted;
    } cases[] = {
        {"plain", true, "plain"},
        {kLineUtf8, true, kLine1251},
        {"\xE2\x9C\x93", false, "?"},          // ✓
        {"\xE4\xB8\xAD", false, "?"},          // 中
        {"a\xF0\x9F\x98\x80z", false, "a?z"},  // an emoji
        {"\xC3\xA9", false, "?"},              // é
        {"\xD0", false, "?"},                  // half a character
        {"\xC0\xAF", false, "??"},             // an overlong '/'
        {"\xED\xA0\x80", false, "???"},        // a surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Windows1251CanHold(c.text), c.canHold) << c.text;
        EXPECT_EQ(Utf8ToWindows1251(c.text), c.converted) << c.text;
    }
}

TEST(TextEncoding, CutsNeverSplitACharacter) {
    const std::string path = "/\xD0\x9F\xD0\x9F";  // "/ПП": 5 bytes
    // The limit is in bytes. In "/ПП" a limit of 4 falls inside the second letter, so the cut
    // moves back to 3. Text that is not UTF-8 is cut exactly at the limit: stepping back over the
    // run of 80 bytes would leave nothing.
    const struct {
        std::string text;
        std::size_t limit;
        std::string expected;
    } cases[] = {
        {path, 5, path},
        {path, 4, "/\xD0\x9F"},
        {path, 3, "/\xD0\x9F"},
        {path, 2, "/"},
        {path, 0, ""},
        {"ab\xE4\xB8\xAD", 4, "ab"},                  // inside a three-byte character
        {"ab\xF0\x9F\x98\x80", 5, "ab"},              // inside a four-byte one
        {"\xCB\xE8\xED\xE8\xFF", 3, "\xCB\xE8\xED"},  // windows-1251 is cut anywhere
        {"\x80\x80\x80\x80\x80", 2, "\x80\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(CutAtCharacter(c.text, c.limit), c.expected) << c.text << " " << c.limit;
}

}  // namespace
}  // namespace mibrox
