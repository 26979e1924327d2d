// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/codepage_guess.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace mibrox {
namespace {

using Bytes = std::array<unsigned char, kRussianLetterCount>;

// The bytes of а б в г д е ё ж з и й к л м н о п р с т у ф х ц ч ш щ ъ ы ь э ю я in one code
// page, capital and small.
struct LetterBytes {
    Bytes capital;
    Bytes small;
};

constexpr LetterBytes MakeLetterBytes(const UpperHalf& half) {
    LetterBytes bytes{};
    for (std::size_t i = 0; i < half.size(); ++i) {
        const std::optional<CyrillicLetter> letter = LetterOfCharacter(half[i]);
        if (!letter) continue;
        (letter->capital ? bytes.capital : bytes.small)[static_cast<std::size_t>(letter->index)] =
            static_cast<unsigned char>(0x80 + i);
    }
    return bytes;
}

// One entry per code page, in the order of CodePage.
template <typename Table>
using PerCodePage = std::array<Table, std::size(kCodePages)>;

constexpr PerCodePage<LetterBytes> kLetterBytes = [] {
    PerCodePage<LetterBytes> all{};
    for (const CodePage page : kCodePages) all[static_cast<std::size_t>(page)] = MakeLetterBytes(UpperHalfOf(page));
    return all;
}();

constexpr const LetterBytes& BytesOf(CodePage page) { return kLetterBytes[static_cast<std::size_t>(page)]; }

// KOI8-R orders the letters by their Latin sound-alikes and puts the small letters below the
// capitals, the reverse of windows-1251.
static_assert(BytesOf(CodePage::Windows1251).capital[0] == 0xC0 && BytesOf(CodePage::Windows1251).small[6] == 0xB8,
              "А and ё in windows-1251");
static_assert(BytesOf(CodePage::Cp866).capital[6] == 0xF0 && BytesOf(CodePage::Cp866).small[17] == 0xE0,
              "Ё and р in CP866");
static_assert(BytesOf(CodePage::Koi8r).capital[0] == 0xE1 && BytesOf(CodePage::Koi8r).small[32] == 0xD1,
              "А and я in KOI8-R");

// Byte -> letter, one table per code page; kNoLetter for bytes that are no Russian letter.
constexpr std::int8_t kNoLetter = -1;
constexpr std::int8_t kCapitalFlag = 64;
using LetterTable = std::array<std::int8_t, 256>;

constexpr LetterTable MakeLetterTable(const LetterBytes& bytes) {
    LetterTable table{};
    table.fill(kNoLetter);
    for (int i = 0; i < kRussianLetterCount; ++i) {
        table[bytes.small[i]] = static_cast<std::int8_t>(i);
        table[bytes.capital[i]] = static_cast<std::int8_t>(i | kCapitalFlag);
    }
    return table;
}

constexpr PerCodePage<LetterTable> kLetterTables = [] {
    PerCodePage<LetterTable> all{};
    for (const CodePage page : kCodePages) all[static_cast<std::size_t>(page)] = MakeLetterTable(BytesOf(page));
    return all;
}();

constexpr const LetterTable& LettersOf(CodePage page) { return kLetterTables[static_cast<std::size_t>(page)]; }

// Letter indexes, so that the pair table below reads as Russian.
// clang-format off
enum Letter : std::uint8_t {
    A, B, V, G, D, E, Yo, Zh, Z, I, J, K, L, M, N, O, P,
    R, S, T, U, F, Kh, Ts, Ch, Sh, Shch, Hard, Y, Soft, Ee, Yu, Ya
};
// clang-format on

struct LetterPair {
    Letter first;
    Letter second;
};

// The most frequent letter pairs of Russian text and of Russian names and place names.
// clang-format off
constexpr LetterPair kFrequentPairs[] = {
    {S, T}, {N, O}, {T, O}, {N, A}, {E, N}, {O, V}, {N, I}, {R, A}, {V, O}, {K, O},
    {P, O}, {R, O}, {A, L}, {R, E}, {E, R}, {P, R}, {L, I}, {O, L}, {V, A}, {E, T},
    {N, E}, {A, N}, {L, O}, {G, O}, {O, R}, {O, S}, {K, A}, {E, L}, {L, E}, {I, N},
    {I, S}, {T, I}, {T, A}, {O, M}, {I, T}, {O, T}, {L, A}, {D, E}, {A, T}, {D, A},
    {E, S}, {E, V}, {E, J}, {I, J}, {A, J}, {O, J}, {S, K}, {I, Ch}, {E, M}, {A, S},
    {T, R}, {I, Z}, {O, D}, {Ch, T}, {A, R}, {I, L}, {Z, A}, {A, K}, {E, D}, {R, I},
    {N, Y}, {A, M}, {I, M}, {M, I}, {M, A}, {V, E}, {K, I}, {S, E}, {D, I}, {S, O},
    {O, N}, {I, E}, {I, Ya}, {A, Ya}, {T, E}, {V, I}, {O, G}, {M, O}, {L, Soft}, {T, Soft},
    {D, O}, {U, S}, {S, I}, {K, U}, {A, D}, {G, E}, {R, U}, {O, B}, {N, T}, {I, R},
};
// clang-format on

using PairTable = std::array<std::array<bool, kRussianLetterCount>, kRussianLetterCount>;

constexpr PairTable MakePairTable() {
    PairTable table{};
    for (const LetterPair& pair : kFrequentPairs) table[pair.first][pair.second] = true;
    return table;
}

constexpr PairTable kIsFrequentPair = MakePairTable();

// What one reading of a text looks like.
struct Reading {
    int letters = 0;        // bytes that are Russian letters
    int pairs = 0;          // neighbouring letters
    int frequentPairs = 0;  // of those, frequent Russian pairs
    int words = 0;          // runs of two letters or more
    int miscasedWords = 0;  // runs with a small letter followed by a capital
};

Reading ReadAs(CodePage page, std::string_view text) {
    const LetterTable& letters = LettersOf(page);
    Reading reading;
    int previous = kNoLetter;
    int runLength = 0;
    bool runMiscased = false;
    auto endRun = [&] {
        if (runLength >= 2) {
            ++reading.words;
            if (runMiscased) ++reading.miscasedWords;
        }
        runLength = 0;
        runMiscased = false;
    };
    for (const char c : text) {
        const int entry = letters[static_cast<unsigned char>(c)];
        if (entry == kNoLetter) {
            endRun();
            previous = kNoLetter;
            continue;
        }
        ++reading.letters;
        ++runLength;
        if (previous != kNoLetter) {
            ++reading.pairs;
            if (kIsFrequentPair[previous & ~kCapitalFlag][entry & ~kCapitalFlag]) ++reading.frequentPairs;
            if ((previous & kCapitalFlag) == 0 && (entry & kCapitalFlag) != 0) runMiscased = true;
        }
        previous = entry;
    }
    endRun();
    return reading;
}

// Higher is more Russian-looking. The share of letters among the bytes above 127 tells CP866
// apart from the other two; windows-1251 and KOI8-R have letters at the same bytes, so the
// case pattern and the letter pairs tell those two apart.
int Score(const Reading& reading, int highBytes) {
    int score = 4000 * reading.letters / highBytes;
    if (reading.pairs > 0) score += 1000 * reading.frequentPairs / reading.pairs;
    if (reading.words > 0) score -= 2000 * reading.miscasedWords / reading.words;
    return score;
}

// Fewer letters than this cannot be judged.
constexpr int kLettersToJudge = 2;

}  // namespace

std::optional<CyrillicLetter> ReadLetter(CodePage page, unsigned char byte) {
    const int entry = LettersOf(page)[byte];
    if (entry == kNoLetter) return std::nullopt;
    return CyrillicLetter{entry & ~kCapitalFlag, (entry & kCapitalFlag) != 0};
}

unsigned char LetterByte(CodePage page, CyrillicLetter letter) {
    const LetterBytes& bytes = BytesOf(page);
    return letter.capital ? bytes.capital[letter.index] : bytes.small[letter.index];
}

CodePageGuess GuessCodePage(std::string_view text) {
    int highBytes = 0;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) ++highBytes;
    }
    if (highBytes == 0) return {};

    CodePageGuess guess{false, CodePage::Windows1251};
    int bestScore = 0;
    int bestLetters = 0;
    bool first = true;
    for (const CodePage page : kCodePages) {
        const Reading reading = ReadAs(page, text);
        const int score = Score(reading, highBytes);
        if (first || score > bestScore) {
            guess.codePage = page;
            bestScore = score;
            bestLetters = reading.letters;
            first = false;
        }
    }
    if (bestLetters < kLettersToJudge) guess.codePage = CodePage::Windows1251;
    return guess;
}

}  // namespace mibrox
