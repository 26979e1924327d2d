// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/leading_number.h"

#include <algorithm>
#include <cstddef>

namespace mibrox {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TakeDigits(std::string_view s, std::size_t& i) {
    const std::size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    return s.substr(start, i - start);
}

// The exponent after 'e' or 'E', when one follows at s[i]; saturated far beyond any use.
long TakeExponent(std::string_view s, std::size_t& i) {
    if (i >= s.size() || (s[i] != 'e' && s[i] != 'E')) return 0;
    std::size_t j = i + 1;
    bool negative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) negative = s[j++] == '-';
    const std::string_view digits = TakeDigits(s, j);
    if (digits.empty()) return 0;
    i = j;
    long exponent = 0;
    for (const char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 1000000L);
    return negative ? -exponent : exponent;
}

}  // namespace

std::int64_t LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    const std::string_view whole = TakeDigits(text, i);
    if (whole.empty()) return 0;
    std::string_view fraction;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fraction = TakeDigits(text, i);
    }
    const long exponent = TakeExponent(text, i);

    // The integer part of whole.fraction × 10^exponent: the digits before the shifted point,
    // then zeros for a shift beyond the fraction. Arithmetic wraps modulo 2^64; 64 zeros already
    // make any value 0 in that arithmetic, so longer runs need not be counted.
    const long point = static_cast<long>(whole.size()) + exponent;
    if (point <= 0) return 0;
    std::uint64_t value = 0;
    const std::size_t digitCount = whole.size() + fraction.size();
    const std::size_t used = std::min(static_cast<std::size_t>(point), digitCount);
    for (std::size_t k = 0; k < used; ++k) {
        const char c = k < whole.size() ? whole[k] : fraction[k - whole.size()];
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    const std::size_t zeros = std::min<std::size_t>(static_cast<std::size_t>(point) - used, 64);
    for (std::size_t k = 0; k < zeros; ++k) value *= 10;
    return static_cast<std::int64_t>(negative ? 0 - value : value);
}

}  // namespace mibrox
