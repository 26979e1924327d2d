// SPDX-License-Identifier: GPL-3.0-or-later
// What each program answers from its command line alone: its own help, naming it and listing
// what it takes and every exit code once, the fatal stop with a code of its own; and the options
// one program takes and the other refuses.

#include "app/program_answers.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/export_tables.h"
#include "browse/statistics_tables.h"
#include "common/operator.h"

namespace mibrox {
namespace {

// An empty exitCode means the command line stops nothing and the program would go on to run; a
// value means it ends at once with that code.
struct Answer {
    std::optional<int> exitCode;
    std::string out;
    std::string err;
};

// Parsing happens while both streams are captured, so whatever it prints lands in the answer too.
// GoogleTest allows one capture of a stream at a time, so both are read back before returning and
// calls must follow one another, never overlap.
Answer AnswerTo(const std::vector<std::string>& arguments, ProgramKind program) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Answer answer;
    answer.exitCode = AnswerWithoutRunning(ParseProgramOptions(arguments), program);
    answer.out = ::testing::internal::GetCapturedStdout();
    answer.err = ::testing::internal::GetCapturedStderr();
    return answer;
}

// The rows of the help's "Exit status:" section by code, a meaning's continued lines joined to it.
std::map<int, std::string> ToldExitCodes(const std::string& help) {
    std::map<int, std::string> codes;
    // The + 1 steps over the line break before the heading, which the next getline then drops.
    // Without the section, npos + 1 wraps to 0 and the help would be read from its start, so a
    // caller checks for the heading first.
    std::istringstream lines(help.substr(help.find("\nExit status:\n") + 1));
    std::string line;
    std::getline(lines, line);
    // Stays -1 until a row is read, so an indented line before the first row is not taken for a
    // continuation.
    int last = -1;
    while (std::getline(lines, line)) {
        // Five leading spaces mark a continued line. It is tested before the number is read, so
        // wrapped text that happens to begin with a digit does not become a row.
        if (line.rfind("     ", 0) == 0 && last >= 0) {
            codes[last] += ' ' + line.substr(5);
            continue;
        }
        std::istringstream row(line);
        int code = -1;
        std::string meaning;
        // The first line that is not a number followed by text, such as a blank one, ends the
        // section.
        if (!(row >> code) || !std::getline(row >> std::ws, meaning)) break;
        // The map holds a code once however often it is told, so a repeat has to be caught here,
        // before the assignment overwrites the first meaning.
        EXPECT_FALSE(codes.count(code)) << "code " << code << " told twice";
        codes[code] = meaning;
        last = code;
    }
    return codes;
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ProgramAnswers, EachHelpNamesItsProgramAndWhatItTakes) {
    const Answer viewer = AnswerTo({"--help"}, ProgramKind::Viewer);
    const Answer exporter = AnswerTo({"-h"}, ProgramKind::Export);
    EXPECT_EQ(viewer.exitCode, 0);
    EXPECT_EQ(exporter.exitCode, 0);
    // rfind from position 0 matches only at the start of the text. The " [" matters: it keeps
    // "mibrox" from being confused with "mibrox-export".
    EXPECT_EQ(viewer.out.rfind("Usage: mibrox [", 0), 0u) << viewer.out;
    EXPECT_EQ(exporter.out.rfind("Usage: mibrox-export [", 0), 0u) << exporter.out;
    EXPECT_TRUE(Holds(viewer.out, "--follow"));
    EXPECT_FALSE(Holds(exporter.out, "--follow")) << exporter.out;
    // The bare "--" is looked for with its surrounding spaces, since every long option contains
    // the two dashes.
    for (const char* option : {"--ini=FILE", "--today=", "--export=tsv|csv", "--table=TABLE", "/D=DAYS", "  --  "}) {
        EXPECT_TRUE(Holds(viewer.out, option)) << option;
        EXPECT_TRUE(Holds(exporter.out, option)) << option;
    }
    EXPECT_EQ(AnswerTo({"-v"}, ProgramKind::Export).out.rfind("mibrox-export ", 0), 0u);
    EXPECT_EQ(AnswerTo({"-v"}, ProgramKind::Viewer).out.rfind("mibrox ", 0), 0u);
}

TEST(ProgramAnswers, OptionsOneProgramTakesAndTheOtherRefuses) {
    struct Case {
        std::vector<std::string> arguments;
        ProgramKind program;
        std::optional<int> exitCode;
        std::string err;  // the first line told
    };
    const Case cases[] = {
        {{"--table=daily"}, ProgramKind::Export, std::nullopt, ""},
        {{"--table=daily"}, ProgramKind::Viewer, 2, "mibrox: --table goes with --export=tsv|csv\n"},
        {{"--export=csv", "--table=daily"}, ProgramKind::Viewer, std::nullopt, ""},
        {{"--follow"}, ProgramKind::Viewer, std::nullopt, ""},
        {{"--follow"},
         ProgramKind::Export,
         2,
         "mibrox-export: --follow is the viewer's (mibrox): the export reads each log once\n"},
        {{"--bogus"}, ProgramKind::Export, 2, "mibrox-export: unknown option: --bogus\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front() + (c.program == ProgramKind::Viewer ? " (mibrox)" : " (mibrox-export)"));
        const Answer answer = AnswerTo(c.arguments, c.program);
        EXPECT_EQ(answer.exitCode, c.exitCode);
        EXPECT_EQ(answer.out, "");
        // With nothing told, find gives npos and npos + 1 is 0, so the cut is "" and equals the
        // empty expected text; otherwise the line keeps its line break.
        EXPECT_EQ(answer.err.substr(0, answer.err.find('\n') + 1), c.err);
        // Checked both ways: a refusal must show the usage, and an accepted command line must not.
        EXPECT_EQ(Holds(answer.err, UsageText(c.program)), c.exitCode.has_value()) << "the usage follows a complaint";
    }
}

TEST(ProgramAnswers, TheTablesAreTheStatisticsTablesTheSessionsAndTheFiles) {
    // The names come from the program's own list, so a table added there is tried here as well.
    for (const StatisticsTableKind& table : kStatisticsTables) {
        SCOPED_TRACE(std::string(table.exportName));
        EXPECT_EQ(AnswerTo({"--table=" + std::string(table.exportName)}, ProgramKind::Export).exitCode, std::nullopt);
    }
    EXPECT_EQ(AnswerTo({"--table=sessions"}, ProgramKind::Export).exitCode, std::nullopt);
    EXPECT_EQ(AnswerTo({"--table=" + std::string(kFilesTableName)}, ProgramKind::Export).exitCode, std::nullopt);
    // Each pair is the argument given and the way the complaint repeats it: an unknown name, no
    // name, and a known name in the wrong case.
    for (const auto& [argument, shown] : {std::pair<std::string, std::string>{"--table=weekly", "--table=weekly"},
                                          {"--table", "--table"},
                                          {"--table=Daily", "--table=Daily"}}) {
        SCOPED_TRACE(argument);
        // --export=tsv is given so that exit code 2 can only come from the table's name, not from
        // a missing --export.
        const Answer answer = AnswerTo({"--export=tsv", argument}, ProgramKind::Viewer);
        EXPECT_EQ(answer.exitCode, 2);
        const std::string told = answer.err.substr(0, answer.err.find('\n'));
        EXPECT_EQ(told.rfind("mibrox: --table takes sessions, ", 0), 0u) << told;
        // The files table closes the list of names, so for --table=weekly the line ends in " or ",
        // that table's name and ": --table=weekly".
        std::string last = " or ";
        last.append(kFilesTableName).append(": ").append(shown);
        EXPECT_TRUE(told.ends_with(last)) << told;
        for (const StatisticsTableKind& table : kStatisticsTables)
            EXPECT_NE(told.find(std::string(" ").append(table.exportName)), std::string::npos) << told;
    }
}

TEST(ProgramAnswers, HelpTellsEveryExitCodeOnceAndTheFatalStopApart) {
    for (const ProgramKind program : {ProgramKind::Viewer, ProgramKind::Export}) {
        const std::string help = HelpText(program);
        // Stops the test here, as the rows cannot be told from the rest of the help without the
        // heading.
        ASSERT_NE(help.find("\nExit status:\n"), std::string::npos) << help;
        const std::map<int, std::string> codes = ToldExitCodes(help);
        for (const int code : {0, 1, 2, kExitFatalStop})
            EXPECT_TRUE(codes.count(code)) << "code " << code << '\n' << help;
        // Together with the four codes found above, a size of 4 means no other code is told.
        EXPECT_EQ(codes.size(), 4u) << help;
        for (const int ordinary : {0, 1, 2}) EXPECT_NE(kExitFatalStop, ordinary);
        EXPECT_NE(codes.at(kExitFatalStop).find("\"Halt\""), std::string::npos);
        EXPECT_NE(codes.at(1).find("no display"), std::string::npos);  // a continued line belongs to its row
    }
}

}  // namespace
}  // namespace mibrox
