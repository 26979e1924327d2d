// SPDX-License-Identifier: GPL-3.0-or-later
// The files window's name filter: wildcards, several masks, letter case ignored in Latin and
// Cyrillic, "?" standing for one character whatever its bytes.

#include "browse/name_mask.h"

#include <gtest/gtest.h>

#include <string>

using namespace mibrox;

// Runs pairs of mask and file name through NameMask, then checks the letter folding by itself. A
// "?" needs exactly one character, so "*.P?T" refuses "3AAC70F1.PT", yet it takes a whole two-byte
// Cyrillic letter. A mask that is empty or just separators matches any name.
TEST(NameMask, MatchesAsTheUserMeansIt) {
    const struct {
        const char* mask;
        const char* name;
        bool matches;
    } cases[] = {
        {"", "ANY.PKT", true},
        {"*.TIC", "385811A2.TIC", true},
        {"*.TIC", "385811a2.tic", true},
        {"*.tic", "385811A2.TIC.BAK", false},
        {"NODELIST.*", "nodelist.z52", true},
        {"NODELIST.*", "NODEDIFF.A52", false},
        {"*.PKT", "3AAC70F1.PKT", true},
        {"*.P?T", "3AAC70F1.PKT", true},
        {"*.P?T", "3AAC70F1.PT", false},
        {"*.MO?", "0000FC22.MO1", true},
        {"*.TIC; NODELIST.*", "NODELIST.Z52", true},
        {"*.TIC; NODELIST.*", "00001190.MO6", false},
        {"*photo*", "Andrey's photos.zip", true},
        {"*a*b*c", "aXbXbXc", true},
        {"*a*b*c", "aXbXcX", false},
        {"0000FC22.MO1", "0000fc22.mo1", true},
        {"отчёт*", "Отчёт за год.txt", true},
        {"ОТЧЁТ ЗА ГОД.TXT", "отчёт за год.txt", true},
        {"?тчёт*", "Отчёт за год.txt", true},
        {"??чёт*", "Отчёт за год.txt", true},
        {"отчет*", "Отчёт за год.txt", false},
        {" ; ", "ANY.PKT", true},
    };
    for (const auto& c : cases) EXPECT_EQ(NameMask(c.mask).matches(c.name), c.matches) << c.mask << " / " << c.name;
}

// Folding keeps letters distinct: "Ё" becomes "ё" and not "е", which is why the mask "отчет*"
// misses "Отчёт".
TEST(NameMask, FoldsLatinAndCyrillicCapitalsOnly) {
    EXPECT_EQ(FoldLetterCase("ABC xyz 1.PKT"), "abc xyz 1.pkt");
    EXPECT_EQ(FoldLetterCase("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"), "абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    // These capitals lie 80 code points before their small letters, while "А" to "Я" lie 32 before
    // theirs, so the two ranges need different steps.
    EXPECT_EQ(FoldLetterCase("ЀЂЄІЇЎЏ"), "ѐђєіїўџ");
    EXPECT_EQ(FoldLetterCase("№ — ü"), "№ — ü");
}
