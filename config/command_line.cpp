// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/command_line.h"

#include <utility>

#include "config/leading_number.h"
#include "config/settings_path.h"
#include "core/pictures.h"

namespace mibrox {
namespace {

// substr cuts the prefix length down to what the text has, so a text shorter than the prefix, or
// an empty one, compares unequal instead of throwing.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The options that take a value, as "--name=VALUE" or as "--name VALUE".
constexpr std::string_view kValueOptions[] = {"--ini", "--today", "--export", "--table"};

// Matches the whole name, and decides only whether the next argument may be taken as the value. A
// value after "=" is split off without asking here.
bool TakesValue(std::string_view name) {
    for (const std::string_view option : kValueOptions)
        if (name == option) return true;
    return false;
}

// Takes one option with its value (nullopt when it has none) into `options`; the complaint
// about it, or empty when it is sound.
std::string TakeOwnOption(std::string_view name, std::optional<std::string_view> value, ProgramOptions& options) {
    // Rebuilt from its parts, so a complaint reads "--today=x" whether the value came after "=" or
    // as the next argument.
    std::string shown(name);
    if (value) shown.append("=").append(*value);
    // A switch given a value fails this test and falls through to the last branch: "--help=1" is
    // reported as an unknown option.
    if ((name == "--help" || name == "-h") && !value) {
        options.help = true;
    } else if ((name == "--version" || name == "-v") && !value) {
        options.version = true;
    } else if (name == "--follow" && !value) {
        options.follow = true;
    } else if (name == "--ini") {
        // A missing value and an empty one end up the same here, and both are refused.
        options.iniPath = value.value_or("");
        if (options.iniPath.empty()) return "--ini needs a file name: --ini=FILE";
    } else if (name == "--today") {
        // Day 0 stands for no usable date, whether the value is missing or was not accepted.
        // options.today is set only after the check, so a refused date leaves it as it was.
        const DayNumber today = value ? ReadIsoDate(*value) : 0;
        if (today == 0) return "--today needs a date from 1801 on as YYYY-MM-DD: " + shown;
        options.today = today;
    } else if (name == "--export") {
        // Stored before it is checked, so a refused format stays in the options beside the
        // complaint. The comparison is case-sensitive: "CSV" is refused.
        options.exportFormat = value.value_or("");
        if (options.exportFormat != "tsv" && options.exportFormat != "csv")
            return "--export takes tsv or csv: " + shown;
    } else if (name == "--table") {
        // The table's name is not checked here. tableGiven lets a caller tell an empty or missing
        // value from an option that was not given.
        options.exportTable = value.value_or("");
        options.tableGiven = true;
    } else {
        return "unknown option: " + shown;
    }
    return {};
}

// Any argument with two dashes counts, known or not, so that TakeOwnOption can complain about it.
// The short forms must match exactly.
bool IsOwnOption(std::string_view argument) {
    return StartsWith(argument, "--") || argument == "-h" || argument == "-v";
}

}  // namespace

// One pass from left to right. A complaint does not stop it: later arguments are still taken, so
// the result can hold both an error and usable options.
ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
    ProgramOptions options;
    bool optionsEnded = false;
    // Keeps the first complaint only. It is also called with the empty string of a sound option,
    // which changes nothing.
    auto complain = [&options](std::string complaint) {
        if (options.error.empty()) options.error = std::move(complaint);
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded) {
            options.logFiles.push_back(arguments[i]);
        } else if (argument == "--") {
            // Tested ahead of IsOwnOption, which would also match it. A second "--" is then a log
            // file's name.
            optionsEnded = true;
        } else if (const std::optional<std::uint32_t> days = DaysOption(argument)) {
            // The first one wins: "/D=5 /D=9" gives 5. For the options with a value, a later one
            // replaces the earlier.
            if (!options.days) options.days = days;
        } else if (IsOwnOption(argument)) {
            // Split at the first "=", so "--ini=a=b" gives the name "--ini" and the value "a=b".
            const std::size_t equals = argument.find('=');
            const std::string_view name = argument.substr(0, equals);
            std::optional<std::string_view> value;
            // "--ini=" has an empty value and leaves the next argument alone. "--ini" takes the
            // next one whatever it looks like, even "--follow", and the ++i keeps the loop from
            // reading it again. As the last argument it has no value.
            if (equals != std::string_view::npos) value = argument.substr(equals + 1);
            else if (TakesValue(name) && i + 1 < arguments.size()) value = arguments[++i];
            complain(TakeOwnOption(name, value, options));
        } else if (StartsWith(argument, "-")) {
            // A lone "-" ends up here too.
            complain("unknown option: " + std::string(argument) + " (a log file named so goes after --)");
        } else {
            options.logFiles.push_back(arguments[i]);
        }
    }
    return options;
}

std::optional<std::uint32_t> DaysOption(std::string_view argument) {
    // The length is tested first, which makes the three indexes valid. A path such as "/data/log"
    // fails on its third character and so stays a log file.
    if (argument.size() < 3 || argument[0] != '/' || (argument[1] != 'D' && argument[1] != 'd') ||
        (argument[2] != '=' && argument[2] != ':'))
        return std::nullopt;
    // For "/D=14" the number is read from "14"; for a bare "/D=" the rest is an empty view.
    return static_cast<std::uint32_t>(LeadingNumber(argument.substr(3)));
}

std::string_view ProgramName(ProgramKind program) {
    return program == ProgramKind::Viewer ? "mibrox" : "mibrox-export";
}

std::string UsageText(ProgramKind program) {
    const bool viewer = program == ProgramKind::Viewer;
    // Each line of the option list, with the programs that take the option.
    struct UsageLine {
        // An owned string, because the --ini line is put together at run time.
        std::string text;
        // These flags shape the help text only; the parser does not look at the program. An option
        // worded differently for the two programs has two entries, each with one flag set.
        bool inViewer, inExport;
    };
    const UsageLine lines[] = {
        {"  FILE...              show these logs, each as a line named after its file name,\n"
         "                       instead of the configured lines (no setup runs)\n",
         true, false},
        {"  FILE...              export these logs, each as a line named after its file name,\n"
         "                       instead of the configured lines\n",
         false, true},
        {"  /D=DAYS              days of log to show, 0 for the whole log (instead of the\n"
         "                       stored number of days); /D:DAYS too\n",
         true, true},
        {"  --follow             follow the logs: add the sessions the mailer appends\n"
         "                       (as the menu item \"Следить за логами\", for this run)\n",
         true, false},
        {"  --ini=FILE           the settings file (default " + std::string(DefaultSettingsPlaceText()) + ")\n", true,
         true},
        {"  --today=YYYY-MM-DD   take that date as today, for archived logs\n", true, true},
        {"  --export=tsv|csv     write the session list to standard output, without windows\n", true, false},
        {"  --export=tsv|csv     the format of the rows: tab-separated (the default) or CSV\n", false, true},
        {"  --table=TABLE        what --export writes: sessions (the default), the sessions'\n"
         "                       figures per day (daily), hour (hourly), node (nodes) or line\n"
         "                       (lines), or every file they received and sent (files)\n",
         true, false},
        {"  --table=TABLE        what is written: sessions (the default), the sessions' figures\n"
         "                       per day (daily), hour (hourly), node (nodes) or line (lines),\n"
         "                       or every file they received and sent (files)\n",
         false, true},
        {"  --                   every argument after it is a log file\n", true, true},
        {"  -h, --help           show this text\n", true, true},
        {"  -v, --version        show the program's version\n", true, true},
    };
    std::string text = viewer ? "Usage: mibrox [--ini=FILE] [--today=YYYY-MM-DD] [--export=tsv|csv [--table=TABLE]]\n"
                                "              [--follow] [/D=DAYS] [--] [FILE...]\n"
                                "Shows the sessions recorded in the logs of the Argus mailer's lines.\n"
                              : "Usage: mibrox-export [--ini=FILE] [--today=YYYY-MM-DD] [--export=tsv|csv]\n"
                                "                     [--table=TABLE] [/D=DAYS] [--] [FILE...]\n"
                                "Writes the sessions recorded in the logs of the Argus mailer's lines to\n"
                                "standard output, without windows.\n";
    text += "\n";
    for (const UsageLine& line : lines)
        if (viewer ? line.inViewer : line.inExport) text += line.text;
    // Names the same options as kValueOptions, by hand, so the two must be changed together.
    text += "\n--ini, --today, --export and --table also take their value as the next argument.\n";
    return text;
}

}  // namespace mibrox
