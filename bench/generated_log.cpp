// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/generated_log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace mibrox::bench {

namespace fs = std::filesystem;

// Provides the large logs the benchmarks measure, together with their figures. EnsureLog turns the
// options into a recipe string and compares it with the first line of a .meta file beside the log.
// On a match it returns the stored figures; otherwise it runs the generator and rewrites both
// files. The dial-up logs go through it too, and their accessors keep the result for the life of
// the process.
std::string DataPath(const std::string& name) {
    fs::create_directories(MIBROX_BENCH_DATA);
    return std::string(MIBROX_BENCH_DATA) + "/" + name;
}

// The recipe and results are kept next to the log.
GeneratedLog EnsureLog(const std::string& name, const loggen::Options& options) {
    GeneratedLog log;
    log.path = DataPath(name);
    std::ostringstream recipe;
    recipe << "loggen-2 seed=" << options.seed << " size=" << options.targetBytes << " days=" << options.days
           << " kind=" << static_cast<int>(options.kind) << " cyrillic=" << options.cyrillic.size();
    const std::string metaPath = log.path + ".meta";
    {
        std::ifstream meta(metaPath);
        std::string line;
        // Reuse needs the recipe, all four numbers and the real file size to agree, so a log cut
        // short is generated again. The exists check comes before file_size, which throws for a
        // missing file.
        if (std::getline(meta, line) && line == recipe.str() &&
            meta >> log.size >> log.sessions >> log.lastDay >> log.lastWeekStart && fs::exists(log.path) &&
            static_cast<ByteCount>(fs::file_size(log.path)) == log.size)
            return log;
    }
    std::fprintf(stderr, "generating %s ...\n", log.path.c_str());
    loggen::Stats stats;
    {
        std::ofstream out(log.path, std::ios::binary | std::ios::trunc);
        stats = loggen::GenerateLog(options, out);
    }
    log.size = static_cast<ByteCount>(stats.bytes);
    log.sessions = stats.sessions;
    log.lastDay = stats.dayStarts.back().day;
    for (const loggen::DayStart& d : stats.dayStarts) {
        // The first day start that passes wins: with lastDay 100, day 93 differs by 7 and is
        // passed over, day 94 differs by 6 and is taken.
        if (log.lastDay - d.day < kViewDays) {
            log.lastWeekStart = d.position;
            break;
        }
    }
    std::ofstream(metaPath) << recipe.str() << "\n"
                            << log.size << " " << log.sessions << " " << log.lastDay << " " << log.lastWeekStart
                            << "\n";
    return log;
}

GeneratedLog EnsureDialUpLog(std::uint64_t seed, std::uint64_t mebibytes) {
    loggen::Options o;
    o.seed = seed;
    // 256 MiB becomes 268,435,456 bytes.
    o.targetBytes = mebibytes << 20;
    o.cyrillic = {CodePage::Windows1251, CodePage::Cp866, CodePage::Koi8r};
    return EnsureLog("realistic-" + std::to_string(mebibytes) + "MiB.log", o);
}

std::string OneLineSettingsFile(const std::string& name, const GeneratedLog& log) {
    const std::string ini = DataPath(name);
    std::ofstream(ini, std::ios::binary | std::ios::trunc) << "[Common]\r\nDays=0\r\n[Number of lines]\r\nDialUp=1\r\n"
                                                           << "[Line001]\r\nName=Line 1\r\nLog=" << log.path << "\r\n";
    return ini;
}

const GeneratedLog& RealisticLog() {
    static const GeneratedLog log = EnsureDialUpLog(20261222, 256);
    return log;
}

const GeneratedLog& MillionFilesLog() {
    static const GeneratedLog log = EnsureDialUpLog(1000000, 600);
    return log;
}

}  // namespace mibrox::bench
