// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <iterator>

#include "common/ascii_text.h"

namespace mibrox {
namespace {

// Serves both directions: FormatDate prints from it and MonthFromAbbreviation compares with it, so
// entries must stay three capitals in calendar order.
constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int Digit(char c) { return c - '0'; }

// Day 0 gives empty text. The day of the month is padded with a blank and a short year with a
// zero: 5 March 2007 becomes " 5-MAR-07", or " 5-MAR-2007" with four digits.
std::string FormatDate(DayNumber day, bool fourDigitYear) {
    if (day == 0) return {};
    const CivilDate c = CivilFromDay(day);
    // Leaves before the month is used as an index into kMonths.
    if (c.year == 0) return {};
    char buf[16];
    if (fourDigitYear) std::snprintf(buf, sizeof buf, "%2d-%s-%04d", c.day, kMonths[c.month - 1], c.year);
    else std::snprintf(buf, sizeof buf, "%2d-%s-%02d", c.day, kMonths[c.month - 1], c.year % 100);
    return buf;
}

}  // namespace

std::string FormatDateD7(DayNumber day) { return FormatDate(day, false); }
std::string FormatDateD8(DayNumber day) { return FormatDate(day, true); }

// Writes no terminating null and returns the position after the last character. The caller
// provides kPictureTextRoom characters from `out` on.
char* WriteDecimal(char* out, std::int64_t value) { return std::to_chars(out, out + kPictureTextRoom, value).ptr; }

// Pads to `width` but never cuts: a longer value is written whole. No terminating null is written;
// the returned pointer marks the end.
char* WriteZeroPadded(char* out, int value, int width) {
    char digits[16];
    const char* const end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    const char* first = digits;
    if (value < 0) *out++ = *first++;                                                          // the minus sign
    // For -5 in width 3, `length` starts at 2, so one zero follows the minus sign and the result
    // is "-05".
    for (int length = static_cast<int>(end - digits); length < width; ++length) *out++ = '0';  // the sign counts
    while (first < end) *out++ = *first++;
    return out;
}

// Day 0 writes nothing and returns `out` unchanged, so AppendIsoDate then adds no characters.
char* WriteIsoDate(char* out, DayNumber day) {
    if (day == 0) return out;
    const CivilDate d = CivilFromDay(day);
    out = WriteZeroPadded(out, d.year, 4);
    *out++ = '-';
    out = WriteZeroPadded(out, d.month, 2);
    *out++ = '-';
    return WriteZeroPadded(out, d.day, 2);
}

// Clock value 0 stands for no time and writes nothing, as day 0 does for dates.
char* WriteTimeT4(char* out, ClockValue clock) {
    if (clock == 0) return out;
    const TimeOfDay t = TimeFromClock(clock);
    out = WriteZeroPadded(out, t.hours, 2);
    *out++ = ':';
    out = WriteZeroPadded(out, t.minutes, 2);
    *out++ = ':';
    return WriteZeroPadded(out, t.seconds, 2);
}

// The text is built in a local buffer and appended by its length, since the writer leaves no
// terminating null. What `out` already holds is kept.
void AppendDecimal(std::string& out, std::int64_t value) {
    char text[kPictureTextRoom];
    out.append(text, static_cast<std::size_t>(WriteDecimal(text, value) - text));
}

void AppendZeroPadded(std::string& out, int value, int width) {
    char text[kPictureTextRoom];
    out.append(text, static_cast<std::size_t>(WriteZeroPadded(text, value, width) - text));
}

void AppendIsoDate(std::string& out, DayNumber day) {
    char text[kPictureTextRoom];
    out.append(text, static_cast<std::size_t>(WriteIsoDate(text, day) - text));
}

void AppendTimeT4(std::string& out, ClockValue clock) {
    char text[kPictureTextRoom];
    out.append(text, static_cast<std::size_t>(WriteTimeT4(text, clock) - text));
}

std::string FormatIsoDate(DayNumber day) {
    std::string text;
    AppendIsoDate(text, day);
    return text;
}

std::string FormatTimeT4(ClockValue clock) {
    std::string text;
    AppendTimeT4(text, clock);
    return text;
}

// Negative durations count as zero and hundredths are cut off, not rounded: 366199 gives 3661
// seconds, thus "01:01:01". Hours do not wrap at a day and take more than two digits from 100 on.
std::string FormatDuration(Hundredths duration) {
    if (duration < 0) duration = 0;
    const int seconds = duration / 100;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buf;
}

// Cuts without padding or copying; the result is a view that lives only as long as the caller's
// text.
std::string_view FormatText(std::string_view text, std::size_t count) { return text.substr(0, count); }

// Zero becomes `width` blanks. Other values are right-aligned, so 42 in width 5 gets three blanks
// in front, and a number wider than `width` is kept whole.
std::string FormatNumberBlank(std::uint64_t value, std::size_t width) {
    if (value == 0) return std::string(width, ' ');
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
    return digits;
}

// Unlike FormatNumberBlank, zero is printed, as two blanks and "0".
std::string FormatN3(std::int64_t value) {
    std::string digits = std::to_string(value);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), ' ');
    return digits;
}

// The padding is with zeros and a minus sign counts toward the three places: 7 gives "007", -5
// gives "-05".
std::string FormatP3(std::int64_t value) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%03lld", static_cast<long long>(value));
    return buf;
}

// Takes upper or lower case and returns 1 to 12, so "mar" gives 3. The 0 for anything else is what
// the date readers test for.
int MonthFromAbbreviation(std::string_view text) {
    if (text.size() != 3) return 0;
    const char m[3] = {AsciiUpper(text[0]), AsciiUpper(text[1]), AsciiUpper(text[2])};
    for (int i = 0; i < 12; ++i)
        if (m[0] == kMonths[i][0] && m[1] == kMonths[i][1] && m[2] == kMonths[i][2]) return i + 1;
    return 0;
}

// Reads the fixed columns FormatDateD8 writes, such as " 5-MAR-2024"; a wrong length, a non-digit
// or an unknown month gives 0.
DayNumber ReadLogDate(std::string_view text) {
    if (text.size() != 11) return 0;
    if (!IsDigit(text[1]) || !(IsDigit(text[0]) || text[0] == ' ')) return 0;
    // A blank in the tens place counts as zero.
    const int day = (text[0] == ' ' ? 0 : Digit(text[0]) * 10) + Digit(text[1]);
    const int month = MonthFromAbbreviation(text.substr(3, 3));
    for (std::size_t i = 7; i < 11; ++i)
        if (!IsDigit(text[i])) return 0;
    const int year = Digit(text[7]) * 1000 + Digit(text[8]) * 100 + Digit(text[9]) * 10 + Digit(text[10]);
    return month == 0 ? 0 : DayFromCivil(year, month, day);
}

// Accepts one or two day digits, a month abbreviation and a year of two or four digits, with one
// character between the parts: "5-mar-24" and "05 MAR 2024" give the same day. Text of another
// form gives 0.
DayNumber ReadDate(std::string_view text) {
    text = Trim(text);
    std::size_t i = 0;
    int day = 0;
    std::size_t dayDigits = 0;
    while (i < text.size() && IsDigit(text[i]) && dayDigits < 2) {
        day = day * 10 + Digit(text[i++]);
        ++dayDigits;
    }
    // A digit still standing here would be a third day digit.
    if (dayDigits == 0 || i >= text.size() || IsDigit(text[i])) return 0;
    ++i;  // separator
    if (i + 3 > text.size()) return 0;
    const int month = MonthFromAbbreviation(text.substr(i, 3));
    i += 3;
    // Because `i` is below the size here, the step past the separator leaves it at most equal to
    // the size, which substr accepts without throwing. An empty year then fails the length test.
    if (month == 0 || i >= text.size()) return 0;
    ++i;  // separator
    const std::string_view yearText = text.substr(i);
    if (yearText.size() != 2 && yearText.size() != 4) return 0;
    int year = 0;
    for (char c : yearText) {
        if (!IsDigit(c)) return 0;
        year = year * 10 + Digit(c);
    }
    // Two-digit years run from 1980 to 2079: 79 becomes 2079 and 80 becomes 1980.
    if (yearText.size() == 2) year += year < 80 ? 2000 : 1900;
    return DayFromCivil(year, month, day);
}

// Reads the form WriteIsoDate gives to years of four digits; both hyphens must be in place and the
// other eight characters digits.
DayNumber ReadIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return 0;
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (!IsDigit(text[i])) return 0;
    const int year = Digit(text[0]) * 1000 + Digit(text[1]) * 100 + Digit(text[2]) * 10 + Digit(text[3]);
    return DayFromCivil(year, Digit(text[5]) * 10 + Digit(text[6]), Digit(text[8]) * 10 + Digit(text[9]));
}

// Takes hours, minutes and seconds from fixed columns, as in "12:34:56". Text of another length or
// with a non-digit in those columns gives 0, which WriteTimeT4 writes as nothing.
ClockValue ReadTime(std::string_view text) {
    if (text.size() != 8) return 0;
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
        if (!IsDigit(text[i])) return 0;
    return ClockFromTime(Digit(text[0]) * 10 + Digit(text[1]), Digit(text[3]) * 10 + Digit(text[4]),
                         Digit(text[6]) * 10 + Digit(text[7]));
}

}  // namespace mibrox
