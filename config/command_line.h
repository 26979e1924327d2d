#pragma once
// The command line: the program's own "--" options, and the DOS-style arguments after them
// with their splitting rule and the "/D" days option.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"

namespace mibrox {

// What the headless export writes (--table): the sessions, or a table of their statistics.
enum class ExportTable { Sessions, Daily, Hourly, Nodes, Lines };

// The command line as the program takes it. The program's own options ("--" options, -h and
// -v) are taken out first; --ini, --today, --export and --table take their value after "=" or as the
// next argument. An argument that begins with "-", or with "/" ("/D=7") unless a folder of
// that name exists before its last "/" (an absolute path), is a DOS-style argument; every other
// argument names a log file to show instead of the configured lines. The DOS-style arguments
// are joined back into one text for the DOS-style splitter.
struct ProgramOptions {
    bool help = false;                                // --help or -h
    bool version = false;                             // --version or -v
    std::string iniPath;                              // --ini=FILE
    std::optional<DayNumber> today;                   // --today=YYYY-MM-DD
    std::string exportFormat;                         // --export=tsv|csv
    ExportTable exportTable = ExportTable::Sessions;  // --table=sessions|daily|hourly|nodes|lines
    bool follow = false;                              // --follow
    std::vector<std::string> logFiles;                // FILE...: the logs to show, in the order given
    std::string dosCommandLine;                       // the DOS-style arguments, for SplitCommandLine
    std::string error;                                // the first bad "--" option, told to the user; else empty
};

// `arguments` are argv[1..].
ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments);

// One text from separate arguments: joined with blanks; an argument that is empty or holds a
// character up to the blank or a double quote is put in double quotes (its quotes doubled).
std::string JoinArguments(const std::vector<std::string>& arguments);

// Splits the text after the program name into arguments: runs of characters up to the blank
// and commas separate them; a '/' after other characters of an argument starts a new one;
// double quotes enclose text that belongs to the argument whatever it holds, and two double
// quotes inside quotes stand for one.
std::vector<std::string> SplitCommandLine(std::string_view text);

// The value of the first argument that begins with "/D" (either case), read from its fourth
// character on by the leading-number rule, modulo 2^32: "/D=30" is 30, "/D365" is 65, "/D" 0.
// nullopt when no argument begins so.
std::optional<std::uint32_t> DaysOption(const std::vector<std::string>& arguments);

// The text printed for --help.
std::string UsageText();

}  // namespace mibrox
