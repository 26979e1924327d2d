// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/recent_logs.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "tests/config/temp_settings.h"

using namespace mibrox;

namespace {

using Paths = std::vector<std::string>;

// "a".."z" as paths, for lists of any length.
Paths Logs(std::string_view names) {
    // Logs("ab") gives "/logs/a.log" and "/logs/b.log"; "" gives an empty list.
    Paths paths;
    for (const char name : names) paths.push_back("/logs/" + std::string(1, name) + ".log");
    return paths;
}

struct Case {
    const char* what;
    std::string_view recent;
    std::string_view opened;
    std::string_view expected;
};

// One letter stands for one path. With nine logs opened at once, "c" to "k", the first eight stay:
// "k" is dropped along with the older "a" and "b".
const Case kCases[] = {
    {"first opened log", "", "a", "a"},
    {"newest first", "ab", "c", "cab"},
    {"several opened at once keep their order", "ab", "cd", "cdab"},
    {"a log opened again moves to the front", "abc", "c", "cab"},
    {"opened twice at once is kept once", "ab", "cc", "cab"},
    {"kept to eight", "abcdefgh", "x", "xabcdefg"},
    {"more than eight opened at once", "ab", "cdefghijk", "cdefghij"},
    {"nothing opened", "ab", "", "ab"},
};

TEST(RecentLogs, OpenedLogsComeFirstEachOnceUpToEight) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WithOpenedLogs(Logs(c.recent), Logs(c.opened)), Logs(c.expected));
    }
}

TEST(RecentLogs, StoredInTheSettingsFileNewestFirst) {
    // The functions under test take no path, so this object has to exist before they are called.
    TempSettings settings;
    settings.write("[Recent]\r\nFile1=/logs/a.log\r\nFile2=\r\nFile3=/logs/a.log\r\nFile4=/logs/b.log\r\n");
    // The empty File2 and the repeated path in File3 are skipped.
    EXPECT_EQ(ReadRecentLogs(), Logs("ab"));

    RememberOpenedLogs(Logs("cdefghi"));
    // Seven new logs leave one place, which "a" takes; "b" falls out.
    EXPECT_EQ(ReadRecentLogs(), Logs("cdefghia"));
    EXPECT_EQ(ReadSetting("Recent", "File1", ""), "/logs/c.log");
    EXPECT_EQ(ReadSetting("Recent", "File8", ""), "/logs/a.log");

    RememberOpenedLogs(Logs("a"));
    EXPECT_EQ(ReadRecentLogs(), Logs("acdefghi"));
}

TEST(RecentLogs, PathTooLongForTheFileIsNotStored) {
    TempSettings settings;
    // The path exceeds the 1023 characters a value may have; cut short, it would name another
    // file.
    RememberOpenedLogs({"/" + std::string(2000, 'x'), "/logs/a.log"});
    EXPECT_EQ(ReadRecentLogs(), Logs("a"));
}

}  // namespace
