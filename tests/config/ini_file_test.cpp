// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ini_file.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/config/temp_settings.h"

namespace mibrox {
namespace {

namespace fs = std::filesystem;

// Sections and keys as a hand-edited file may hold them: odd case, blanks, comments, a
// duplicate section, windows-1251 names.
const std::string kSample =
    "Orphan=before any section\r\n"
    "; a comment\r\n"
    "[Number of lines]\r\n"
    "DialUp=3 apples\r\n"
    "IP=Yes   \r\n"
    "  [ common ]  \r\n"
    "  Days =  30  \r\n"
    "[Line001]\r\n"
    "name=Line 1\r\n"
    "Empty=\r\n"
    "Bytes=\xcf\xf3\xf2\xfc\t\"q\" \\n\r\n"
    "[\xcb\xe8\xed\xe8\xff]\r\n"
    "\xc8\xec\xff=cyrillic\r\n"
    "[LINE001]\r\n"
    "Other=second section of the same name\r\n";

struct ReadCase {
    const char* section;
    const char* key;
    // What the read falls back to when the entry is not found. Most rows give a text unlike the
    // stored value, so that a fallback cannot pass for a successful read.
    const char* defaultValue;
    std::string expected;
};

// All rows read the same kSample. Ignoring case covers the windows-1251 letters too, not just
// ASCII, and a key that stands before the first section is not found even under an empty section
// name.
TEST(IniFile, ReadsByWindowsProfileRules) {
    TempSettings settings;
    settings.write(kSample);
    const ReadCase cases[] = {
        {"Number of lines", "DialUp", "0", "3 apples"},
        {"NUMBER OF LINES", "dialup", "0", "3 apples"},       // names ignore case
        {"Number of lines  ", "DialUp \t", "0", "3 apples"},  // and trailing blanks
        {"Number of lines", "IP", "No", "Yes"},               // value loses its trailing blanks
        {"Common", "Days", "0", "30"},                        // blanks around names and value
        {"line001", "Name", "", "Line 1"},
        {"Line001", "Empty", "default", ""},                      // a present empty value is not the default
        {"Line001", "Bytes", "", "\xcf\xf3\xf2\xfc\t\"q\" \\n"},  // bytes as stored
        {"Line001", "Missing", "fallback  ", "fallback"},         // the default is trimmed too
        {"Line001", "Other", "first only", "first only"},         // only the first section counts
        {"Nowhere", "Name", "none", "none"},
        {"\xcb\xc8\xcd\xc8\xdf", "\xe8\xcc\xdf", "", "cyrillic"},  // ЛИНИЯ / иМЯ
        {"", "Orphan", "no section", "no section"},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(ReadIniString(settings.path(), c.section, c.key, c.defaultValue), c.expected)
            << "[" << c.section << "] " << c.key;
    }
}

// A value in one pair of enclosing quotes reads without them, as Windows reads it; a value
// written back goes without them, and a value that is itself so enclosed keeps its quotes.
TEST(IniFile, OnePairOfEnclosingQuotesIsDropped) {
    // Each line is placed alone under [Line001]. Quotes are dropped only if the value, once its
    // outer blanks are gone, starts and ends with the same kind of quote and these are two
    // separate characters.
    const struct {
        const char* line;
        const char* expected;
    } reads[] = {
        {"Log=\"/path/IP.LOG\"", "/path/IP.LOG"},
        {"Log='/path/IP.LOG'", "/path/IP.LOG"},
        {"Log =  \"/a b/\"  ", "/a b/"},
        {"Log=\"\"", ""},
        {"Log=\"\"x\"\"", "\"x\""},        // one pair only
        {"Log=\"mixed'", "\"mixed'"},      // not a pair
        {"Log=\"", "\""},                  // one quote alone
        {"Log=say \"hi\"", "say \"hi\""},  // quotes not enclosing the value
        {"Log=\"half", "\"half"},
    };
    for (const auto& c : reads) {
        TempSettings settings;
        settings.write(std::string("[Line001]\r\n") + c.line + "\r\n");
        EXPECT_EQ(ReadIniString(settings.path(), "Line001", "Log", ""), c.expected) << c.line;
    }

    // The new value replaces everything after "=", so the old pair of quotes goes with the old
    // path.
    TempSettings settings;
    settings.write("[Line001]\r\nLog=\"/old/IP.LOG\"\r\n");
    ASSERT_TRUE(WriteIniString(settings.path(), "Line001", "Log", "/new/IP.LOG"));
    EXPECT_EQ(settings.read(), "[Line001]\r\nLog=/new/IP.LOG\r\n");
    // These values start and end with the same quote, so a read would strip them if they were
    // stored plainly: "a" and "b" would lose its first and last character. Only the round trip is
    // checked, not the form in which the file holds them.
    for (const std::string value : {"\"quoted\"", "'single'", "\"\"", "\"a\" and \"b\""}) {
        ASSERT_TRUE(WriteIniString(settings.path(), "Line001", "Name", value));
        EXPECT_EQ(ReadIniString(settings.path(), "Line001", "Name", ""), value);
    }
}

// A UTF-8 byte order mark, as Linux editors may write it, is not part of the first line.
TEST(IniFile, ByteOrderMarkIsSkippedAndKept) {
    // Were these three bytes taken as text, the first line would not begin with "[", its section
    // would not be found and the read would give the default "0".
    const std::string bom = "\xEF\xBB\xBF";
    TempSettings settings;
    settings.write(bom + "[Number of lines]\r\nDialUp=2\r\n");
    EXPECT_EQ(ReadIniString(settings.path(), "Number of lines", "DialUp", "0"), "2");
    ASSERT_TRUE(WriteIniString(settings.path(), "Number of lines", "DialUp", "3"));
    EXPECT_EQ(settings.read(), bom + "[Number of lines]\r\nDialUp=3\r\n");
    // A file that holds the mark alone has no line end to copy, so the new lines get CR LF as in a
    // new file, and they go after the mark.
    settings.write(bom);
    ASSERT_TRUE(WriteIniString(settings.path(), "Common", "Days", "7"));
    EXPECT_EQ(settings.read(), bom + "[Common]\r\nDays=7\r\n");
}

// Three ways to have no readable file: the file is missing, its folder is missing, or the path is
// itself a folder. Each gives the default, so a caller cannot tell them from a missing key.
TEST(IniFile, MissingFileOrFolderReadsTheDefault) {
    TempSettings settings;
    EXPECT_EQ(ReadIniString(settings.path(), "Common", "Days", "0"), "0");
    EXPECT_EQ(ReadIniString((settings.folder() / "no" / "MIBROX.INI").string(), "A", "B", "d"), "d");
    EXPECT_EQ(ReadIniString(settings.folder().string(), "A", "B", "folder"), "folder");
}

// Names are cut to 63 characters and values to 1023, when writing and when reading alike. The
// 70-character names are therefore stored as 63 and still found by their full form, since the read
// cuts them in the same way.
TEST(IniFile, LimitsNamesAndValues) {
    TempSettings settings;
    const std::string longSection(70, 'S');
    const std::string longKey(70, 'K');
    ASSERT_TRUE(WriteIniString(settings.path(), longSection, longKey, std::string(2000, 'v')));
    std::string expected = "[";
    expected.append(63, 'S').append("]\r\n").append(63, 'K').append("=").append(1023, 'v').append("\r\n");
    EXPECT_EQ(settings.read(), expected);
    // A longer name finds the same entry as its first 63 characters.
    EXPECT_EQ(ReadIniString(settings.path(), std::string(63, 'S') + "xyz", longKey, ""), std::string(1023, 'v'));

    // Written directly, past the writer's own limit, so that the reader has to cut the value: 1030
    // characters become 1023. The default is cut to the same length.
    settings.write("[A]\nB=" + std::string(1030, 'w') + "\n");
    EXPECT_EQ(ReadIniString(settings.path(), "A", "B", ""), std::string(1023, 'w'));
    EXPECT_EQ(ReadIniString(settings.path(), "A", "C", std::string(1030, 'd')), std::string(1023, 'd'));
}

struct WriteCase {
    const char* what;
    // The file's text before the write; empty means that no file exists yet.
    std::string before;
    const char* section;
    const char* key;
    std::string value;
    // The whole file afterwards, so a change to any other line shows as well.
    std::string after;
};

// On an existing line the text up to "=" stays and all after it is replaced: "Days = 7" becomes
// "Days =30". A new key goes right after the section's last key, ahead of comments and blank
// lines. In the row that begins with " .\n" the added line ends in LF like the first line,
// although the section line before it is completed to CR LF.
TEST(IniFile, WriteChangesOnlyItsOwnLine) {
    const WriteCase cases[] = {
        {"existing key, its prefix kept", "; keep me\n[Common]\nOther=1\nDays = 7\n\n[Z]\nq=2\n", "common", "DAYS",
         "30", "; keep me\n[Common]\nOther=1\nDays =30\n\n[Z]\nq=2\n"},
        {"new key after the section's last key", "[A]\nx=1\n; note\n\n[B]\ny=2\n", "A", "z", "3",
         "[A]\nx=1\nz=3\n; note\n\n[B]\ny=2\n"},
        {"new key in an empty section", "[A]\n[B]\ny=2\n", "A", "k", "v", "[A]\nk=v\n[B]\ny=2\n"},
        {"new section at the end, CR LF kept", "[A]\r\nx=1\r\n", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        {"new key in CR LF file", "[A]\r\nx=1\r\n[C]\r\n", "a", "y", "2", "[A]\r\nx=1\r\ny=2\r\n[C]\r\n"},
        {"file without a final line end", "[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2\n"},
        {"section without a final line end", "[A]\nx=1\n[B]", "B", "y", "2", "[A]\nx=1\n[B]\ny=2\n"},
        // A CR that ends the file ends its last line: the write completes it with an LF.
        {"key line ending in a lone CR", "[A]\r\nx=1\r", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
        {"section line ending in a lone CR", " .\n[C\r", "c", "k", "v", " .\n[C\r\nk=v\n"},
        {"new section after a lone CR", "[A]\r", "B", "k", "v", "[A]\r\n[B]\r\nk=v\r\n"},
        {"value before a lone CR replaced", "[A]\nx=1\r", "A", "x", "2", "[A]\nx=2\r"},
        {"new file is CR LF", "", "Common", "Days", "7", "[Common]\r\nDays=7\r\n"},
        {"value stored without trailing blanks", "[A]\nx=1\n", "A", "x", "two  ", "[A]\nx=two\n"},
        {"value cannot break the line", "[A]\nx=1\n", "A", "x", "one\r\n[B]", "[A]\nx=one\n"},
        {"value bytes unchanged", "[A]\nx=1\n", "A", "x", "\xcf\xf3\xf2\\\"%", "[A]\nx=\xcf\xf3\xf2\\\"%\n"},
        {"only the first of equal sections", "[A]\nx=1\n[a]\nx=2\n", "A", "x", "9", "[A]\nx=9\n[a]\nx=2\n"},
    };
    for (const WriteCase& c : cases) {
        TempSettings settings;
        // Skipping the write leaves the file absent, which the "new file is CR LF" row depends on.
        if (!c.before.empty()) settings.write(c.before);
        EXPECT_TRUE(WriteIniString(settings.path(), c.section, c.key, c.value)) << c.what;
        EXPECT_EQ(settings.read(), c.after) << c.what;
    }
}

TEST(IniFile, FirstWriteCreatesTheFolder) {
    TempSettings settings;
    // Neither "a" nor "b" exists, so the write has to create more than one folder level.
    const fs::path file = settings.folder() / "a" / "b" / "MIBROX.INI";
    ASSERT_TRUE(WriteIniString(file.string(), "Common", "Days", "5"));
    EXPECT_EQ(ReadIniString(file.string(), "Common", "Days", "0"), "5");
}

#ifndef _WIN32
// Unix permissions and symbolic links.
TEST(IniFile, WriteKeepsPermissionsAndWritesThroughALink) {
    TempSettings settings;
    const fs::path real = settings.folder() / "real.ini";
    TempSettings::WriteBytes(real, "[A]\nx=1\n");
    // Narrower than the usual permissions of a new file, so a replacement that did not copy them
    // would be noticed.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    // The settings path is now the link, and the text lives in real.ini.
    fs::create_symlink(real, settings.path());
    ASSERT_TRUE(WriteIniString(settings.path(), "A", "x", "2"));
    // Renaming a new file over the link would leave an ordinary file here and the old x=1 in
    // real.ini; this check and the next one rule that out.
    EXPECT_TRUE(fs::is_symlink(settings.path()));
    EXPECT_EQ(TempSettings::ReadBytes(real), "[A]\nx=2\n");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}
#endif

// The order of a directory listing is not specified. The callers compare with a single name, so it
// does not matter there; a longer list would have to be sorted first. Both callers are left out on
// Windows, hence maybe_unused.
[[maybe_unused]] std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

const std::string kOld = "[Common]\r\nDays=7\r\n; keep\r\n";

#ifndef _WIN32
// A disk that fills up, as a Unix file-size limit makes it.
TEST(IniFile, FailedWriteLeavesTheOldFile) {
    TempSettings settings;
    settings.write(kOld);
    // A disk that fills up in the middle of the write.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write call fail with an error that the code under test can handle.
    auto* const oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // again. 8 bytes are fewer than the old text holds and far fewer than the new value of 500
    // digits.
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, since the limit and the signal setting hold for the
    // whole process, the test's own output included.
    const bool written = WriteIniString(settings.path(), "Common", "Days", std::string(500, '9')).written;
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(settings.read(), kOld);
    // No partly written helper file may stay behind beside the settings file.
    EXPECT_EQ(FolderEntries(settings.folder()), std::vector<std::string>{"MIBROX.INI"});
}
#endif

TEST(IniFile, WriteFailsWhenThePlaceCannotHoldAFile) {
    TempSettings settings;
    // A folder stands where the file should go; the write must fail and leave it a folder.
    const fs::path folderInTheWay = settings.folder() / "dir.ini";
    fs::create_directory(folderInTheWay);
    EXPECT_FALSE(WriteIniString(folderInTheWay.string(), "A", "x", "1"));
    EXPECT_TRUE(fs::is_directory(folderInTheWay));

    // The reverse case: an ordinary file stands where a folder is needed, so the path below it
    // cannot be created.
    const fs::path fileAsFolder = settings.folder() / "plain";
    TempSettings::WriteBytes(fileAsFolder, "x");
    EXPECT_FALSE(WriteIniString((fileAsFolder / "MIBROX.INI").string(), "A", "x", "1"));
    EXPECT_EQ(TempSettings::ReadBytes(fileAsFolder), "x");

    // An empty section name and a key of blanks, which is empty once trimmed, are refused before
    // anything is created, as the last check shows.
    EXPECT_FALSE(WriteIniString(settings.path(), "", "x", "1"));
    EXPECT_FALSE(WriteIniString(settings.path(), "A", "  ", "1"));
    EXPECT_FALSE(settings.exists());
}

#ifndef _WIN32
TEST(IniFile, WriteIntoReadOnlyFolderRewritesTheFileInPlace) {
    // Permission bits do not hold back the superuser, so the folder would not really be read-only.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    TempSettings settings;
    settings.write(kOld);
    // The folder can be listed and entered, but no file can be created or renamed in it. The
    // settings file keeps its own write permission, so writing into it directly is the way left.
    fs::permissions(settings.folder(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(WriteIniString(settings.path(), "Common", "Days", "30"));
    // Until the folder is writable again, nothing in it can be removed.
    fs::permissions(settings.folder(), fs::perms::owner_all);
    EXPECT_EQ(settings.read(), "[Common]\r\nDays=30\r\n; keep\r\n");
    EXPECT_EQ(FolderEntries(settings.folder()), std::vector<std::string>{"MIBROX.INI"});
}
#endif

TEST(IniFile, GarbageFilesNeitherCrashNorBlockWriting) {
    TempSettings settings;
    // NULs and binary bytes around real entries.
    settings.write(std::string("\0\xff\n[Common]\0junk\nDays=5\0tail\n\x01\x02=\x03\n", 34));
    // The length 6 is given because a plain literal would end at the NUL. The NUL does not end the
    // value, and the bytes after "[Common]" do not stop that line from being a section.
    EXPECT_EQ(ReadIniString(settings.path(), "Common", "Days", "0"), std::string("5\0tail", 6));

    // A 1 MiB line, as a value and as a section name.
    settings.write("[A]\nbig=" + std::string(1 << 20, 'x') + "\n[" + std::string(1 << 20, 'y'));
    EXPECT_EQ(ReadIniString(settings.path(), "A", "big", ""), std::string(1023, 'x'));
    ASSERT_TRUE(WriteIniString(settings.path(), "A", "big", "small"));
    // The last line has neither "]" nor a line end, and must come through the rewrite byte for
    // byte.
    EXPECT_EQ(settings.read(), "[A]\nbig=small\n[" + std::string(1 << 20, 'y'));

    // The fixed seed repeats the same files in each run with the same library, so the round number
    // in a failure message is enough to find the file again.
    std::mt19937 random(20240229);
    std::uniform_int_distribution<int> byte(0, 255);
    const char special[] = {'[', ']', '=', '\r', '\n', ' ', ';', '\0'};
    for (int round = 0; round < 200; ++round) {
        // From 0 to 255 * 8 = 2040 bytes, so empty files occur too.
        std::string garbage(static_cast<std::size_t>(byte(random)) * 8, '\0');
        // 64 of the 256 values choose from the special characters, so at least a quarter of the
        // bytes on average are ones that mean something to the parser.
        for (char& c : garbage) c = byte(random) < 64 ? special[byte(random) % 8] : static_cast<char>(byte(random));
        settings.write(garbage);
        // The result does not matter; the read only has to return.
        ReadIniString(settings.path(), "A", "B", "");
        ASSERT_TRUE(WriteIniString(settings.path(), "Mibrox test", "Key", "value")) << round;
        EXPECT_EQ(ReadIniString(settings.path(), "Mibrox test", "Key", ""), "value") << round;
        // The new section goes to the end, so the old bytes must be an unchanged start of the
        // file. The rest is not compared, as a line end may come between the two.
        EXPECT_EQ(settings.read().substr(0, garbage.size()), garbage) << round;
    }
}

}  // namespace
}  // namespace mibrox
