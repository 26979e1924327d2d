// SPDX-License-Identifier: GPL-3.0-or-later
// Prints a hash over every field of every session the scan finds, for each log given and each
// block size, days limit and thread count, one line per scan. Two builds that print the same
// lines find the same sessions: run it before and after a change to the scan and compare.
// Besides the logs named on the command line it scans damaged copies of the first one, made in
// its folder: bytes overwritten with NUL runs, stray CR and LF bytes and random bytes, and the
// log cut in the middle of a line.
//   mibrox_scan_hash TODAY LOG...   (TODAY as yyyy-mm-dd, the day the days limits count from)

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/fnv1a.h"
#include "core/log_scan.h"
#include "core/read_only_file.h"
#include "tools/loggen_lib.h"

namespace {

using namespace mibrox;

struct Hash {
    Fnv1a fnv;
    void add(std::string_view bytes) { fnv.add(bytes); }
    void add(std::int64_t number) { add(std::string_view(reinterpret_cast<const char*>(&number), sizeof number)); }
};

std::uint64_t SessionsHash(const SessionList& sessions) {
    Hash hash;
    for (std::size_t i = 1; i <= sessions.count(); ++i) {
        const SessionRecord& s = sessions.entry(i);
        hash.add(s.logPointer);
        hash.add(s.date);
        hash.add(s.time);
        hash.add(s.sessionTime);
        hash.add(s.send);
        hash.add(s.reseved);
        hash.add(s.cps);
        hash.add(s.logCount);
        hash.add(s.line.padded());
        hash.add(s.type.padded());
        hash.add(s.protocol.padded());
        hash.add(s.address.padded());
        hash.add(s.sysop.padded());
        hash.add(s.status.padded());
    }
    return hash.fnv.value();
}

// A copy of `path` with `damage` applied to its bytes, written next to it.
std::string DamagedCopy(const std::string& path, const std::string& suffix, void (*damage)(std::string&)) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    damage(bytes);
    const std::string copy = path + "." + suffix;
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << bytes;
    return copy;
}

void Overwrite(std::string& bytes) {
    std::mt19937_64 random(19);
    for (std::size_t hit = 0; hit < 2000 && !bytes.empty(); ++hit) {
        const std::size_t at = random() % bytes.size();
        const std::size_t length = std::min<std::size_t>(1 + random() % 5000, bytes.size() - at);
        switch (hit % 4) {
            case 0: bytes.replace(at, length, length, '\0'); break;
            case 1: bytes[at] = '\r'; break;
            case 2: bytes[at] = '\n'; break;
            default:
                for (std::size_t i = 0; i < std::min<std::size_t>(length, 64); ++i)
                    bytes[at + i] = static_cast<char>(random());
        }
    }
}

void CutMidLine(std::string& bytes) { bytes.resize(bytes.size() / 3 * 2 + 17); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mibrox_scan_hash TODAY LOG...\n");
        return 2;
    }
    const CivilDate today = loggen::ParseIsoDate(argv[1]);
    std::vector<std::string> logs(argv + 2, argv + argc);
    logs.push_back(DamagedCopy(logs.front(), "overwritten", Overwrite));
    logs.push_back(DamagedCopy(logs.front(), "cut", CutMidLine));
    for (const std::string& log : logs) {
        for (const std::size_t blockSize : {std::size_t{4096}, std::size_t{65536}, std::size_t{1} << 20}) {
            for (const std::uint32_t days : {0u, 1u, 7u, 40u}) {
                for (const unsigned threads : {0u, 1u}) {
                    ReadOnlyFile file;
                    if (!file.open(log)) {
                        std::fprintf(stderr, "cannot open %s\n", log.c_str());
                        return 1;
                    }
                    SessionList sessions;
                    ScanSettings settings;
                    settings.lineName = "Line";
                    settings.blockSize = blockSize;
                    settings.viewDays = days;
                    settings.today = DayFromCivil(today.year, today.month, today.day);
                    settings.threads = threads;
                    settings.stretchBytes = ByteCount{1} << 20;
                    LogScan scan(file, settings, sessions);
                    if (scan.begin(scan.findStartPosition())) scan.runToEnd();
                    std::printf("%s block=%zu days=%u threads=%u sessions=%zu hash=%016llx\n",
                                log.substr(log.find_last_of('/') + 1).c_str(), blockSize, days, threads,
                                sessions.count(), static_cast<unsigned long long>(SessionsHash(sessions)));
                }
            }
        }
    }
    return 0;
}
