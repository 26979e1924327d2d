// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/million_sessions.h"

#include <random>
#include <string>

#include "common/code_pages.h"

namespace mibrox::bench {

// Builds a synthetic session list on the first call and returns that same list afterwards, so only
// the first caller pays for it. Each round clears the list's buffer, fills it through a reference
// and appends it as one record. Dates follow from the index, while most other fields are drawn
// from one seeded generator.
const SessionList& MillionSessions() {
    static const SessionList sessions = [] {
        const char* const lines[] = {"Line 1", "Line 2", "IP"};
        const char* const protocols[] = {"Hydra", "ZedZap", "ZModem", "EMSI/Binkp", "DirZap"};
        const char* const statuses[] = {"+", "+M", "+MA", "-", "-M", ""};
        const std::string cyrillic[] = {FromUtf8("Иван Петров", CodePage::Windows1251),
                                        FromUtf8("Ёлкин Пётр", CodePage::Windows1251),
                                        FromUtf8("андрей", CodePage::Windows1251)};
        const DayNumber firstDay = DayFromCivil(2025, 12, 23);
        // The fixed seed keeps runs comparable; adding or moving a draw changes the values drawn
        // after it.
        std::mt19937_64 random(300);
        SessionList list;
        for (std::size_t i = 0; i < kMillionSessions; ++i) {
            list.clearBuffer();
            SessionRecord& s = list.buffer;
            s.line = lines[random() % 3];
            // Multiplying before dividing spreads the index over days 0 to 364: 2739 still gives
            // 0, 2740 gives 1.
            s.date = firstDay + static_cast<DayNumber>(i * 365 / kMillionSessions);
            s.time = static_cast<ClockValue>(1 + i % 8640 * 1000);
            s.sessionTime = static_cast<Hundredths>(random() % 60000);
            s.type = random() % 2 ? "IN" : "OUT";
            s.protocol = protocols[random() % 5];
            s.address = "2:" + std::to_string(5000 + random() % 40) + "/" + std::to_string(random() % 100);
            const std::uint64_t sysop = random() % 3000;
            // Draws 0 to 2 pick a Cyrillic name, about one session in a thousand.
            s.sysop = sysop < 3 ? cyrillic[sysop] : "Sysop " + std::to_string(sysop);
            s.send = static_cast<ByteCount>(random() % 2'000'000);
            s.reseved = static_cast<ByteCount>(random() % 2'000'000);
            s.cps = static_cast<std::uint32_t>(random() % 8000);
            s.status = statuses[random() % 6];
            list.append();
        }
        return list;
    }();
    return sessions;
}

}  // namespace mibrox::bench
