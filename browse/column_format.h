// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Column-format strings of the list boxes: each column's width (dialog units), cell alignment
// and indent, right-edge line, resizability, header with its own alignment, display picture and
// colours. Example column: 54L(1)|M~Линия~C(0)@s20@ ; a trailing "/" closes the string.
// Byte-based: headers are kept as the bytes they were given in (windows-1251 from the settings
// file, UTF-8 from the sources). Reading and writing back a string gives the same bytes as long
// as its modifiers come in the order the writer uses.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mibrox {

enum class ColumnAlignment : char { Left = 'L', Right = 'R', Center = 'C' };

// The four colours of E(foreground,background,selected foreground,selected background), each
// kept as written ("080H", "255" or empty for the default).
struct ColumnColours {
    std::string foreground;
    std::string background;
    std::string selectedForeground;
    std::string selectedBackground;
};

struct ColumnLayout {
    int width = 0;
    ColumnAlignment alignment = ColumnAlignment::Left;
    std::optional<int> indent;
    bool rightBorder = false;  // "|"
    bool resizable = false;    // "M"
    bool hasHeader = false;    // ~header~
    std::string header;
    std::optional<ColumnAlignment> headerAlignment;  // none: the header is aligned as the cells
    std::optional<int> headerIndent;
    std::string picture;  // between the "@" signs, e.g. "s20", "d7-"
    std::optional<ColumnColours> colours;
};

struct ColumnFormat {
    std::vector<ColumnLayout> columns;
    bool closed = false;  // ends with "/"
};

inline constexpr int kMaxColumnWidth = 32767;

// nullopt when the text is not a well-formed format of at least one column.
std::optional<ColumnFormat> ParseColumnFormat(std::string_view text);
std::string WriteColumnFormat(const ColumnFormat& format);

// A colour written as hexadecimal with the suffix H ("080H") or as decimal; nullopt when empty
// or not a number. Values are Windows colour references: 0x00BBGGRR.
std::optional<std::uint32_t> ReadColourValue(std::string_view text);

struct RgbColour {
    int red = 0;
    int green = 0;
    int blue = 0;
};
RgbColour RgbFromColourValue(std::uint32_t value);

}  // namespace mibrox
