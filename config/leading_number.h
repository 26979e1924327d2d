// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number rule of settings values and the "/D" option.

#include <cstdint>
#include <string_view>

namespace mibrox {

// The leading number of a text: leading blanks skipped, an optional '-', the digits, with an
// optional decimal point, fraction and exponent; the integer part of that number, or 0 when the
// text does not begin with one ("3 apples" is 3, "abc" 0). The result is exact modulo 2^64, so
// a caller narrowing it to its own unsigned width gets the number modulo that width ("-5" as
// 32 bits is 4294967291, "256" as 8 bits is 0).
std::int64_t LeadingNumber(std::string_view text);

}  // namespace mibrox
