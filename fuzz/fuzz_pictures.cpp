// SPDX-License-Identifier: GPL-3.0-or-later
// The picture readers on arbitrary text, and the formatters on arbitrary numbers: nothing
// crashes, and every date or time read back from its own display gives the same value.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/pictures.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace mibrox;

void CheckDateRoundTrips(DayNumber day) {
    if (day == 0) return;
    const std::string d8 = FormatDateD8(day);
    FUZZ_CHECK(d8.size() == 11);
    FUZZ_CHECK(ReadLogDate(d8) == day);
    FUZZ_CHECK(ReadDate(d8) == day);
    const CivilDate civil = CivilFromDay(day);
    if (civil.year >= 1980 && civil.year <= 2079) FUZZ_CHECK(ReadDate(FormatDateD7(day)) == day);
}

void CheckTimeRoundTrip(ClockValue clock) {
    if (clock == 0) return;
    const std::string t4 = FormatTimeT4(clock);
    FUZZ_CHECK(t4.size() == 8);
    FUZZ_CHECK(ReadTime(t4) == clock);
}

void FormatAnyNumber(std::int32_t value) {
    const DayNumber day = value;
    const std::string d7 = FormatDateD7(day);
    const std::string d8 = FormatDateD8(day);
    FUZZ_CHECK(d8.empty() == d7.empty());
    const CivilDate civil = CivilFromDay(day);
    if (!d8.empty() && civil.year <= kLastYear) FUZZ_CHECK(ReadDate(d8) == day);
    FormatTimeT4(value);
    FUZZ_CHECK(FormatDuration(value).size() >= 8);
    FUZZ_CHECK(FormatNumberBlank(static_cast<std::uint32_t>(value), 10).size() >= 10);
    FUZZ_CHECK(FormatN3(value).size() >= 3);
    FUZZ_CHECK(FormatP3(value).size() >= 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    CheckDateRoundTrips(ReadLogDate(text));
    CheckDateRoundTrips(ReadDate(text));
    CheckTimeRoundTrip(ReadTime(text));
    // The same readers on the fixed columns of a log line (date 3-13, time 15-22).
    if (size >= 22) {
        CheckDateRoundTrips(ReadLogDate(text.substr(2, 11)));
        CheckTimeRoundTrip(ReadTime(text.substr(14, 8)));
    }
    MonthFromAbbreviation(text.substr(0, 3));

    if (size >= 4) {
        std::int32_t value = 0;
        std::memcpy(&value, data, sizeof value);
        FormatAnyNumber(value);
    }
    return 0;
}
