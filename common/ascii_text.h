// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Trimming and ASCII letter case of byte text. Bytes above 0x7F (windows-1251 letters among
// them) are left as they are. Header-only: each is a few lines the scan's inner loops inline.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace mibrox {

inline constexpr std::string_view kBlank = " ";
inline constexpr std::string_view kBlankOrTab = " \t";

// Whether `c` is one of the few bytes of `set`: compared in place, without a call per byte.
constexpr bool IsOneOf(char c, std::string_view set) {
    for (const char s : set)
        if (c == s) return true;
    return false;
}

// The text without the bytes of `blanks` at its end, at its start, or at both.
// A run of one blank byte is skipped eight bytes at a time (fixed-width fields are mostly
// padding).
constexpr std::string_view TrimEnd(std::string_view text, std::string_view blanks = kBlank) {
    std::size_t n = text.size();
    if (!std::is_constant_evaluated() && blanks.size() == 1) {
        const std::uint64_t run = 0x0101010101010101u * static_cast<unsigned char>(blanks[0]);
        for (std::uint64_t word; n >= 8; n -= 8) {
            std::memcpy(&word, text.data() + n - 8, 8);
            if (word != run) break;
        }
    }
    while (n > 0 && IsOneOf(text[n - 1], blanks)) --n;
    return {text.data(), n};
}
constexpr std::string_view TrimStart(std::string_view text, std::string_view blanks = kBlank) {
    std::size_t n = 0;
    while (n < text.size() && IsOneOf(text[n], blanks)) ++n;
    return {text.data() + n, text.size() - n};
}
constexpr std::string_view Trim(std::string_view text, std::string_view blanks = kBlank) {
    return TrimEnd(TrimStart(text, blanks), blanks);
}

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Eight bytes at once: in each byte below 0x80 that lies in a-z, the 0x20 bit goes.
inline std::uint64_t AsciiUpperWord(std::uint64_t x) {
    constexpr std::uint64_t kEach = 0x0101010101010101u;
    const std::uint64_t low7 = x & (0x7F * kEach);
    // 0x80 of a byte set: its low seven bits are at least 'a', or more than 'z' (no carry
    // reaches the next byte).
    const std::uint64_t fromA = low7 + (0x80 - 'a') * kEach;
    const std::uint64_t pastZ = low7 + (0x80 - 'z' - 1) * kEach;
    const std::uint64_t lower = fromA & ~pastZ & ~x & (0x80 * kEach);
    return x ^ lower >> 2;
}

// In place, eight bytes at a time.
inline void AsciiUpper(char* text, std::size_t size) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, text + i, 8);
        x = AsciiUpperWord(x);
        std::memcpy(text + i, &x, 8);
    }
    for (; i < size; ++i) text[i] = AsciiUpper(text[i]);
}

// Whether the `size` bytes at `text`, upper-cased, are the bytes at `upper`.
inline bool AsciiUpperEquals(const char* text, const char* upper, std::size_t size) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, text + i, 8);
        std::memcpy(&y, upper + i, 8);
        if (AsciiUpperWord(x) != y) return false;
    }
    for (; i < size; ++i)
        if (AsciiUpper(text[i]) != upper[i]) return false;
    return true;
}

inline std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    AsciiUpper(upper.data(), upper.size());
    return upper;
}

}  // namespace mibrox
