// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: the program's own options, the days option and the log files over
// arbitrary arguments. Nothing crashes; every argument is an option, an option's value, the
// days option or a log file, the log files in their order; "/D=n" gives n.

#include <cstddef>
#include <cstdint>
#include <optional>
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

// Walks the arguments as the options take them: the log files and the first days option must be
// those ParseProgramOptions found.
void CheckArguments(const std::vector<std::string>& arguments) {
    const ProgramOptions options = ParseProgramOptions(arguments);
    std::vector<std::string> files;
    std::optional<std::uint32_t> days;
    bool ended = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (ended) {
            files.push_back(a);
        } else if (a == "--") {
            ended = true;
        } else if (const std::optional<std::uint32_t> value = DaysOption(a)) {
            FUZZ_CHECK(a.size() >= 3 && a[0] == '/' && (a[1] == 'D' || a[1] == 'd') && (a[2] == '=' || a[2] == ':'));
            if (!days) days = value;
        } else if (a == "--ini" || a == "--today" || a == "--export" || a == "--table") {
            ++i;
        } else if (a.starts_with("--") || a == "-h" || a == "-v") {
            continue;  // one of the program's options
        } else if (a.starts_with("-")) {
            FUZZ_CHECK(!options.error.empty());  // no option of the program: told
        } else {
            files.push_back(a);
        }
    }
    FUZZ_CHECK(files == options.logFiles);
    FUZZ_CHECK(days == options.days);
}

void CheckDaysValue(std::string_view text) {
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < text.size() && i < 4; ++i) n = n << 8 | static_cast<unsigned char>(text[i]);
    FUZZ_CHECK(DaysOption("/D=" + std::to_string(n)) == n);
    FUZZ_CHECK(DaysOption("/d:" + std::to_string(n) + "x") == n);
    FUZZ_CHECK(ParseProgramOptions({"x", "/D=" + std::to_string(n), "/D=1"}).days == n);
    FUZZ_CHECK(static_cast<std::uint32_t>(LeadingNumber("  -" + std::to_string(n) + "x")) ==
               static_cast<std::uint32_t>(0u - n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckArguments(CutAtNul(text));
    CheckDaysValue(text);
    LeadingNumber(text);
    return 0;
}
