#include "common/codepage_guess.h"

#include <array>
#include <cstdint>

namespace mibrox {
namespace {

using Bytes = std::array<unsigned char, kRussianLetterCount>;

struct LetterBytes {
    Bytes capital;
    Bytes small;
};

// The bytes of а б в г д е ё ж з и й к л м н о п р с т у ф х ц ч ш щ ъ ы ь э ю я.
constexpr LetterBytes kWindows1251{
    {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xA8, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF,
     0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF},
    {0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xB8, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF,
     0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF},
};

constexpr LetterBytes kCp866{
    {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0xF0, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F,
     0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F},
    {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xF1, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF,
     0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF},
};

// KOI8-R orders the letters by their Latin sound-alikes and puts the small letters below the
// capitals, the reverse of windows-1251.
constexpr LetterBytes kKoi8r{
    {0xE1, 0xE2, 0xF7, 0xE7, 0xE4, 0xE5, 0xB3, 0xF6, 0xFA, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF0,
     0xF2, 0xF3, 0xF4, 0xF5, 0xE6, 0xE8, 0xE3, 0xFE, 0xFB, 0xFD, 0xFF, 0xF9, 0xF8, 0xFC, 0xE0, 0xF1},
    {0xC1, 0xC2, 0xD7, 0xC7, 0xC4, 0xC5, 0xA3, 0xD6, 0xDA, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0,
     0xD2, 0xD3, 0xD4, 0xD5, 0xC6, 0xC8, 0xC3, 0xDE, 0xDB, 0xDD, 0xDF, 0xD9, 0xD8, 0xDC, 0xC0, 0xD1},
};

constexpr const LetterBytes& BytesOf(CodePage page) {
    switch (page) {
        case CodePage::Cp866: return kCp866;
        case CodePage::Koi8r: return kKoi8r;
        case CodePage::Windows1251: break;
    }
    return kWindows1251;
}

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

constexpr std::array<LetterTable, 3> kLetterTables{
    MakeLetterTable(kWindows1251), MakeLetterTable(kCp866), MakeLetterTable(kKoi8r)};

constexpr const LetterTable& LettersOf(CodePage page) { return kLetterTables[static_cast<int>(page)]; }

// Letter indexes, so that the pair table below reads as Russian.
enum Letter : std::uint8_t {
    A, B, V, G, D, E, Yo, Zh, Z, I, J, K, L, M, N, O, P,
    R, S, T, U, F, Kh, Ts, Ch, Sh, Shch, Hard, Y, Soft, Ee, Yu, Ya
};

struct LetterPair {
    Letter first;
    Letter second;
};

// The most frequent letter pairs of Russian text and of Russian names and place names.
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
    for (const CodePage page : {CodePage::Windows1251, CodePage::Cp866, CodePage::Koi8r}) {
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
