// SPDX-License-Identifier: GPL-3.0-or-later
// mibrox_loggen: writes a realistic Argus log for demos, tests and benchmarks.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/loggen_lib.h"

namespace {

using mibrox::CodePage;
using namespace mibrox::loggen;

// Turns the command line into generator options, opens the output and runs the generator once.
// Each argument is split at its first "=" and checked by a small parser; the first bad one ends
// the program before the output file is touched. The log goes to the file or to standard output,
// and messages and the closing totals go to standard error, so they do not mix with a log that is
// piped on.
constexpr const char* kUsage =
    "usage: mibrox_loggen [options]\n"
    "  --out=FILE            write the log to FILE (default: standard output)\n"
    "  --seed=N              random seed (default 1); the same options and seed give the same log\n"
    "  --end=YYYY-MM-DD      the log's last day (default 2026-12-22)\n"
    "  --days=N              days of activity up to the end day\n"
    "  --size=N[K|M|G]       approximate size; with --days the density is scaled to it\n"
    "  --kind=dialup|ip      a modem line (default) or an IP line\n"
    "  --cyrillic=LIST       Cyrillic sysop names in these code pages, most frequent first:\n"
    "                        cp1251, cp866, koi8r (comma-separated)\n"
    "  --sessions=MIN-MAX    mailer sessions per day (default 20-60)\n"
    "  --no-idle-noise       leave out the idle-time noise lines\n"
    "  --log-path=PATH       the path named by \"Using log file\" lines\n";

// Accepts decimal digits alone: a sign, a space or empty text is refused. On failure the value may
// hold the digits read so far, so callers must look at the result first.
bool ParseNumber(std::string_view text, std::uint64_t& value) {
    if (text.empty()) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

// Units are powers of two: "64M" becomes 64 * 1048576 = 67108864. A bare "M" leaves no digits once
// the suffix is cut, so ParseNumber refuses it.
bool ParseSize(std::string_view text, std::uint64_t& value) {
    std::uint64_t unit = 1;
    if (!text.empty()) {
        switch (text.back()) {
            case 'K':
            case 'k': unit = 1ull << 10; break;
            case 'M':
            case 'm': unit = 1ull << 20; break;
            case 'G':
            case 'g': unit = 1ull << 30; break;
            default: break;
        }
        if (unit != 1) text.remove_suffix(1);
    }
    if (!ParseNumber(text, value)) return false;
    value *= unit;
    return true;
}

// Order is kept because the generator treats the first page as the most common. Pages are
// appended, so a repeated option extends the list, and empty text adds none.
bool ParseCodePages(std::string_view text, std::vector<CodePage>& pages) {
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        if (name == "cp1251") pages.push_back(CodePage::Windows1251);
        else if (name == "cp866") pages.push_back(CodePage::Cp866);
        else if (name == "koi8r") pages.push_back(CodePage::Koi8r);
        else return false;
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return true;
}

// Both ends are inclusive and may be equal. The limit of 100000 makes the casts to int fit, and lo
// and hi are left as they were on failure. In "1-2-3" the second part is "2-3", which is refused
// for its dash.
bool ParseRange(std::string_view text, int& lo, int& hi) {
    const auto dash = text.find('-');
    std::uint64_t a = 0, b = 0;
    if (dash == std::string_view::npos || !ParseNumber(text.substr(0, dash), a) ||
        !ParseNumber(text.substr(dash + 1), b) || a > b || b > 100000)
        return false;
    lo = static_cast<int>(a);
    hi = static_cast<int>(b);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string outPath;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto eq = arg.find('=');
        const std::string_view key = arg.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : arg.substr(eq + 1);
        std::uint64_t n = 0;
        bool ok = true;
        if (key == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (key == "--out") {
            outPath = value;
            ok = !outPath.empty();
        } else if (key == "--seed") {
            ok = ParseNumber(value, options.seed);
        } else if (key == "--end") {
            options.endDate = ParseIsoDate(std::string(value));
            // A year of 0 is how ParseIsoDate reports a date it cannot use.
            ok = options.endDate.year != 0;
        } else if (key == "--days") {
            ok = ParseNumber(value, n) && n > 0 && n < 100000;
            options.days = static_cast<int>(n);
        } else if (key == "--size") {
            ok = ParseSize(value, options.targetBytes) && options.targetBytes > 0;
        } else if (key == "--kind") {
            ok = value == "dialup" || value == "ip";
            options.kind = value == "ip" ? LineKind::Ip : LineKind::DialUp;
        } else if (key == "--cyrillic") {
            ok = ParseCodePages(value, options.cyrillic);
        } else if (key == "--sessions") {
            ok = ParseRange(value, options.minSessions, options.maxSessions);
        } else if (key == "--no-idle-noise") {
            options.idleNoise = false;
        } else if (key == "--log-path") {
            options.logPath = value;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "mibrox_loggen: bad argument '%s'\n%s", argv[i], kUsage);
            return 2;
        }
    }

    std::ofstream file;
    if (!outPath.empty()) {
        // Binary mode keeps the CR LF line ends, and with them the byte positions counted during
        // generation, the same in the file.
        file.open(outPath, std::ios::binary | std::ios::trunc);
        if (!file) {
            std::fprintf(stderr, "mibrox_loggen: cannot write %s\n", outPath.c_str());
            return 1;
        }
    }
    std::ostream& out = outPath.empty() ? std::cout : file;
    const Stats stats = GenerateLog(options, out);
    // Flushing before the check brings out errors, such as a full disk, that would otherwise stay
    // hidden in the stream's buffer.
    out.flush();
    if (!out) {
        std::fprintf(stderr, "mibrox_loggen: write failed\n");
        return 1;
    }
    std::fprintf(stderr, "%llu bytes, %llu lines, %zu days, %llu sessions (%llu BBS), sent %llu, received %llu\n",
                 static_cast<unsigned long long>(stats.bytes), static_cast<unsigned long long>(stats.lines),
                 stats.dayStarts.size(), static_cast<unsigned long long>(stats.sessions),
                 static_cast<unsigned long long>(stats.bbsSessions), static_cast<unsigned long long>(stats.sentBytes),
                 static_cast<unsigned long long>(stats.receivedBytes));
    return 0;
}
