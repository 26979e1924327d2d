#include "browse/date_jump.h"

#include <cctype>

#include "common/ascii_text.h"
#include "core/pictures.h"

namespace mibrox {
namespace {

int Digits(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// YYYY-MM-DD exactly.
DayNumber ReadIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return 0;
    const int year = Digits(text.substr(0, 4));
    const int month = Digits(text.substr(5, 2));
    const int day = Digits(text.substr(8, 2));
    if (year < 0 || month < 0 || day < 0) return 0;
    return DayFromCivil(year, month, day);
}

}  // namespace

DayNumber ReadJumpDate(std::string_view text) {
    text = Trim(text);
    if (const DayNumber iso = ReadIsoDate(text); iso != 0) return iso;
    return ReadDate(text);
}

std::size_t FirstSessionFrom(const SessionList& sessions, DayNumber day) {
    std::size_t low = 1;
    std::size_t high = sessions.count() + 1;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (sessions.entry(middle).date < day) low = middle + 1;
        else high = middle;
    }
    return low <= sessions.count() ? low : 0;
}

}  // namespace mibrox
