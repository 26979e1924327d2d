// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/codepage_guess.h"

namespace mibrox {
namespace {

// Checks the code-page letter tables and the guesser that picks a code page from raw bytes.
// Letters go through LetterByte and back through ReadLetter in each page, and a few fixed bytes
// anchor the tables. Russian texts written in UTF-8 are turned by LetterOfCodePoint and Encode
// into single-byte text, which GuessCodePage must then place without being told the page. Encode
// relies on LetterByte, so the guessing tests mean little while the letter tests fail.
constexpr CodePage kAllPages[] = {CodePage::Windows1251, CodePage::Cp866, CodePage::Koi8r};

const char* NameOf(CodePage page) {
    switch (page) {
        case CodePage::Cp866: return "CP866";
        case CodePage::Koi8r: return "KOI8-R";
        // Leaves the switch for the shared return below, so the function returns a name on every
        // path.
        case CodePage::Windows1251: break;
    }
    return "windows-1251";
}

// The letter of a Unicode code point: А..Я are U+0410..U+042F and а..я U+0430..U+044F in
// alphabet order without Ё/ё, which sit at U+0401/U+0451 and come after Е/е in the alphabet.
CyrillicLetter LetterOfCodePoint(char32_t point) {
    // Both forms of this letter must be caught before the arithmetic: U+0401 lies below А and
    // would give a negative offset, while U+0451 is 33 past а and would end up as 34, beyond the
    // last index, 32.
    if (point == U'Ё') return {6, true};
    if (point == U'ё') return {6, false};
    const bool capital = point < U'а';
    const int offset = static_cast<int>(point - (capital ? U'А' : U'а'));
    // The letters from Ж on move up by one to leave index 6 to Ё. For example ж, U+0436, has
    // offset 6 and becomes index 7, while е has offset 5 and stays 5.
    return {offset < 6 ? offset : offset + 1, capital};
}

// Encodes UTF-8 Russian text in the code page, Latin text kept as it is.
std::string Encode(std::string_view utf8, CodePage page) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size();) {
        // Read as unsigned because a signed char would make every byte above 127 negative, and so
        // less than 0x80.
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            bytes += static_cast<char>(lead);
            ++i;
            continue;
        }
        // Joins the low 5 bits of the lead byte with the low 6 of the next: Ж is D0 96, so 0x10 <<
        // 6 | 0x16 gives 0x416. The input must therefore hold just ASCII and two-byte Russian
        // letters; a long dash, for instance, takes three bytes.
        const char32_t point = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
        bytes += static_cast<char>(LetterByte(page, LetterOfCodePoint(point)));
        i += 2;
    }
    return bytes;
}

TEST(CodePageLetters, EveryLetterHasItsOwnByteAndReadsBack) {
    for (const CodePage page : kAllPages) {
        std::set<unsigned char> used;
        for (int index = 0; index < kRussianLetterCount; ++index) {
            for (const bool capital : {false, true}) {
                const CyrillicLetter letter{index, capital};
                const unsigned char byte = LetterByte(page, letter);
                EXPECT_GE(byte, 0x80) << NameOf(page) << " letter " << index;
                EXPECT_EQ(ReadLetter(page, byte), letter) << NameOf(page) << " byte " << int{byte};
                used.insert(byte);
            }
        }
        // 33 letters in two cases must give 66 different bytes, as a set drops duplicates.
        EXPECT_EQ(used.size(), 2u * kRussianLetterCount) << NameOf(page);
        int letterBytes = 0;
        // Having read the 66 letter bytes back, the count over all 256 values shows that no
        // further byte passes for a letter. The counter is an int because an unsigned char would
        // wrap at 255 and never end the loop.
        for (int byte = 0; byte < 256; ++byte) {
            if (ReadLetter(page, static_cast<unsigned char>(byte))) ++letterBytes;
        }
        EXPECT_EQ(letterBytes, 2 * kRussianLetterCount) << NameOf(page);
    }
}

// Reading back what was written cannot notice two letters swapped in both directions, so some
// bytes are compared with fixed values.
TEST(CodePageLetters, KnownBytes) {
    // Ж, ж and ё, from the code pages' published charts.
    EXPECT_EQ(LetterByte(CodePage::Windows1251, {7, true}), 0xC6);
    EXPECT_EQ(LetterByte(CodePage::Cp866, {7, false}), 0xA6);
    EXPECT_EQ(LetterByte(CodePage::Koi8r, {7, false}), 0xD6);
    // KOI8-R puts the small letters below the capitals, the reverse of the other two pages.
    EXPECT_EQ(LetterByte(CodePage::Koi8r, {7, true}), 0xF6);
    EXPECT_EQ(LetterByte(CodePage::Windows1251, {6, false}), 0xB8);
    EXPECT_EQ(LetterByte(CodePage::Cp866, {6, false}), 0xF1);
    EXPECT_EQ(LetterByte(CodePage::Koi8r, {6, false}), 0xA3);
}

// Texts as they appear in sysop, station and location fields and in log messages.
const std::vector<std::string> kRussianTexts = {
    "Сергей Волков",
    "Олег Смирнов",
    "Андрей Кузнецов",
    "Наталья Ёлкина",
    "ИВАНОВ ПЁТР",
    "Москва",
    "Новосибирск",
    "Санкт-Петербург, Россия",
    "Кот",
    "Дом",
    "кот",
    "Vasya Пупкин",
    "Dmitry Ivanov, г. Тула",
    "Сергей Волков from Москва, Россия",
    "Станция на Таганке",
};

TEST(GuessCodePage, RussianTextIsReadInItsOwnCodePage) {
    for (const std::string& text : kRussianTexts) {
        for (const CodePage page : kAllPages) {
            // The guesser gets the bytes alone; the page used to encode them is known just to the
            // test.
            const CodePageGuess guess = GuessCodePage(Encode(text, page));
            EXPECT_FALSE(guess.pureAscii) << text;
            EXPECT_EQ(guess.codePage, page)
                << text << " in " << NameOf(page) << " taken for " << NameOf(guess.codePage);
        }
    }
}

TEST(GuessCodePage, AsciiNeedsNoDecision) {
    // The last text holds a tab and 0x7F, the highest ASCII value, so control characters must not
    // count as a reason to guess.
    for (const std::string text : {"", "Sergei Volkov", "2:5020/52 from Moscow, Russia", "tab\tand\x7f"}) {
        const CodePageGuess guess = GuessCodePage(text);
        EXPECT_TRUE(guess.pureAscii) << text;
        EXPECT_EQ(guess.codePage, CodePage::Windows1251) << text;
    }
}

TEST(GuessCodePage, TooFewLettersFallBackToWindows1251) {
    for (const CodePage page : kAllPages) {
        // Latin letters around a single Russian one add no evidence: Ж written in CP866 is still
        // answered with windows-1251, the fallback.
        for (const std::string text : {"Ж", "ж", "Ivan Ж. Petrov", "Я"}) {
            const CodePageGuess guess = GuessCodePage(Encode(text, page));
            EXPECT_FALSE(guess.pureAscii);
            EXPECT_EQ(guess.codePage, CodePage::Windows1251) << text << " in " << NameOf(page);
        }
    }
    // Bytes that are letters in no code page at all.
    EXPECT_EQ(GuessCodePage("\xB0\xB0").codePage, CodePage::Windows1251);
}

}  // namespace
}  // namespace mibrox
