// The exit codes that --help tells: every code the programs end with, each once, the fatal stop
// with a code of its own.

#include "app/program_answers.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "common/operator.h"

using namespace mibrox;

namespace {

// The rows of the help's "Exit status:" section by code, a meaning's continued lines joined to it.
std::map<int, std::string> ToldExitCodes(const std::string& help) {
    std::map<int, std::string> codes;
    std::istringstream lines(help.substr(help.find("\nExit status:\n") + 1));
    std::string line;
    std::getline(lines, line);
    int last = -1;
    while (std::getline(lines, line)) {
        if (line.rfind("     ", 0) == 0 && last >= 0) {
            codes[last] += ' ' + line.substr(5);
            continue;
        }
        std::istringstream row(line);
        int code = -1;
        std::string meaning;
        if (!(row >> code) || !std::getline(row >> std::ws, meaning)) break;
        EXPECT_FALSE(codes.count(code)) << "code " << code << " told twice";
        codes[code] = meaning;
        last = code;
    }
    return codes;
}

}  // namespace

TEST(ProgramAnswers, HelpTellsEveryExitCodeOnceAndTheFatalStopApart) {
    const std::string help = HelpText();
    ASSERT_NE(help.find("\nExit status:\n"), std::string::npos) << help;
    const std::map<int, std::string> codes = ToldExitCodes(help);
    for (const int code : {0, 1, 2, kExitFatalStop}) EXPECT_TRUE(codes.count(code)) << "code " << code << '\n' << help;
    EXPECT_EQ(codes.size(), 4u) << help;
    for (const int ordinary : {0, 1, 2}) EXPECT_NE(kExitFatalStop, ordinary);
    EXPECT_NE(codes.at(kExitFatalStop).find("\"Halt\""), std::string::npos);
    EXPECT_NE(codes.at(1).find("no display"), std::string::npos);  // a continued line belongs to its row
}
