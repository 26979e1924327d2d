// SPDX-License-Identifier: GPL-3.0-or-later
// Logs named on a Windows command line: each path made absolute by the program's own path
// arithmetic, with its windows-1251 letters, network shares and "\\?\" paths kept, and the line
// named after the last name in the path.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/program_state.h"
#include "config/startup.h"

namespace mibrox {
namespace {

namespace fs = std::filesystem;

TEST(WindowsCommandLineLogs, PathsKeepTheirFormAndLinesTheirLastName) {
    // "Логи Аргуса\ЛИНИЯ1.LOG" in windows-1251.
    const std::string logs = "\xcb\xee\xe3\xe8 \xc0\xf0\xe3\xf3\xf1\xe0";
    const std::string line1 =
        "\xcb\xc8\xcd\xc8\xdf"
        "1.LOG";
    struct Case {
        std::string argument;
        std::string path;
        std::string name;
    };
    const std::string here = fs::current_path().string();
    const Case cases[] = {
        {"Z:\\" + logs + "\\" + line1, "Z:\\" + logs + "\\" + line1, line1},
        {logs + "\\" + line1, here + "\\" + logs + "\\" + line1, line1},
        {"\\\\server\\fido\\LINE1.LOG", "\\\\server\\fido\\LINE1.LOG", "LINE1.LOG"},
        {"//server/fido/x/../LINE1.LOG", "\\\\server\\fido\\LINE1.LOG", "LINE1.LOG"},
        {"\\\\?\\Z:\\ARGUS\\IP.LOG", "\\\\?\\Z:\\ARGUS\\IP.LOG", "IP.LOG"},
        {"\\\\?\\UNC\\server\\fido\\IP.LOG", "\\\\?\\UNC\\server\\fido\\IP.LOG", "IP.LOG"},
        {"C:\\ARGUS\\d6\\", "C:\\ARGUS\\d6\\", "d6"},
        {"C:/ARGUS/d6/", "C:\\ARGUS\\d6\\", "d6"},
        {"C:\\" + std::string(300, 'x') + "\\IP.LOG", "C:\\" + std::string(300, 'x') + "\\IP.LOG", "IP.LOG"},
    };
    std::vector<std::string> arguments;
    for (const Case& c : cases) arguments.push_back(c.argument);
    LoadCommandLineLines(arguments);
    ASSERT_EQ(LineQueue.count(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].argument);
        EXPECT_EQ(LineQueue.entry(i + 1).log.str(), cases[i].path);
        EXPECT_EQ(LineQueue.entry(i + 1).name.str(), cases[i].name);
    }
    ResetProgramLists();
}

}  // namespace
}  // namespace mibrox
