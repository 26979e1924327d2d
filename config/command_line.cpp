/*
 * Sorts the program's arguments into its own options, log file names and DOS-style arguments, and
 * turns a DOS-style text back into separate arguments. ParseProgramOptions makes one pass from
 * left to right: TakeOwnOption checks and stores each option, IsDosArgument divides what is left,
 * and JoinArguments packs the DOS-style ones into one text. SplitCommandLine reads that form, so
 * the quoting of one and the unquoting of the other must change together. A bad option leaves a
 * message in the result and parsing goes on.
 */
#include "config/command_line.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "config/leading_number.h"
#include "config/settings_path.h"
#include "core/pictures.h"

namespace mibrox {
namespace {

// The cast matters where char is signed: a windows-1251 letter, a byte above 127, would otherwise
// be negative and count as a separator.
bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= ' ' || c == ','; }

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The options that take a value, as "--name=VALUE" or as "--name VALUE".
constexpr std::string_view kValueOptions[] = {"--ini", "--today", "--export", "--table"};

struct TableName {
    std::string_view name;
    ExportTable table;
};
// A new table needs its row here and its name in the --table complaint and in UsageText, which
// both spell the list out.
constexpr TableName kTableNames[] = {{"sessions", ExportTable::Sessions},
                                     {"daily", ExportTable::Daily},
                                     {"hourly", ExportTable::Hourly},
                                     {"nodes", ExportTable::Nodes},
                                     {"lines", ExportTable::Lines}};

std::optional<ExportTable> TableNamed(std::string_view name) {
    for (const TableName& entry : kTableNames)
        if (entry.name == name) return entry.table;
    return std::nullopt;
}

// Decides only whether an option without "=" takes the next argument. An option missing from
// kValueOptions would leave its VALUE to be sorted as a log file or a DOS-style argument.
bool TakesValue(std::string_view name) {
    for (const std::string_view option : kValueOptions)
        if (name == option) return true;
    return false;
}

// Takes one option with its value (nullopt when it has none) into `options`; the complaint
// about it, or empty when it is sound.
std::string TakeOwnOption(std::string_view name, std::optional<std::string_view> value, ProgramOptions& options) {
    const std::string shown = std::string(name) + (value ? "=" + std::string(*value) : "");
    // The switches match only without a value, so "--follow=1" falls through to the unknown option
    // complaint.
    if ((name == "--help" || name == "-h") && !value) {
        options.help = true;
    } else if ((name == "--version" || name == "-v") && !value) {
        options.version = true;
    } else if (name == "--follow" && !value) {
        options.follow = true;
    } else if (name == "--ini") {
        // A missing value and an empty one ("--ini=") both end up empty here and get the same
        // complaint.
        options.iniPath = value.value_or("");
        if (options.iniPath.empty()) return "--ini needs a file name: --ini=FILE";
    } else if (name == "--today") {
        // 0 stands for "no date", whether the value is missing or ReadIsoDate gave 0, so
        // options.today is set only to a nonzero day.
        const DayNumber today = value ? ReadIsoDate(*value) : 0;
        if (today == 0) return "--today needs a date from 1801 on as YYYY-MM-DD: " + shown;
        options.today = today;
    } else if (name == "--export") {
        options.exportFormat = value.value_or("");
        if (options.exportFormat != "tsv" && options.exportFormat != "csv")
            return "--export takes tsv or csv: " + shown;
    } else if (name == "--table") {
        const std::optional<ExportTable> table = TableNamed(value.value_or(""));
        if (!table) return "--table takes sessions, daily, hourly, nodes or lines: " + shown;
        options.exportTable = *table;
    } else {
        return "unknown option: " + shown;
    }
    return {};
}

bool IsOwnOption(std::string_view argument) {
    return StartsWith(argument, "--") || argument == "-h" || argument == "-v";
}

// "/D=7", "/X/D=5", "-x" and the like. An absolute path begins with "/" too: it is told by a
// folder that exists before its last "/" ("/var/log/argus/LINE1.LOG", even when the log is
// missing).
bool IsDosArgument(std::string_view argument) {
    if (StartsWith(argument, "-")) return true;
    if (!StartsWith(argument, "/")) return false;
    const std::size_t last = argument.rfind('/');
    // "/D=7" has no second "/", so it is settled without a look at the disk; a file directly under
    // the root counts as DOS-style too.
    if (last == 0) return true;
    std::error_code error;
    // With the error_code a failed lookup counts as "no folder" instead of throwing, which makes
    // the argument DOS-style.
    return !std::filesystem::is_directory(std::filesystem::path(std::string(argument.substr(0, last))), error);
}

}  // namespace

ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
    ProgramOptions options;
    std::vector<std::string> rest;
    bool tableGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!IsOwnOption(argument)) {
            if (IsDosArgument(argument)) rest.push_back(arguments[i]);
            else options.logFiles.push_back(arguments[i]);
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        std::optional<std::string_view> value;
        // The next argument is taken whatever it looks like: "--ini --follow" names the file
        // "--follow". Advancing i keeps it from being sorted a second time.
        if (equals != std::string_view::npos) value = argument.substr(equals + 1);
        else if (TakesValue(name) && i + 1 < arguments.size()) value = arguments[++i];
        std::string complaint = TakeOwnOption(name, value, options);
        // Only the first complaint is kept, but later options are still stored, so the other
        // fields can be filled beside an error.
        if (options.error.empty()) options.error = std::move(complaint);
        if (name == "--table") tableGiven = true;
    }
    // Checked after the loop because --export may come after --table.
    if (tableGiven && options.exportFormat.empty() && options.error.empty())
        options.error = "--table goes with --export=tsv|csv";
    options.dosCommandLine = JoinArguments(rest);
    return options;
}

std::string JoinArguments(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) {
        // An empty argument is written as a pair of quotes, so the text is empty only before the
        // first argument and no separating blank is lost.
        if (!text.empty()) text += ' ';
        bool quote = argument.empty();
        // Commas and inner slashes do not call for quotes, so "/X,/D=5" is joined as it stands and
        // SplitCommandLine later makes two arguments of it.
        for (const char c : argument)
            if (static_cast<unsigned char>(c) <= ' ' || c == '"') quote = true;
        if (!quote) {
            text += argument;
            continue;
        }
        text += '"';
        for (const char c : argument) {
            if (c == '"') text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}

std::vector<std::string> SplitCommandLine(std::string_view text) {
    std::vector<std::string> arguments;
    std::string current;
    // Tells an empty argument from none: a pair of quotes with nothing inside yields an empty
    // string, while a run of blanks and commas yields nothing.
    bool started = false;
    auto finish = [&] {
        if (started) arguments.push_back(current);
        current.clear();
        started = false;
    };
    // Text between the characters that matter is taken over a run at a time.
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            started = true;
            // For "a""b" the first run adds a, the doubled quote adds one quote and skips two
            // characters, the next run adds b, and the single quote ends the loop: a"b. Without a
            // closing quote the rest of the text is taken; i then ends past the size, which the
            // outer test allows for.
            for (++i; i < text.size();) {
                const std::size_t quote = std::min(text.find('"', i), text.size());
                current.append(text.substr(i, quote - i));
                i = quote;
                if (i + 1 >= text.size() || text[i + 1] != '"') break;
                current += '"';
                i += 2;
            }
            ++i;  // past the closing quote
            continue;
        }
        if (IsSeparator(c)) {
            finish();
            ++i;
            continue;
        }
        // "/X/D=5" becomes "/X" and "/D=5". Quoted text does not pass here, so /P="a/b" stays one
        // argument, /P=a/b.
        if (c == '/' && started) finish();
        std::size_t end = i + 1;
        while (end < text.size() && !IsSeparator(text[end]) && text[end] != '"' && text[end] != '/') ++end;
        current.append(text.substr(i, end - i));
        started = true;
        i = end;
    }
    finish();
    return arguments;
}

// Looks only at the start of each argument, so the list must be split already: "/X/D=5" in one
// piece is not found. The size test keeps substr(3) from throwing on a bare "/D". Callers must
// tell nullopt from 0, since 0 asks for the whole log.
std::optional<std::uint32_t> DaysOption(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument.size() >= 2 && argument[0] == '/' && (argument[1] == 'D' || argument[1] == 'd'))
            return static_cast<std::uint32_t>(argument.size() > 3 ? LeadingNumber(std::string_view(argument).substr(3))
                                                                  : 0);
    }
    return std::nullopt;
}

// The default settings place comes from DefaultSettingsPlaceText, so only the rest of the help is
// kept here by hand.
std::string UsageText() {
    return std::string(
               "Usage: mibrox [--ini=FILE] [--today=YYYY-MM-DD] [--export=tsv|csv [--table=TABLE]] [--follow]\n"
               "              [/D=DAYS] [FILE...]\n"
               "Shows the sessions recorded in the logs of the Argus mailer's lines.\n"
               "\n"
               "  FILE...              show these logs, each as a line named after its file name,\n"
               "                       instead of the configured lines (no setup runs)\n"
               "  /D=DAYS              days of log to show, 0 for the whole log (instead of the\n"
               "                       stored number of days)\n"
               "  --follow             follow the logs: add the sessions the mailer appends\n"
               "                       (as the menu item \"Следить за логами\", for this run)\n"
               "  --ini=FILE           the settings file (default ") +
           std::string(DefaultSettingsPlaceText()) +
           ")\n"
           "  --today=YYYY-MM-DD   take that date as today, for archived logs\n"
           "  --export=tsv|csv     write the session list to standard output, without windows\n"
           "  --table=TABLE        what --export writes: sessions (the default), or the sessions'\n"
           "                       figures per day (daily), hour (hourly), node (nodes) or line (lines)\n"
           "  -h, --help           show this text\n"
           "  -v, --version        show the program's version\n"
           "\n"
           "--ini, --today, --export and --table also take their value as the next argument.\n";
}

}  // namespace mibrox
