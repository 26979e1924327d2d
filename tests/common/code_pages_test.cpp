// SPDX-License-Identifier: GPL-3.0-or-later
// The code-page tables and the conversion to UTF-8: known texts in each code page, every byte
// of every page as one well-formed UTF-8 character of its table, and the unopenable-log text.

#include "common/code_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "common/open_error_text.h"

namespace mibrox {
namespace {

// The code point of one well-formed UTF-8 character of two or three bytes; 0 when malformed.
char32_t DecodeUtf8(const std::string& s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    if (s.size() == 2 && (b(0) & 0xE0) == 0xC0 && (b(1) & 0xC0) == 0x80) {
        const char32_t c = ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
        return c >= 0x80 ? c : 0;
    }
    if (s.size() == 3 && (b(0) & 0xF0) == 0xE0 && (b(1) & 0xC0) == 0x80 && (b(2) & 0xC0) == 0x80) {
        const char32_t c = ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
        return c >= 0x800 ? c : 0;
    }
    return 0;
}

TEST(CodePages, KnownTextsReadAsUtf8) {
    struct Case {
        CodePage page;
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {CodePage::Windows1251, "\xD1\xE5\xF0\xE3\xE5\xE9 \xC2\xEE\xEB\xEA\xEE\xE2", "Сергей Волков"},
        {CodePage::Cp866, "\x8E\xAB\xA5\xA3 \x91\xAC\xA8\xE0\xAD\xAE\xA2", "Олег Смирнов"},
        {CodePage::Koi8r, "\xe1\xce\xc4\xd2\xc5\xca", "Андрей"},
        {CodePage::Windows1251,
         "\xA8\xB8 \xB9"
         "5 \x96 \x88",
         "Ёё №5 – €"},
        {CodePage::Cp866, "\xF0\xF1 \xC9\xCD\xBB \xDB", "Ёё ╔═╗ █"},
        {CodePage::Koi8r, "\xB3\xA3 \x9C", "Ёё °"},
        {CodePage::Koi8r, "plain ASCII, long enough for whole words\t~", "plain ASCII, long enough for whole words\t~"},
        {CodePage::Windows1251, std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
        {CodePage::Cp866, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToUtf8(c.bytes, c.page), c.utf8) << c.utf8;
        std::string appended = "kept|";
        AppendUtf8(appended, c.bytes, c.page);
        EXPECT_EQ(appended, "kept|" + c.utf8);
    }
}

TEST(CodePages, EveryByteIsOneCharacterOfItsTable) {
    for (const CodePage page : kCodePages) {
        for (int byte = 0; byte < 256; ++byte) {
            const std::string utf8 = ToUtf8(std::string(1, static_cast<char>(byte)), page);
            const char16_t expected = CodePoint(page, static_cast<unsigned char>(byte));
            if (byte < 0x80) {
                EXPECT_EQ(utf8, std::string(1, static_cast<char>(byte)));
                EXPECT_EQ(expected, byte);
                continue;
            }
            EXPECT_GE(expected, 0x80) << "byte " << byte;
            EXPECT_EQ(DecodeUtf8(utf8), expected) << "page " << static_cast<int>(page) << " byte " << byte;
        }
    }
}

// A text longer than the eight-byte ASCII steps, with letters at every offset of a step.
TEST(CodePages, LettersAtEveryOffsetOfAnAsciiStep) {
    for (std::size_t at = 0; at < 20; ++at) {
        std::string bytes(20, 'a');
        bytes[at] = '\xC0';
        std::string expected(20, 'a');
        expected.replace(at, 1, "А");
        EXPECT_EQ(ToUtf8(bytes, CodePage::Windows1251), expected) << at;
    }
}

TEST(CodePages, Utf8IsWrittenInEachCodePage) {
    for (const CodePage page : kCodePages) {
        std::string everyByte;
        for (int byte = 1; byte < 256; ++byte) everyByte += static_cast<char>(byte);
        EXPECT_EQ(FromUtf8(ToUtf8(everyByte, page), page), everyByte) << static_cast<int>(page);
    }
    EXPECT_EQ(FromUtf8("Линия 1", CodePage::Windows1251), "\xCB\xE8\xED\xE8\xFF 1");
    EXPECT_EQ(FromUtf8("Линия", CodePage::Koi8r), "\xEC\xC9\xCE\xC9\xD1");
    // Characters the page lacks, and bytes of no UTF-8 character.
    EXPECT_EQ(FromUtf8("a€b", CodePage::Cp866), "a?b");
    EXPECT_EQ(FromUtf8("a\xD0"
                       "b\xFF",
                       CodePage::Windows1251),
              "a?b?");
    EXPECT_EQ(FromUtf8("😀", CodePage::Windows1251), "?");
}

TEST(OpenErrorText, TrimsTheDescriptionAndShowsPathAndLineName) {
    struct Case {
        std::string description, path, lineName, text;
    };
    const Case cases[] = {
        {" File Not Found  ", "/mail/LINE1.LOG", "Line 1", "File Not Found : /mail/LINE1.LOG (Line 1)"},
#ifdef _WIN32
        // The program's paths are windows-1251 there.
        {"Access Denied", "Z:\\\xEF\xEE\xF7\xF2\xE0\\IP.LOG", "\xCB\xE8\xED\xE8\xFF 1",
         "Access Denied : Z:\\почта\\IP.LOG (Линия 1)"},
#else
        {"Access Denied", "/почта/IP.LOG", "\xCB\xE8\xED\xE8\xFF 1", "Access Denied : /почта/IP.LOG (Линия 1)"},
        // A path in windows-1251 bytes is no UTF-8: each such byte shows as the replacement.
        {"Path Not Found", "/\xCB\xCE\xC3/A.LOG", "IP", "Path Not Found : /\uFFFD\uFFFD\uFFFD/A.LOG (IP)"},
        {"Path Not Found", "/x\xE2\x82", "IP", "Path Not Found : /x\uFFFD\uFFFD (IP)"},
#endif
    };
    for (const Case& c : cases) EXPECT_EQ(OpenErrorText(c.description, c.path, c.lineName), c.text);
}

}  // namespace
}  // namespace mibrox
