// SPDX-License-Identifier: GPL-3.0-or-later
// The log generator: byte-exact code pages, the line layout, repeatability, and that the
// session scan finds in a generated log exactly the sessions and bytes the generator wrote.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/log_scan.h"
#include "core/pictures.h"
#include "core/read_only_file.h"
#include "tools/cyrillic_code_pages.h"
#include "tools/loggen_lib.h"

using namespace mibrox;
using namespace mibrox::loggen;

namespace {

// The 33 capitals and then the 33 small letters, with Ё and ё in their alphabetical places. The
// byte strings below follow this order, which is why the byte for Ё breaks the run in windows-1251
// and CP866.
constexpr const char* kAlphabet = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";

// Returns the log's text; the figures are copied out only when the caller passes a place for them.
std::string Generate(const Options& options, Stats* stats = nullptr) {
    std::ostringstream out;
    const Stats s = GenerateLog(options, out);
    if (stats) *stats = s;
    return out.str();
}

}  // namespace

TEST(CyrillicCodePages, EncodesTheWholeAlphabetInEachPage) {
    struct Case {
        CodePage page;
        const char* bytes;
    };
    const Case cases[] = {
        {CodePage::Windows1251,
         "\xC0\xC1\xC2\xC3\xC4\xC5\xA8\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8"
         "\xD9\xDA\xDB\xDC\xDD\xDE\xDF\xE0\xE1\xE2\xE3\xE4\xE5\xB8\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1"
         "\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF"},
        {CodePage::Cp866,
         "\x80\x81\x82\x83\x84\x85\xF0\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F\x90\x91\x92\x93\x94\x95\x96\x97\x98"
         "\x99\x9A\x9B\x9C\x9D\x9E\x9F\xA0\xA1\xA2\xA3\xA4\xA5\xF1\xA6\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF\xE0\xE1"
         "\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"},
        {CodePage::Koi8r,
         "\xE1\xE2\xF7\xE7\xE4\xE5\xB3\xF6\xFA\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF2\xF3\xF4\xF5\xE6\xE8\xE3\xFE\xFB"
         "\xFD\xFF\xF9\xF8\xFC\xE0\xF1\xC1\xC2\xD7\xC7\xC4\xC5\xA3\xD6\xDA\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD2\xD3"
         "\xD4\xD5\xC6\xC8\xC3\xDE\xDB\xDD\xDF\xD9\xD8\xDC\xC0\xD1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeCyrillic(kAlphabet, c.page), c.bytes);
        // ASCII passes unchanged; a character outside the table becomes "?".
        EXPECT_EQ(EncodeCyrillic("Sergei, №5", c.page), "Sergei, ?5");
    }
}

TEST(LogGenerator, WritesArgusLinesInTheMailersColumns) {
    Options o;
    o.days = 3;
    // The end date is itself one of the days: three days ending on 1 March 2026 start on 27
    // February, as that February has 28 days.
    o.endDate = {2026, 3, 1};  // the log runs over the end of February
    Stats stats;
    const std::string log = Generate(o, &stats);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(stats.bytes, log.size());
    ASSERT_EQ(stats.dayStarts.size(), 3u);
    EXPECT_EQ(stats.dayStarts.front().day, DayFromCivil(2026, 2, 27));
    EXPECT_EQ(stats.dayStarts.back().day, DayFromCivil(2026, 3, 1));

    std::uint64_t lines = 0;
    // Day 0 is no valid date here, so the first line already counts as a change of day and is
    // checked against the first entry of dayStarts.
    DayNumber previous = 0;
    std::size_t start = 0;
    std::size_t dayIndex = 0;
    while (start < log.size()) {
        const std::size_t end = log.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "line at " << start << " has no CR LF";
        const std::string_view line(log.data() + start, end - start);
        // The fixed columns: the mark at 0, the date at 2 to 12, the time at 14 to 21, with blanks
        // at 1, 13 and 22. The check must come before the indexing below.
        ASSERT_GE(line.size(), 24u) << line;
        EXPECT_EQ(line.substr(0, 24).find('\n'), std::string_view::npos);
        EXPECT_EQ(line[1], ' ');
        EXPECT_EQ(line[13], ' ');
        EXPECT_EQ(line[22], ' ');
        EXPECT_EQ(line[4], '-');  // "01-Mar-2026": hyphens, as the mailer writes dates
        const DayNumber day = ReadLogDate(line.substr(2, 11));
        ASSERT_NE(day, 0) << line;
        EXPECT_NE(ReadTime(line.substr(14, 8)), 0) << line;
        EXPECT_GE(day, previous);
        if (day != previous) {
            ASSERT_LT(dayIndex, stats.dayStarts.size());
            // Positions in dayStarts count from 1, while start counts from 0: the first day begins
            // at position 1.
            EXPECT_EQ(stats.dayStarts[dayIndex].position, start + 1);
            ++dayIndex;
        }
        previous = day;
        ++lines;
        // Steps over the CR LF. The loop ends only when the log's last line has its line end too.
        start = end + 2;
    }
    EXPECT_EQ(lines, stats.lines);
}

TEST(LogGenerator, SameSeedSameBytesOtherSeedOtherLog) {
    Options o;
    o.days = 2;
    o.cyrillic = {CodePage::Windows1251, CodePage::Koi8r};
    const std::string a = Generate(o);
    // Each call starts afresh from the options, so nothing may carry over from one log to the
    // next.
    EXPECT_EQ(Generate(o), a);
    o.seed = 2;
    EXPECT_NE(Generate(o), a);
}

TEST(LogGenerator, ApproachesTheRequestedSize) {
    Options o;
    o.targetBytes = 2u << 20;
    Stats bySize;
    Generate(o, &bySize);
    // The size is a goal and not a limit: 2 MiB is 2097152 bytes, and up to about 314573 bytes
    // either way are accepted.
    EXPECT_NEAR(static_cast<double>(bySize.bytes), 2 << 20, 0.15 * (2 << 20));
    // With a day count too, the density is scaled instead.
    o.days = 10;
    Stats byDensity;
    Generate(o, &byDensity);
    // The day count has to hold exactly even though the size is only approached.
    EXPECT_EQ(byDensity.dayStarts.size(), 10u);
    EXPECT_NEAR(static_cast<double>(byDensity.bytes), 2 << 20, 0.15 * (2 << 20));
}

// The generator counts sessions and bytes as the scan adds them up; the scan of the generated
// file must agree exactly, for both kinds of line and every code page.
TEST(LogGenerator, ScanFindsTheSessionsAndBytesItWrote) {
    struct Case {
        const char* name;
        LineKind kind;
        std::uint64_t seed;
        int days;
    };
    const Case cases[] = {
        {"dialup", LineKind::DialUp, 7, 12},
        {"dialup-busy", LineKind::DialUp, 99, 25},
        {"ip", LineKind::Ip, 11, 12},
    };
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("mibrox_loggen_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options o;
        o.kind = c.kind;
        o.seed = c.seed;
        o.days = c.days;
        o.cyrillic = {CodePage::Windows1251, CodePage::Cp866, CodePage::Koi8r};
        const auto path = dir / (std::string(c.name) + ".log");
        Stats stats;
        {
            // The inner block closes the stream before the scan opens the file; otherwise the last
            // bytes could still be in its buffer. Binary mode keeps the generator's CR LF and byte
            // counts as they are.
            std::ofstream out(path, std::ios::binary);
            stats = GenerateLog(o, out);
        }
        // Makes sure there is enough to compare: 12 days need more than 240 sessions, and 25 days
        // more than 500.
        ASSERT_GT(stats.sessions, static_cast<std::uint64_t>(c.days) * 20);

        ReadOnlyFile file;
        ASSERT_TRUE(file.open(path.string()));
        SessionList sessions;
        ScanSettings settings;
        settings.lineName = "Line";
        LogScan scan(file, settings, sessions);
        // The scan itself picks the start position, and begin has to succeed before runToEnd is
        // called.
        ASSERT_TRUE(scan.begin(scan.findStartPosition()));
        scan.runToEnd();
        EXPECT_EQ(scan.state(), LogScan::State::Completed);

        std::uint64_t sent = 0, received = 0, bbs = 0;
        // The sums are taken from the scan's own records, so a session split, joined or lost by
        // the scan shows in the count, and a misread file size in the bytes.
        for (const SessionRecord& s : sessions.entries()) {
            sent += s.send;
            received += s.reseved;
            // The scan's records carry no separate mark used here; these sessions are told by
            // their sysop text alone.
            if (s.sysop == "BBS User") ++bbs;
        }
        EXPECT_EQ(sessions.count(), stats.sessions);
        EXPECT_EQ(bbs, stats.bbsSessions);
        EXPECT_EQ(sent, stats.sentBytes);
        EXPECT_EQ(received, stats.receivedBytes);
        // Without this, the comparison of the BBS counts could pass as 0 against 0. It is asked of
        // the dial-up logs only.
        if (c.kind == LineKind::DialUp) {
            EXPECT_GT(bbs, 0u);
        }
    }
    std::filesystem::remove_all(dir);
}
