// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The marker words of session body lines. A body line holds a marker when the word occurs
// anywhere from column 24 on ("3450 CPS, Received '...'" holds "Received"). One table lists
// each word with its bit; the search over a line is built from that table when the program is
// compiled: a hash of the words' first four bytes that gives each head a slot of its own, and
// the vector prefilter of the ranges a word's first and second bytes lie in. A word added to the table is
// found by every form of the search.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/byte_scan.h"

namespace mibrox {

struct MarkerWord {
    std::string_view word;  // at least 4 bytes, the first one printable ASCII
    unsigned bit;
};

inline constexpr unsigned kHandshakeTime = 1;
inline constexpr unsigned kEstablishing = 2;
inline constexpr unsigned kResendingFromOffset = 4;
inline constexpr unsigned kTransmittingFromOffset = 8;
inline constexpr unsigned kSent = 16;
inline constexpr unsigned kReceivingFileWas = 32;
inline constexpr unsigned kReceived = 64;
inline constexpr unsigned kPartOf = 128;
inline constexpr unsigned kFileRequest = 256;
inline constexpr unsigned kReceivingFromOffset = 512;

inline constexpr std::array kBodyLineMarkers = {
    MarkerWord{"Handshake time", kHandshakeTime},
    MarkerWord{"Establishing", kEstablishing},
    MarkerWord{"Resending from offset", kResendingFromOffset},
    MarkerWord{"Transmitting from offset", kTransmittingFromOffset},
    MarkerWord{"Sent", kSent},
    MarkerWord{"Receiving file was", kReceivingFileWas},
    MarkerWord{"Received", kReceived},
    MarkerWord{"Part of", kPartOf},
    MarkerWord{"File request", kFileRequest},
    MarkerWord{"Receiving from offset", kReceivingFromOffset},
};

// The search tables of a list of marker words, made at compile time; a list the tables cannot
// be made for (a word too short, two equal words, no hash found) does not compile.
template <std::size_t N>
class MarkerSearch {
public:
    static constexpr std::size_t kMostSlots = 64;
    static_assert(N >= 1 && N <= 32, "a slot keeps its words as bits of 32");

    consteval explicit MarkerSearch(const std::array<MarkerWord, N>& list) : words(list) {
        shortest = words[0].word.size();
        firstLow = firstHigh = words[0].word[0];
        secondLow = secondHigh = words[0].word[1];
        for (std::size_t i = 0; i < N; ++i) {
            const std::string_view w = words[i].word;
            if (w.size() < 4) throw "a marker word has fewer than 4 bytes";
            if (w[0] <= ' ' || w[0] > '~') throw "a marker word begins with a blank, control or non-ASCII byte";
            if (words[i].bit == 0) throw "a marker word has no bit";
            for (std::size_t j = 0; j < i; ++j)
                if (words[j].word == w) throw "a marker word is listed twice";
            shortest = w.size() < shortest ? w.size() : shortest;
            firstLow = w[0] < firstLow ? w[0] : firstLow;
            firstHigh = w[0] > firstHigh ? w[0] : firstHigh;
            secondLow = w[1] < secondLow ? w[1] : secondLow;
            secondHigh = w[1] > secondHigh ? w[1] : secondHigh;
        }
        findHash();
    }

    // The first four bytes of a text as one little-endian word.
    static constexpr std::uint32_t Head(std::string_view text) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24;
    }
    constexpr std::uint32_t slotOf(std::uint32_t head) const { return (head * factor) >> shift; }

    std::array<MarkerWord, N> words;
    std::size_t shortest = 0;
    char firstLow = 0;  // the first bytes lie in firstLow..firstHigh
    char firstHigh = 0;
    char secondLow = 0;  // the second bytes lie in secondLow..secondHigh
    char secondHigh = 0;
    // Slot of a head: (head * factor) >> shift. An empty slot has no members.
    std::uint32_t factor = 0;
    unsigned shift = 0;
    std::size_t slots = 0;
    std::array<std::uint32_t, kMostSlots> heads{};
    std::array<std::uint32_t, kMostSlots> members{};  // bit i: words[i] has this slot's head

private:
    // The fewest slots (a power of two) and a multiplier that give every distinct head a slot
    // of its own.
    consteval void findHash() {
        std::array<std::uint32_t, N> distinct{};
        std::size_t count = 0;
        for (const MarkerWord& w : words) {
            bool known = false;
            for (std::size_t k = 0; k < count; ++k) known = known || distinct[k] == Head(w.word);
            if (!known) distinct[count++] = Head(w.word);
        }
        for (slots = std::bit_ceil(count < 2 ? std::size_t{2} : count); slots <= kMostSlots; slots *= 2) {
            shift = 32 - static_cast<unsigned>(std::countr_zero(slots));
            for (std::uint32_t tried = 0, f = 0x9E3779B1u; tried < 20000; ++tried, f += 2) {
                factor = f;
                if (fill(distinct, count)) return;
            }
        }
        throw "no multiplier gives the marker heads a slot each";
    }

    consteval bool fill(const std::array<std::uint32_t, N>& distinct, std::size_t count) {
        heads.fill(0);
        members.fill(0);
        std::array<bool, kMostSlots> used{};
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint32_t slot = slotOf(distinct[k]);
            if (used[slot]) return false;
            used[slot] = true;
            heads[slot] = distinct[k];
        }
        for (std::size_t i = 0; i < N; ++i) members[slotOf(Head(words[i].word))] |= std::uint32_t{1} << i;
        return true;
    }
};

inline constexpr MarkerSearch kBodyLineMarkerSearch{kBodyLineMarkers};

namespace bytes {

// The markers of `Search` that begin at `p` and end by `end` (none when fewer than four bytes
// are left before end); the four bytes at p can be read.
template <const auto& Search>
unsigned MarkersAt(const char* p, const char* end) {
    constexpr std::uint32_t kFactor = Search.factor;
    constexpr unsigned kShift = Search.shift;
    std::uint32_t head = Load4(p);
    if constexpr (std::endian::native == std::endian::big)
        head = (head >> 24) | ((head >> 8) & 0xFF00u) | ((head << 8) & 0xFF0000u) | (head << 24);
    const std::uint32_t slot = (head * kFactor) >> kShift;
    if (Search.heads[slot] != head) return 0;
    unsigned found = 0;
    for (std::uint32_t m = Search.members[slot]; m != 0; m &= m - 1) {
        const MarkerWord& w = Search.words[static_cast<std::size_t>(std::countr_zero(m))];
        if (end - p >= static_cast<std::ptrdiff_t>(w.word.size()) && SameBytes(p, w.word.data(), w.word.size()))
            found |= w.bit;
    }
    return found;
}

namespace portable {

// The markers of `Search` found in text[from, width); the text has 16 readable bytes past `width`.
template <const auto& Search>
unsigned FindMarkers(const char* text, std::size_t width, std::size_t from) {
    if (width < from + Search.shortest) return 0;
    const char* const end = text + width;
    unsigned found = 0;
    for (const char* p = text + from; p <= end - Search.shortest; ++p) found |= MarkersAt<Search>(p, end);
    return found;
}

}  // namespace portable

#if MIBROX_HAS_SSE2
namespace sse2 {

// Bit i set: byte i of `v` lies in Low..High, in three operations: the bytes moved down by Low
// (wrapping round) lie at most High - Low.
template <char Low, char High>
unsigned InRange(__m128i v) {
    const __m128i span = _mm_set1_epi8(static_cast<char>(High - Low));
    const __m128i moved = _mm_sub_epi8(v, _mm_set1_epi8(Low));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(moved, span), span)));
}

// Only the places where a word may begin are looked up: a first byte within the words' range
// of first bytes, followed by one within their range of second bytes.
template <const auto& Search>
unsigned FindMarkers(const char* text, std::size_t width, std::size_t from) {
    constexpr std::size_t kShortest = Search.shortest;
    if (width < from + kShortest) return 0;
    const char* const end = text + width;
    const char* const limit = end - kShortest + 1;  // the places a word fits before
    unsigned found = 0;
    for (const char* p = text + from; p < limit; p += 16) {
        unsigned mask = InRange<Search.firstLow, Search.firstHigh>(Load(p)) &
                        InRange<Search.secondLow, Search.secondHigh>(Load(p + 1));
        // Places of the last vector at or past `limit` leave too few bytes for any word.
        for (; mask != 0; mask &= mask - 1) found |= MarkersAt<Search>(p + std::countr_zero(mask), end);
    }
    return found;
}

}  // namespace sse2
#endif

}  // namespace bytes

}  // namespace mibrox
