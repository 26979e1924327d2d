// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cyrillic_code_pages.h"

#include <optional>

namespace mibrox::loggen {

// Turns UTF-8 into single-byte text one character at a time, so the result is no longer than the
// input.
std::string EncodeCyrillic(std::string_view utf8, CodePage page) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        // Two-byte sequences cover the Cyrillic block; anything longer is not a letter we map.
        if ((b & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            // The letter Ж is D0 96: 0x10 shifted left by six gives 0x400, and 0x16 makes it
            // 0x416.
            const char32_t c =
                (static_cast<char32_t>(b & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
            const std::optional<CyrillicLetter> letter = LetterOfCharacter(c);
            out += letter ? static_cast<char>(LetterByte(page, *letter)) : '?';
            i += 2;
            continue;
        }
        // Skipping the continuation bytes gives a three-byte character one "?" instead of three.
        out += '?';
        ++i;
        while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
    }
    return out;
}

}  // namespace mibrox::loggen
