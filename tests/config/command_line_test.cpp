/*
 * Checks how program arguments are sorted into the program's own options, DOS-style switches and
 * log file names. ParseProgramOptions takes out its own options and names the first bad one in
 * error; the switches are joined into dosCommandLine, which SplitCommandLine takes apart again and
 * DaysOption searches for /D. The tests therefore compare that line after splitting, so its exact
 * quoting may change as long as it splits the same.
 */
#include "config/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mibrox {
namespace {

using Arguments = std::vector<std::string>;

struct SplitCase {
    std::string text;
    Arguments expected;
};

// Outside quotes, commas, blanks, tabs and bytes such as \x01 and NUL separate arguments and a "/"
// starts a new one, so "/X/D=5" gives two. Inside quotes they are plain text, a doubled quote
// gives one quote, and a missing closing quote lets the argument run to the end. The case with a
// NUL passes its length, 10, because a plain literal would stop there.
TEST(CommandLine, SplitsLikeTheDosCommandLine) {
    const SplitCase cases[] = {
        {"/D=30", {"/D=30"}},
        {"/X/D=5", {"/X", "/D=5"}},
        {"//", {"/", "/"}},
        {"a,b  c,,d", {"a", "b", "c", "d"}},
        {std::string("\t/d=7\x01/e\0x", 10), {"/d=7", "/e", "x"}},
        {"\"a b\",c", {"a b", "c"}},
        {"\"/X/D=5\"", {"/X/D=5"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"x\"y, z\"w", {"xy, zw"}},
        {"\"x\"/D=1", {"x", "/D=1"}},
        {"\"\" next", {"", "next"}},
        {"\"unterminated /D", {"unterminated /D"}},
        {"\xcb\xe8\xed\xe8\xff /D=2", {"\xcb\xe8\xed\xe8\xff", "/D=2"}},
        {"   ", {}},
        {"", {}},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(SplitCommandLine(c.text), c.expected) << c.text;
}

struct DaysCase {
    const char* text;
    // Empty when there is no /D at all; a /D without a number gives 0.
    std::optional<std::uint32_t> expected;
};

// The number starts at the fourth character whatever the third is: "/D365" reads "65" and gives
// 65, "/D30" reads "0". It ends at the first character that is no digit, and a minus sign wraps
// around in 32 bits, so -5 becomes 4294967296 - 5 = 4294967291.
TEST(CommandLine, DaysFromTheFourthCharacterOfTheFirstSlashD) {
    // clang-format off
    const DaysCase cases[] = {
        {"/D=30", 30},       {"/D:30", 30},   {"/d=7", 7},     {"/D30", 0},
        {"/D365", 65},       {"/Debug", 0},   {"/D=12abc", 12}, {"/D=-5", 4294967291U},
        {"/D", 0},           {"/X/D=5", 5},   {"x /D=1 /D=2", 1}, {"\"/D=9\"", 9},
        {"/E=5", std::nullopt}, {"D=5", std::nullopt}, {"", std::nullopt},
    };
    // clang-format on
    for (const DaysCase& c : cases) EXPECT_EQ(DaysOption(SplitCommandLine(c.text)), c.expected) << c.text;
}

TEST(CommandLine, ProgramOptionsAreTakenOutFirst) {
    const ProgramOptions options =
        ParseProgramOptions({"--ini=/tmp/demo/MIBROX.INI", "/D=5", "--today=2024-02-29", "two words", "--export=csv",
                             "say \"hi\"", "--help", "--version"});
    EXPECT_EQ(options.error, "");
    EXPECT_EQ(options.iniPath, "/tmp/demo/MIBROX.INI");
    EXPECT_EQ(options.today, DayFromCivil(2024, 2, 29));
    EXPECT_EQ(options.exportFormat, "csv");
    EXPECT_TRUE(options.help);
    EXPECT_TRUE(options.version);
    EXPECT_EQ(SplitCommandLine(options.dosCommandLine), (Arguments{"/D=5"}));
    // An argument that arrives with a blank or quotes inside is one file name and is not split
    // again.
    EXPECT_EQ(options.logFiles, (Arguments{"two words", "say \"hi\""}));

    const ProgramOptions plain = ParseProgramOptions({});
    EXPECT_FALSE(plain.help || plain.version || plain.today || plain.follow);
    EXPECT_TRUE(plain.logFiles.empty());
    EXPECT_EQ(plain.iniPath + plain.exportFormat + plain.dosCommandLine + plain.error, "");
}

// An option without "=" takes the next argument as its value, even one that looks like an option:
// "--ini" followed by "--today=2024-02-29" sets the file name and leaves today empty. Short
// options cannot be combined, so "-hv" is passed on to the DOS command line.
TEST(CommandLine, ShortHelpAndVersionAndValuesAfterABlank) {
    struct Case {
        Arguments arguments;
        bool help, version;
        std::string ini;
        std::optional<DayNumber> today;
        std::string exportFormat;
        Arguments rest;
    };
    const Case cases[] = {
        {{"-h"}, true, false, "", std::nullopt, "", {}},
        {{"-v"}, false, true, "", std::nullopt, "", {}},
        {{"--ini", "/tmp/a b.ini", "/D=3"}, false, false, "/tmp/a b.ini", std::nullopt, "", {"/D=3"}},
        {{"--today", "2024-02-29", "--export", "tsv"}, false, false, "", DayFromCivil(2024, 2, 29), "tsv", {}},
        {{"--ini", "--today=2024-02-29"}, false, false, "--today=2024-02-29", std::nullopt, "", {}},
        {{"-hv", "-x", "-"}, false, false, "", std::nullopt, "", {"-hv", "-x", "-"}},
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
        EXPECT_EQ(SplitCommandLine(options.dosCommandLine), c.rest);
    }
}

// A leading slash alone does not decide: "/X" is a switch while "/tmp/missing.log" is a file.
// "/X/D=5" counts as switches and splits in two; since "/d=7" stands before it, the days are 7.
TEST(CommandLine, LogFilesAreTheArgumentsThatAreNoOptions) {
    const ProgramOptions options = ParseProgramOptions(
        {"/d=7", "--follow", "IP.LOG", "C:\\ARGUS\\LINE2.LOG", "/X", "./x/y", "/X/D=5", "/tmp/missing.log"});
    EXPECT_EQ(options.error, "");
    EXPECT_TRUE(options.follow);
    EXPECT_EQ(options.logFiles, (Arguments{"IP.LOG", "C:\\ARGUS\\LINE2.LOG", "./x/y", "/tmp/missing.log"}));
    EXPECT_EQ(SplitCommandLine(options.dosCommandLine), (Arguments{"/d=7", "/X", "/X", "/D=5"}));
    EXPECT_EQ(DaysOption(SplitCommandLine(options.dosCommandLine)), 7u);
}

// Joining must quote what splitting would break up or lose: the empty argument, the blank, the tab
// and the quote.
TEST(CommandLine, JoinedArgumentsSplitBack) {
    const Arguments arguments{"plain", "", "a b", "q\"q", "tab\there", "/D=3"};
    EXPECT_EQ(SplitCommandLine(JoinArguments(arguments)), arguments);
    EXPECT_EQ(JoinArguments({"/X/D=5"}), "/X/D=5");  // unquoted, so it splits as typed
}

TEST(CommandLine, TheExportWritesTheTableNamed) {
    const std::pair<Arguments, ExportTable> cases[] = {
        {{"--export=tsv"}, ExportTable::Sessions},
        {{"--export=tsv", "--table=sessions"}, ExportTable::Sessions},
        {{"--export=csv", "--table=daily"}, ExportTable::Daily},
        {{"--table", "hourly", "--export", "tsv"}, ExportTable::Hourly},
        {{"--export=tsv", "--table=nodes"}, ExportTable::Nodes},
        {{"--export=tsv", "--table=lines"}, ExportTable::Lines},
    };
    for (const auto& [arguments, expected] : cases) {
        const ProgramOptions options = ParseProgramOptions(arguments);
        EXPECT_EQ(options.error, "") << arguments.back();
        EXPECT_EQ(options.exportTable, expected) << arguments.back();
        // A value given after a blank, such as "hourly", must be used up by its option and not
        // turn into a log file.
        EXPECT_TRUE(options.logFiles.empty()) << arguments.back();
    }
}

// A value given as a separate argument is shown joined with "=", as in "--today=tomorrow".
// 2023-02-29 fails because 2023 is no leap year, and 1800-12-31 is the last day before the range.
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
        {{"--export=tsv", "--table=weekly"}, "--table takes sessions, daily, hourly, nodes or lines: --table=weekly"},
        {{"--export=tsv", "--table"}, "--table takes sessions, daily, hourly, nodes or lines: --table"},
        {{"--table=daily"}, "--table goes with --export=tsv|csv"},
    };
    for (const auto& [arguments, expected] : cases)
        EXPECT_EQ(ParseProgramOptions(arguments).error, expected) << arguments.front();
}

}  // namespace
}  // namespace mibrox
