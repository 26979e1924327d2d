// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Display pictures: how dates, times, numbers and texts are shown, and read back from text.
//   "@d7-"  day (blank instead of a leading zero), upper-case English month, two-digit year: " 5-SEP-98"
//   "@d8-"  the same with a four-digit year: "15-SEP-1998"
//   "@t4"   hh:mm:ss
//   "@sN"   the first N bytes of a text
//   "@n10b" / "@n8b"  a whole number right-aligned in 10 / 8 positions, blank when 0
//   "N3"    a whole number right-aligned in three positions
//   "p###p" a number as exactly three digits with leading zeros

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/calendar.h"

namespace mibrox {

std::string FormatDateD7(DayNumber day);     // "" for 0
std::string FormatDateD8(DayNumber day);     // "" for 0
std::string FormatTimeT4(ClockValue clock);  // "" for 0
std::string FormatIsoDate(DayNumber day);    // "YYYY-MM-DD"; "" for 0
// The same appended to `out`, without printf or any allocation beyond the text's growth.
void AppendTimeT4(std::string& out, ClockValue clock);
void AppendIsoDate(std::string& out, DayNumber day);
// A whole number in decimal: "-12", "0", "4294967295".
void AppendDecimal(std::string& out, std::int64_t value);
// At least `width` digits (at most 8), with leading zeros after any minus sign, as printf's
// "%0*d".
void AppendZeroPadded(std::string& out, int value, int width);

// The same written at `out`, which has room for kPictureTextRoom bytes; each returns the end.
inline constexpr std::size_t kPictureTextRoom = 40;
char* WriteTimeT4(char* out, ClockValue clock);
char* WriteIsoDate(char* out, DayNumber day);
char* WriteDecimal(char* out, std::int64_t value);
char* WriteZeroPadded(char* out, int value, int width);
// A duration shown exactly as hours, minutes and seconds: 6000 hundredths -> "00:01:00".
std::string FormatDuration(Hundredths duration);
std::string_view FormatText(std::string_view text, std::size_t count);
// Right-aligned in `width` positions, all blanks when 0. Wider numbers are never cut.
std::string FormatNumberBlank(std::uint64_t value, std::size_t width);
std::string FormatN3(std::int64_t value);
std::string FormatP3(std::int64_t value);  // 5 -> "005"

// Month number 1..12 of a three-letter English abbreviation in any letter case; 0 if none.
int MonthFromAbbreviation(std::string_view text);

// A log date, columns 3-13 of a log line: day (two digits, or a blank and a digit), a separator,
// a month abbreviation in any case, a separator, a four-digit year. Separators may be any
// character. 0 unless it is a real calendar date.
DayNumber ReadLogDate(std::string_view text);
// A date typed or shown in "@d7-" or "@d8-" form (leading and trailing blanks allowed, the day
// in one or two digits, any single separators). Two-digit years mean 1980-2079. 0 if invalid.
DayNumber ReadDate(std::string_view text);
// YYYY-MM-DD exactly, as FormatIsoDate writes it. 0 unless it is a real calendar date.
DayNumber ReadIsoDate(std::string_view text);
// hh:mm:ss with two digits each and any separators; 0 unless hh 00-23, mm and ss 00-59.
ClockValue ReadTime(std::string_view text);

}  // namespace mibrox
