// The command line: the DOS-style splitter and the "/D" rule on arbitrary text, the joining of
// separate arguments, the program's own "--" options and the log files. Nothing crashes;
// joined arguments split back as the splitter would split each of them alone; "/D=n" gives n.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/command_line.h"
#include "config/leading_number.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace mibrox;

// The arguments as separate strings: the input cut at NUL bytes.
std::vector<std::string> CutAtNul(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t nul = text.find('\0', from);
        parts.emplace_back(text.substr(from, nul - from));
        if (nul == std::string_view::npos) return parts;
        from = nul + 1;
    }
}

bool NeedsQuotes(const std::string& argument) {
    if (argument.empty()) return true;
    for (const char c : argument)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"') return true;
    return false;
}

void CheckSplit(std::string_view text) {
    const std::vector<std::string> arguments = SplitCommandLine(text);
    const auto days = DaysOption(arguments);
    bool hasDaysArgument = false;
    for (const std::string& a : arguments)
        if (a.size() >= 2 && a[0] == '/' && (a[1] == 'D' || a[1] == 'd')) hasDaysArgument = true;
    FUZZ_CHECK(days.has_value() == hasDaysArgument);
}

void CheckJoin(const std::vector<std::string>& arguments) {
    // A quoted argument comes back whole; an unquoted one is split as the text it is.
    std::vector<std::string> expected;
    for (const std::string& a : arguments) {
        if (NeedsQuotes(a)) {
            expected.push_back(a);
        } else {
            for (std::string& part : SplitCommandLine(a)) expected.push_back(std::move(part));
        }
    }
    FUZZ_CHECK(SplitCommandLine(JoinArguments(arguments)) == expected);

    const ProgramOptions options = ParseProgramOptions(arguments);
    // The program's own options leave the DOS-style text, and so does the next argument after
    // an option that takes its value there. The other arguments are log files, in their order,
    // or DOS-style arguments, which begin with "-" or "/".
    std::vector<std::string> rest;
    std::size_t files = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--ini" || a == "--today" || a == "--export" || a == "--table") {
            ++i;
        } else if (a.rfind("--", 0) != 0 && a != "-h" && a != "-v") {
            if (files < options.logFiles.size() && options.logFiles[files] == a && a[0] != '-') {
                ++files;
            } else {
                FUZZ_CHECK(!a.empty() && (a[0] == '-' || a[0] == '/'));
                rest.push_back(a);
            }
        }
    }
    FUZZ_CHECK(files == options.logFiles.size());
    FUZZ_CHECK(options.dosCommandLine == JoinArguments(rest));
}

void CheckDaysValue(std::string_view text) {
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < text.size() && i < 4; ++i) n = n << 8 | static_cast<unsigned char>(text[i]);
    FUZZ_CHECK(DaysOption(SplitCommandLine("x /D=" + std::to_string(n) + " y")) == n);
    FUZZ_CHECK(DaysOption(SplitCommandLine("x/d:" + std::to_string(n))) == n);
    FUZZ_CHECK(static_cast<std::uint32_t>(LeadingNumber("  -" + std::to_string(n) + "x")) ==
               static_cast<std::uint32_t>(0u - n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckSplit(text);
    CheckJoin(CutAtNul(text));
    CheckDaysValue(text);
    LeadingNumber(text);
    return 0;
}
