// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/code_pages.h"

#include <cstdint>
#include <cstring>

namespace mibrox {
namespace {

// The UTF-8 bytes of one character of the upper half: two or three (every character of the
// three tables lies below U+10000).
struct Utf8Sequence {
    // A two-byte character leaves the third byte 0; length tells how many count.
    char bytes[3];
    std::uint8_t length;
};

using Utf8Half = std::array<Utf8Sequence, 128>;

// Expects c of 0x80 or above. U+2116 takes the three-byte form: 0x2116 >> 12 is 2, giving E2, the
// middle six bits are 4, giving 84, and the low six are 0x16, giving 96.
constexpr Utf8Sequence EncodeUtf8(char16_t c) {
    if (c < 0x800) return {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}, 2};
    return {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<char>(0x80 | (c & 0x3F))},
            3};
}

constexpr Utf8Half MakeUtf8Half(const UpperHalf& half) {
    Utf8Half table{};
    for (std::size_t i = 0; i < half.size(); ++i) table[i] = EncodeUtf8(half[i]);
    return table;
}

// The order must be that of the CodePage values, because WriteUtf8 uses the page as the index.
constexpr std::array<Utf8Half, 3> kUtf8Halves{MakeUtf8Half(kWindows1251UpperHalf), MakeUtf8Half(kCp866UpperHalf),
                                              MakeUtf8Half(kKoi8rUpperHalf)};

static_assert(kUtf8Halves[0][0x41].length == 2 && kUtf8Halves[0][0x41].bytes[0] == '\xD0' &&
                  kUtf8Halves[0][0x41].bytes[1] == '\x91',
              "windows-1251 0xC1 is U+0411, D0 91 in UTF-8");

// The length of the run of ASCII bytes at the start of [p, end), eight bytes at a time.
std::size_t AsciiRun(const char* p, const char* end) {
    const char* start = p;
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        // A set top bit somewhere in the word ends the fast loop; the byte loop below then finds
        // the exact place.
        if (word & 0x8080808080808080u) break;
        p += 8;
    }
    while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
    return static_cast<std::size_t>(p - start);
}

}  // namespace

// Needs room for three bytes per input byte at out, writes no terminator and returns the end of
// what it wrote.
char* WriteUtf8(char* out, std::string_view bytes, CodePage page) {
    const Utf8Half& half = kUtf8Halves[static_cast<std::size_t>(page)];
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        const std::size_t ascii = AsciiRun(p, end);
        std::memcpy(out, p, ascii);
        out += ascii;
        p += ascii;
        // A text that ends in ASCII is finished here; reading *p would go past its end.
        if (p == end) break;
        const Utf8Sequence& sequence = half[static_cast<unsigned char>(*p) - 0x80];
        // A fixed size spares a branch on the length. After a two-byte character the spare byte is
        // overwritten by the next one or lies beyond the returned end.
        std::memcpy(out, sequence.bytes, 3);  // the room of three bytes is there
        out += sequence.length;
        ++p;
    }
    return out;
}

// Grows the string to the worst case, writes in place and cuts it back. bytes must not point into
// out, since the first resize may move its buffer.
void AppendUtf8(std::string& out, std::string_view bytes, CodePage page) {
    const std::size_t old = out.size();
    out.resize(old + kUtf8PerByte * bytes.size());
    out.resize(static_cast<std::size_t>(WriteUtf8(out.data() + old, bytes, page) - out.data()));
}

std::string ToUtf8(std::string_view bytes, CodePage page) {
    std::string out;
    out.reserve(bytes.size());
    AppendUtf8(out, bytes, page);
    return out;
}

Utf8Character ReadUtf8Character(std::string_view s) {
    if (s.empty()) return {};
    const auto lead = static_cast<unsigned char>(s[0]);
    if (lead < 0x80) return {lead, 1};
    // 80 to BF only continue a character, C0 and C1 could only begin overlong forms, and a lead
    // above F4 would pass U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return {};
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const char32_t least = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
    if (s.size() < length) return {};
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. D0 91
    // gives 0x10, then 0x10 << 6 | 0x11 = 0x411.
    char32_t c = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[i]);
        if ((next & 0xC0) != 0x80) return {};
        c = (c << 6) | (next & 0x3Fu);
    }
    // Refuses overlong forms such as E0 81 81, which would decode to 0x41, and the surrogates.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
    return {c, length};
}

std::string FromUtf8(std::string_view utf8, CodePage page) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const Utf8Character c = ReadUtf8Character(utf8);
        // Malformed input advances by one byte, so the loop always ends and each byte skipped this
        // way leaves its own '?'.
        utf8.remove_prefix(c.length > 0 ? c.length : 1);
        const std::optional<unsigned char> byte = c.length > 0 ? ByteOf(page, c.code) : std::nullopt;
        out += static_cast<char>(byte.value_or('?'));
    }
    return out;
}

}  // namespace mibrox
