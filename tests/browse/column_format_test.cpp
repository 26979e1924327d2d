// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/column_format.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/browse/list_format_samples.h"

namespace mibrox {
namespace {

using testing::kFilterListFormatSample;
using testing::kSessionListFormatSample;

// A list of five columns in the notation, with each kind of modifier: a border and resizing
// ("|M"), an indent, a header with and without its own alignment, colours, the closing "/".
constexpr const char* kListFormat =
    "54L(1)|M~Линия~C(0)@s20@40R(2)|M~Дата~C(0)@d7-@20C|M~Тип~@s3@37R(2)|M~CPS~C(0)@n8b@E(080H,,,)"
    "12C|M~Статус~@s5@/";
// Unlike the list formats, this one has no borders, headers or closing "/", so it covers columns
// made of width, alignment, indent and picture alone.
constexpr const char* kDetailsFormat = "4C@s1@34R(1)@d8-@22R(1)@t4@500L(2)@s128@";
// "Линия" and "CPS" columns as the settings file stores them (windows-1251).
constexpr const char* kAnsiFormat = "54L(1)|M~\xCB\xE8\xED\xE8\xFF~C(0)@s20@25R(2)|M~CPS~C(0)@n4b@E(080H,,,)/";

// Reading must lose nothing the writer needs. The windows-1251 sample is not valid UTF-8, so its
// header bytes have to pass through unconverted.
TEST(ColumnFormatTest, BuiltInStringsWriteBackByteForByte) {
    for (const char* text :
         {kListFormat, kSessionListFormatSample, kFilterListFormatSample, kDetailsFormat, kAnsiFormat}) {
        SCOPED_TRACE(text);
        const std::optional<ColumnFormat> format = ParseColumnFormat(text);
        ASSERT_TRUE(format.has_value());
        EXPECT_EQ(WriteColumnFormat(*format), text);
    }
}

TEST(ColumnFormatTest, ListColumnsAreRead) {
    const std::optional<ColumnFormat> format = ParseColumnFormat(kListFormat);
    ASSERT_TRUE(format.has_value());
    ASSERT_EQ(format->columns.size(), 5u);
    EXPECT_TRUE(format->closed);

    // Traced from "54L(1)|M~Линия~C(0)@s20@": width 54, left, indent 1, border, resizable, then
    // the header with its own alignment and indent, and the picture without its "@" signs.
    const ColumnLayout& line = format->columns[0];
    EXPECT_EQ(line.width, 54);
    EXPECT_EQ(line.alignment, ColumnAlignment::Left);
    EXPECT_EQ(line.indent, 1);
    EXPECT_TRUE(line.rightBorder);
    EXPECT_TRUE(line.resizable);
    EXPECT_EQ(line.header, "Линия");
    EXPECT_EQ(line.headerAlignment, ColumnAlignment::Center);
    EXPECT_EQ(line.headerIndent, 0);
    EXPECT_EQ(line.picture, "s20");
    EXPECT_FALSE(line.colours.has_value());

    const ColumnLayout& type = format->columns[2];
    EXPECT_EQ(type.alignment, ColumnAlignment::Center);
    // An absent indent is kept apart from a written 0; otherwise "20C" and "C(0)" could not both
    // be written back as they were.
    EXPECT_FALSE(type.indent.has_value());
    EXPECT_EQ(type.header, "Тип");
    EXPECT_FALSE(type.headerAlignment.has_value());

    const ColumnLayout& cps = format->columns[3];
    EXPECT_EQ(cps.picture, "n8b");
    // The digits right after a closed picture begin the next column: in "@s3@37R(2)" the 37 is the
    // width of this one.
    EXPECT_EQ(cps.width, 37);
    EXPECT_EQ(cps.alignment, ColumnAlignment::Right);
    ASSERT_TRUE(cps.colours.has_value());
    // Colours stay as text, so "080H" keeps its leading zero when written back, and a field left
    // empty between the commas is an empty string.
    EXPECT_EQ(cps.colours->foreground, "080H");
    EXPECT_EQ(cps.colours->background, "");
    EXPECT_EQ(format->columns[4].width, 12);
    EXPECT_EQ(format->columns[4].picture, "s5");
}

// The two lists' built-in formats differ in the width of the protocol column.
TEST(ColumnFormatTest, TheListsDifferInTheProtocolWidth) {
    const auto protocolWidth = [](const char* text) {
        const std::optional<ColumnFormat> format = ParseColumnFormat(text);
        // Zero stands for an unreadable format and for a missing column alike; it equals neither
        // expected width, so both cases fail the test.
        if (!format) return 0;
        for (const ColumnLayout& column : format->columns)
            if (column.header == "Протокол") return column.width;
        return 0;
    };
    EXPECT_EQ(protocolWidth(kSessionListFormatSample), 54);
    EXPECT_EQ(protocolWidth(kFilterListFormatSample), 58);
}

TEST(ColumnFormatTest, DetailsColumnsHaveNoHeadersAndNoClosingSlash) {
    const std::optional<ColumnFormat> format = ParseColumnFormat(kDetailsFormat);
    ASSERT_TRUE(format.has_value());
    ASSERT_EQ(format->columns.size(), 4u);
    EXPECT_FALSE(format->closed);
    EXPECT_EQ(format->columns[1].picture, "d8-");
    EXPECT_EQ(format->columns[3].width, 500);
    EXPECT_EQ(format->columns[3].indent, 2);
    for (const ColumnLayout& column : format->columns) {
        EXPECT_FALSE(column.hasHeader);
        EXPECT_FALSE(column.rightBorder);
        EXPECT_FALSE(column.resizable);
    }
}

// Only the numbers of the changed columns may differ: "40R(2)" becomes "61R(2)" and "12C" becomes
// "9C", the string growing shorter by one character.
TEST(ColumnFormatTest, ChangedWidthIsWrittenIntoTheString) {
    std::optional<ColumnFormat> format = ParseColumnFormat(kListFormat);
    ASSERT_TRUE(format.has_value());
    format->columns[1].width = 61;
    format->columns[4].width = 9;
    const std::string expected =
        "54L(1)|M~Линия~C(0)@s20@61R(2)|M~Дата~C(0)@d7-@20C|M~Тип~@s3@37R(2)|M~CPS~C(0)@n8b@E(080H,,,)"
        "9C|M~Статус~@s5@/";
    EXPECT_EQ(WriteColumnFormat(*format), expected);
}

// Modifiers may follow the picture and come in any order here, but the writer has one order:
// border, resizing, header, picture, colours. Such a string therefore reads correctly yet is not
// written back byte for byte.
TEST(ColumnFormatTest, ModifiersInAnotherOrderAreRead) {
    const std::optional<ColumnFormat> format = ParseColumnFormat("30R@n4b@E(0FFH,,,)M|~Sent~R(3)");
    ASSERT_TRUE(format.has_value());
    const ColumnLayout& column = format->columns[0];
    EXPECT_TRUE(column.resizable);
    EXPECT_TRUE(column.rightBorder);
    EXPECT_EQ(column.header, "Sent");
    EXPECT_EQ(column.headerIndent, 3);
    EXPECT_EQ(WriteColumnFormat(*format), "30R|M~Sent~R(3)@n4b@E(0FFH,,,)");
}

TEST(ColumnFormatTest, UnreadableStringsAreRefused) {
    // Each string departs from a readable one such as "54L@s20@" in the way noted beside it. One
    // bad part refuses the whole string; the columns before it are not returned.
    const char* const cases[] = {
        "",                      // no column
        "/",                     // no column before the end
        "54",                    // no alignment
        "54X@s20@",              // unknown alignment
        "L@s20@",                // no width
        "54L(1@s20@",            // unclosed indent
        "54L()@s20@",            // empty indent
        "54L",                   // no picture
        "54L@s20",               // unclosed picture
        "54L@@",                 // empty picture
        "54L~Line@s20@",         // unclosed header
        "54L||@s20@",            // doubled modifier
        "54L@s20@@s3@",          // two pictures
        "54L@s20@E(1,2)",        // too few colours
        "54L@s20@E(1,2,3,4,5)",  // too many colours
        "54L@s20@E(ZZH,,,)",     // not a colour
        "54L@s20@E(,,,",         // unclosed colours
        "54L@s20@/54L@s3@",      // text after the end
        "54L@s20@x",             // unknown modifier
        "99999L@s20@",           // width out of range
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseColumnFormat(text).has_value());
    }
}

// A trailing H in either case makes the number hexadecimal; without it the digits are decimal.
TEST(ColumnFormatTest, ColourValuesAreWindowsColourReferences) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    };
    // "12A" fails because a hexadecimal digit needs the H, and "H" because it has no digits.
    // "1000000H" is one above FFFFFFH, the largest value three colour bytes can hold.
    const Case cases[] = {
        {"080H", 0x80u},       {"0FF0000H", 0xFF0000u}, {"0ff00h", 0xFF00u},
        {"255", 255u},         {"", std::nullopt},      {"H", std::nullopt},
        {"12A", std::nullopt}, {"G0H", std::nullopt},   {"1000000H", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadColourValue(c.text), c.value);
    }
    // Red is the lowest byte of a Windows colour reference, so 80H is red 128 with no green or
    // blue.
    const RgbColour darkRed = RgbFromColourValue(*ReadColourValue("080H"));
    EXPECT_EQ(darkRed.red, 128);
    EXPECT_EQ(darkRed.green, 0);
    EXPECT_EQ(darkRed.blue, 0);
    // Blue is the third byte, the reverse of the usual RRGGBB notation, where FF0000 would be red.
    const RgbColour blue = RgbFromColourValue(0xFF0000u);
    EXPECT_EQ(blue.red, 0);
    EXPECT_EQ(blue.blue, 255);
}

}  // namespace
}  // namespace mibrox
