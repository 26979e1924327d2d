// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Guessing the Cyrillic code page of one short log text (a field, or one line's message).
// A log holds what each remote sent in its own code page, so one file mixes windows-1251,
// CP866 and KOI8-R; every text is judged on its own. Plain C++, so it can be fuzzed.

#include <optional>
#include <string_view>

#include "common/code_pages.h"

namespace mibrox {

// Letters of the Russian alphabet by index, in alphabet order:
// а б в г д е ё ж з и й к л м н о п р с т у ф х ц ч ш щ ъ ы ь э ю я (0 .. 32).
inline constexpr int kRussianLetterCount = 33;

struct CyrillicLetter {
    int index = 0;  // 0 .. kRussianLetterCount - 1
    bool capital = false;

    friend bool operator==(const CyrillicLetter&, const CyrillicLetter&) = default;
};

// The Russian letter of a Unicode character: А..Я are U+0410..U+042F and а..я U+0430..U+044F
// in alphabet order without Ё and ё, which sit at U+0401 and U+0451 and come after Е and е.
// None for any other character.
constexpr std::optional<CyrillicLetter> LetterOfCharacter(char32_t c) {
    constexpr int kYoIndex = 6;
    if (c == U'Ё' || c == U'ё') return CyrillicLetter{kYoIndex, c == U'Ё'};
    const bool capital = c >= U'А' && c <= U'Я';
    if (!capital && !(c >= U'а' && c <= U'я')) return std::nullopt;
    const int offset = static_cast<int>(c - (capital ? U'А' : U'а'));
    return CyrillicLetter{offset < kYoIndex ? offset : offset + 1, capital};
}

// The Russian letter a byte stands for in the code page; none for any other byte.
std::optional<CyrillicLetter> ReadLetter(CodePage page, unsigned char byte);

// The byte that stands for the letter in the code page.
unsigned char LetterByte(CodePage page, CyrillicLetter letter);

struct CodePageGuess {
    bool pureAscii = true;  // no byte above 127: every code page reads the text alike
    CodePage codePage = CodePage::Windows1251;
};

// Reads the text as each code page and keeps the most Russian-looking reading. Ties and texts
// with too few letters to judge go to windows-1251, the system's own code page.
CodePageGuess GuessCodePage(std::string_view text);

}  // namespace mibrox
