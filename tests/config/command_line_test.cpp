// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mibrox {
namespace {

using Arguments = std::vector<std::string>;

// Each argument list with what it is: the days option, the log files, or a wrong option.
struct ArgumentCase {
    Arguments arguments;
    // Empty when the list holds no days option, which differs from 0: "/D=" and "/D=abc" are days
    // options that give 0.
    std::optional<std::uint32_t> days;
    Arguments files;
    // The whole message expected; "" means that the parser must report no error.
    std::string error;
};

// The number is read up to the first character that cannot belong to it and kept modulo 2^32:
// "12abc" gives 12, -5 gives 4294967296 - 5 = 4294967291, and 4294967297 gives 1. Of two days
// options the first one counts, and the second is still taken as an option, so it does not turn up
// among the log files.
TEST(CommandLine, OnlySlashDWithEqualsOrColonIsTheDaysOption) {
    // Begins with "/" as the days option does, so only the "D=" or "D:" right after the slash may
    // tell the two apart.
    const std::string nowhere = "/data/nonexistent/LINE1.LOG";
    const ArgumentCase cases[] = {
        {{"/D=30"}, 30, {}, ""},
        {{"/D:30"}, 30, {}, ""},
        {{"/d=7"}, 7, {}, ""},
        {{"/d:7"}, 7, {}, ""},
        {{"/D=12abc"}, 12, {}, ""},
        {{"/D= 3"}, 3, {}, ""},
        {{"/D=-5"}, 4294967291U, {}, ""},
        {{"/D=4294967297"}, 1, {}, ""},
        {{"/D="}, 0, {}, ""},
        {{"/D=abc"}, 0, {}, ""},
        {{"x", "/D=1", "/D=2"}, 1, {"x"}, ""},
        // Any other argument that begins with "/" is a log file, whether it exists or not.
        {{nowhere}, std::nullopt, {nowhere}, ""},
        {{"/D"}, std::nullopt, {"/D"}, ""},
        {{"/D30"}, std::nullopt, {"/D30"}, ""},
        {{"/D365"}, std::nullopt, {"/D365"}, ""},
        {{"/Debug"}, std::nullopt, {"/Debug"}, ""},
        {{"/X/D=5"}, std::nullopt, {"/X/D=5"}, ""},
        {{"/E=5"}, std::nullopt, {"/E=5"}, ""},
        {{"/"}, std::nullopt, {"/"}, ""},
        {{"D=5"}, std::nullopt, {"D=5"}, ""},
        {{"/tmp", "/D=7"}, 7, {"/tmp"}, ""},
        // "--" ends the options: every argument after it is a log file.
        {{"/D=3", "--", "/D=4", "--help", "-x", "--", ""}, 3, {"/D=4", "--help", "-x", "--", ""}, ""},
        {{"--", "--ini=x"}, std::nullopt, {"--ini=x"}, ""},
        {{"--"}, std::nullopt, {}, ""},
        // A "-" argument that is no option of the program is told, not taken as a file.
        {{"-x", "LINE1.LOG"}, std::nullopt, {"LINE1.LOG"}, "unknown option: -x (a log file named so goes after --)"},
        {{"-"}, std::nullopt, {}, "unknown option: - (a log file named so goes after --)"},
        {{"-hv"}, std::nullopt, {}, "unknown option: -hv (a log file named so goes after --)"},
    };
    for (const ArgumentCase& c : cases) {
        const ProgramOptions options = ParseProgramOptions(c.arguments);
        // front() needs at least one argument, so a row with an empty list cannot be added here.
        // Rows that start alike, such as the two that begin with "--", show the same trace.
        SCOPED_TRACE(c.arguments.front());
        // An unset value equals only an unset one, so a missing option cannot pass for a days
        // option of 0.
        EXPECT_EQ(options.days, c.days);
        // Checked for the rows with an error too: after the unknown "-x" the parser goes on and
        // still collects "LINE1.LOG".
        EXPECT_EQ(options.logFiles, c.files);
        EXPECT_EQ(options.error, c.error);
    }
}

// Options and log files are mixed on purpose: the files must come out in their own order, with
// blanks and quotes inside an argument left as they are.
TEST(CommandLine, ProgramOptionsAreTakenOutFirst) {
    const ProgramOptions options =
        ParseProgramOptions({"--ini=/tmp/demo/MIBROX.INI", "/D=5", "--today=2024-02-29", "two words", "--export=csv",
                             "say \"hi\"", "--help", "--version"});
    EXPECT_EQ(options.error, "");
    EXPECT_EQ(options.iniPath, "/tmp/demo/MIBROX.INI");
    // 2024 is a leap year, so February 29 is accepted; BadOptionsAreNamed has the same day of 2023
    // refused.
    EXPECT_EQ(options.today, DayFromCivil(2024, 2, 29));
    EXPECT_EQ(options.exportFormat, "csv");
    EXPECT_TRUE(options.help);
    EXPECT_TRUE(options.version);
    EXPECT_EQ(options.days, 5u);
    EXPECT_EQ(options.logFiles, (Arguments{"two words", "say \"hi\""}));

    const ProgramOptions plain = ParseProgramOptions({});
    // today and days count as false here only while they are unset; a days value of 0 would count
    // as true and fail the check.
    EXPECT_FALSE(plain.help || plain.version || plain.today || plain.follow || plain.days);
    EXPECT_TRUE(plain.logFiles.empty());
    // The joined text is empty only if each of the three strings is empty.
    EXPECT_EQ(plain.iniPath + plain.exportFormat + plain.error, "");
}

// An option written without "=" takes the next argument as its value, whatever that looks like:
// after "--ini" the text "--today=2024-02-29" is a file name and today stays unset, and "--" is a
// file name and does not end the options.
TEST(CommandLine, ShortHelpAndVersionAndValuesAfterABlank) {
    struct Case {
        Arguments arguments;
        bool help, version;
        std::string ini;
        std::optional<DayNumber> today;
        std::string exportFormat;
        std::optional<std::uint32_t> days;
    };
    const Case cases[] = {
        {{"-h"}, true, false, "", std::nullopt, "", std::nullopt},
        {{"-v"}, false, true, "", std::nullopt, "", std::nullopt},
        {{"--ini", "/tmp/a b.ini", "/D=3"}, false, false, "/tmp/a b.ini", std::nullopt, "", 3},
        {{"--today", "2024-02-29", "--export", "tsv"},
         false,
         false,
         "",
         DayFromCivil(2024, 2, 29),
         "tsv",
         std::nullopt},
        {{"--ini", "--today=2024-02-29"}, false, false, "--today=2024-02-29", std::nullopt, "", std::nullopt},
        {{"--ini", "--"}, false, false, "--", std::nullopt, "", std::nullopt},
    };
    for (const Case& c : cases) {
        const ProgramOptions options = ParseProgramOptions(c.arguments);
        SCOPED_TRACE(c.arguments.front());
        EXPECT_EQ(options.error, "");
        EXPECT_EQ(options.help, c.help);
        EXPECT_EQ(options.version, c.version);
        EXPECT_EQ(options.iniPath, c.ini);
        EXPECT_EQ(options.today, c.today);
        EXPECT_EQ(options.exportFormat, c.exportFormat);
        EXPECT_EQ(options.days, c.days);
        // An argument used up as a value must not be counted a second time as a log file.
        EXPECT_TRUE(options.logFiles.empty());
    }
}

// Covers slashes, backslashes and dots at the start or inside of a name: "/X/D=5" stays a file
// because "/D=" counts only at the start of an argument.
TEST(CommandLine, LogFilesAreTheArgumentsThatAreNoOptions) {
    const ProgramOptions options = ParseProgramOptions(
        {"/d=7", "--follow", "IP.LOG", "C:\\ARGUS\\LINE2.LOG", "/X", "./x/y", "/X/D=5", "/tmp/missing.log"});
    EXPECT_EQ(options.error, "");
    EXPECT_TRUE(options.follow);
    EXPECT_EQ(options.logFiles,
              (Arguments{"IP.LOG", "C:\\ARGUS\\LINE2.LOG", "/X", "./x/y", "/X/D=5", "/tmp/missing.log"}));
    EXPECT_EQ(options.days, 7u);
}

// The parser does not check the table name: "weekly" is kept without an error, and a closing
// "--table" with no value gives an empty name, where "--ini" in that place is an error.
TEST(CommandLine, TheTableNamedIsKeptAsGiven) {
    const std::pair<Arguments, std::string> cases[] = {
        {{"--export=tsv"}, "sessions"},
        {{"--export=tsv", "--table=sessions"}, "sessions"},
        {{"--export=csv", "--table=daily"}, "daily"},
        {{"--export=csv", "--table", "files"}, "files"},
        {{"--table", "hourly", "--export", "tsv"}, "hourly"},
        {{"--export=tsv", "--table=weekly"}, "weekly"},  // the export tells the names it takes
        {{"--export=tsv", "--table"}, ""},
        {{"--table=daily"}, "daily"},  // mibrox-export writes TSV without --export
    };
    for (const auto& [arguments, expected] : cases) {
        const ProgramOptions options = ParseProgramOptions(arguments);
        EXPECT_EQ(options.error, "") << arguments.back();
        EXPECT_EQ(options.exportTable, expected) << arguments.back();
        // Works out from the list's shape whether the row names a table: the single argument
        // "--export=tsv" is the one row without "--table". A new row of two or more arguments
        // without "--table" would need another rule.
        EXPECT_EQ(options.tableGiven, arguments.size() > 1 || arguments[0] != "--export=tsv") << arguments.back();
        EXPECT_TRUE(options.logFiles.empty()) << arguments.back();
    }
}

// A value taken from the next argument is reported in the "=" form, so "--today", "tomorrow" is
// told as "--today=tomorrow"; with no value at all the option's name stands alone. For --ini an
// empty value and a missing one give the same message.
TEST(CommandLine, BadOptionsAreNamed) {
    const std::pair<Arguments, const char*> cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--ini="}, "--ini needs a file name: --ini=FILE"},
        {{"--today=2023-02-29"}, "--today needs a date from 1801 on as YYYY-MM-DD: --today=2023-02-29"},
        {{"--today=1800-12-31"}, "--today needs a date from 1801 on as YYYY-MM-DD: --today=1800-12-31"},
        {{"--today=24-2-29"}, "--today needs a date from 1801 on as YYYY-MM-DD: --today=24-2-29"},
        {{"--export=xml"}, "--export takes tsv or csv: --export=xml"},
        {{"--help=x", "--bogus"}, "unknown option: --help=x"},  // the first bad one is told
        {{"--ini"}, "--ini needs a file name: --ini=FILE"},
        {{"--today"}, "--today needs a date from 1801 on as YYYY-MM-DD: --today"},
        {{"--today", "tomorrow"}, "--today needs a date from 1801 on as YYYY-MM-DD: --today=tomorrow"},
        {{"--export", "xml"}, "--export takes tsv or csv: --export=xml"},
    };
    for (const auto& [arguments, expected] : cases)
        EXPECT_EQ(ParseProgramOptions(arguments).error, expected) << arguments.front();
}

}  // namespace
}  // namespace mibrox
