// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ascii_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mibrox {
namespace {

TEST(AsciiText, Trims) {
    struct Case {
        std::string_view text;
        std::string_view blanks;
        std::string_view start, end, both;
    };
    const std::vector<Case> cases = {
        {"", kBlank, "", "", ""},
        {"   ", kBlank, "", "", ""},
        {"  a b  ", kBlank, "a b  ", "  a b", "a b"},
        {"\t a \t", kBlank, "\t a \t", "\t a \t", "\t a \t"},  // tabs stay unless asked for
        {"\t a \t", kBlankOrTab, "a \t", "\t a", "a"},
        {"\xC0\xE0 ", kBlank, "\xC0\xE0 ", "\xC0\xE0", "\xC0\xE0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(TrimStart(c.text, c.blanks), c.start);
        EXPECT_EQ(TrimEnd(c.text, c.blanks), c.end);
        EXPECT_EQ(Trim(c.text, c.blanks), c.both);
    }
    static_assert(TrimEnd("ab  ") == "ab");
}

TEST(AsciiText, UpperCaseChangesAsciiLettersOnly) {
    // Every byte: only a-z change, to A-Z; windows-1251 letters stay.
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const char expected = b >= 'a' && b <= 'z' ? static_cast<char>(b - 32) : c;
        EXPECT_EQ(AsciiUpper(c), expected) << b;
        char inPlace[1] = {c};
        AsciiUpper(inPlace, 1);
        EXPECT_EQ(inPlace[0], expected) << b;
        EXPECT_EQ(AsciiLower(expected),
                  b >= 'a' && b <= 'z' ? c : (b >= 'A' && b <= 'Z' ? static_cast<char>(b + 32) : c));
    }
    EXPECT_EQ(AsciiUpper(std::string_view("nodediff.a52 \xE0\xFF")), "NODEDIFF.A52 \xE0\xFF");
    EXPECT_TRUE(AsciiUpperEquals("nodediff.a52 \xE0", "NODEDIFF.A52 \xE0", 14));
    EXPECT_FALSE(AsciiUpperEquals("nodediff.a52 \xE0", "NODEDIFF.A52 \xC0", 14));  // Cyrillic stays as it is
    EXPECT_FALSE(AsciiUpperEquals("NODEDIFF", "nodediff", 8));                     // the second text is upper case
    // Texts of every length and offset up to some words long, every byte value among them.
    std::string all(256, ' ');
    for (int b = 0; b < 256; ++b) all[static_cast<std::size_t>(b)] = static_cast<char>((b * 7 + 97) % 256);
    for (std::size_t at = 0; at < 9; ++at) {
        for (std::size_t size = 0; at + size <= all.size(); size += 1 + size / 4) {
            std::string text = all;
            AsciiUpper(text.data() + at, size);
            for (std::size_t i = 0; i < all.size(); ++i) {
                const bool inside = i >= at && i < at + size;
                ASSERT_EQ(text[i], inside ? AsciiUpper(all[i]) : all[i])
                    << "at " << at << " size " << size << " byte " << i;
            }
            EXPECT_TRUE(AsciiUpperEquals(all.data() + at, text.data() + at, size));
            if (size > 0) {
                text[at + size - 1] ^= 1;  // a difference in the last byte is found too
                EXPECT_FALSE(AsciiUpperEquals(all.data() + at, text.data() + at, size)) << at << " " << size;
            }
        }
    }
}

}  // namespace
}  // namespace mibrox
