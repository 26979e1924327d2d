// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The byte searches run on every line of a log: the line feeds of a block, the first special
// byte of a line, a byte within a line, the end of a line's text, and the copy of a line into a
// blank-padded buffer. Each has a portable form and, where the processor has SSE2 and the build
// has MIBROX_SIMD on, a vector form; the reader and the recognizer call them through `fast`.
// The tests hold both forms against plain searches.
//
// A vector form may read (CopyLine: also write) up to 16 bytes past the range it is given; the
// reader's block and line buffers keep that much to spare. The results are the same.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/ascii_text.h"

#if defined(__SSE2__) && !defined(MIBROX_PORTABLE_ONLY)
#define MIBROX_HAS_SSE2 1
#include <emmintrin.h>
#else
#define MIBROX_HAS_SSE2 0
#endif

namespace mibrox::bytes {

inline constexpr char kCtrlZ = 26;

namespace portable {

// Bytes of the text without its trailing blanks.
inline std::size_t TextWidth(const char* text, std::size_t size) { return TrimEnd({text, size}).size(); }

// The first byte `c` in [p, last], or null.
inline const char* FindByte(const char* p, const char* last, char c) {
    for (; p <= last; ++p)
        if (*p == c) return p;
    return nullptr;
}

// The first line feed, tab or Ctrl-Z in [p, end), or end.
inline const char* FindSpecial(const char* p, const char* end) {
    while (p < end && *p != '\n' && *p != '\t' && *p != kCtrlZ) ++p;
    return p;
}

// Copies a line of `width` bytes to `out` and blanks what the buffer's previous text used
// beyond it.
inline void CopyLine(const char* p, std::size_t width, std::size_t previousWidth, char* out) {
    std::memcpy(out, p, width);
    if (previousWidth > width) std::memset(out + width, ' ', previousWidth - width);
}

// Bit i set: p[i] is a line feed, for the 64 bytes at p.
inline std::uint64_t LineFeedBits(const char* p) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 64; ++i) bits |= static_cast<std::uint64_t>(p[i] == '\n') << i;
    return bits;
}

}  // namespace portable

#if MIBROX_HAS_SSE2
namespace sse2 {

inline __m128i Load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline unsigned Equal(__m128i v, char c) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
}

// Looked at 16 bytes at a time from the end.
inline std::size_t TextWidth(const char* text, std::size_t n) {
    while (n >= 16) {
        const unsigned text16 = ~Equal(Load(text + n - 16), ' ') & 0xFFFFu;
        if (text16 != 0) return n - 16 + (32 - static_cast<std::size_t>(std::countl_zero(text16)));
        n -= 16;
    }
    return portable::TextWidth(text, n);
}

inline const char* FindByte(const char* p, const char* last, char c) {
    for (; p <= last; p += 16) {
        unsigned mask = Equal(Load(p), c);
        const std::ptrdiff_t left = last - p;
        mask &= (2u << (left < 15 ? left : 15)) - 1;
        if (mask != 0) return p + std::countr_zero(mask);
    }
    return nullptr;
}

// One pass finds all three.
inline const char* FindSpecial(const char* p, const char* end) {
    while (end - p >= 16) {
        const __m128i v = Load(p);
        if (const unsigned mask = Equal(v, '\n') | Equal(v, '\t') | Equal(v, kCtrlZ)) return p + std::countr_zero(mask);
        p += 16;
    }
    return portable::FindSpecial(p, end);
}

// 16 bytes at a time; at least 16 blanks follow the text.
inline void CopyLine(const char* p, std::size_t width, std::size_t previousWidth, char* out) {
    for (std::size_t i = 0; i < width; i += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Load(p + i));
    const __m128i blanks = _mm_set1_epi8(' ');
    std::size_t i = width;
    do {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), blanks);
        i += 16;
    } while (i < previousWidth);
}

// The four vectors written out: the loop is not unrolled otherwise.
inline std::uint64_t LineFeedBits(const char* p) {
    const std::uint64_t a = Equal(Load(p), '\n');
    const std::uint64_t b = Equal(Load(p + 16), '\n');
    const std::uint64_t c = Equal(Load(p + 32), '\n');
    const std::uint64_t d = Equal(Load(p + 48), '\n');
    return a | b << 16 | c << 32 | d << 48;
}

}  // namespace sse2
namespace fast = sse2;
#else
namespace fast = portable;
#endif

// Eight (four) bytes as one word, for comparing words at a time.
inline std::uint64_t Load8(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    return x;
}
inline std::uint32_t Load4(const char* p) {
    std::uint32_t x;
    std::memcpy(&x, p, 4);
    return x;
}

// Whether n bytes at a and b are equal, compared eight (or four) at a time; the last word
// compared may overlap the one before it.
inline bool SameBytes(const char* a, const char* b, std::size_t n) {
    if (n >= 8) {
        for (; n > 8; a += 8, b += 8, n -= 8)
            if (Load8(a) != Load8(b)) return false;
        return Load8(a + n - 8) == Load8(b + n - 8);
    }
    if (n >= 4) return Load4(a) == Load4(b) && Load4(a + n - 4) == Load4(b + n - 4);
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace mibrox::bytes
