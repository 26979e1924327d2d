#include "cyrillic_code_pages.h"

#include <cstdint>

namespace mibrox::loggen {
namespace {

// KOI8-R places the lower-case letters at 0xC0-0xDF in this order (the upper-case ones follow
// at 0xE0-0xFF in the same order); index = letter - 'а'.
constexpr char32_t kKoi8rOrder[] = U"юабцдефгхийклмнопярстужвьызшэщчъ";

unsigned char Koi8rLower(char32_t lower) {
    for (int i = 0; i < 32; ++i)
        if (kKoi8rOrder[i] == lower) return static_cast<unsigned char>(0xC0 + i);
    return '?';
}

unsigned char EncodeLetter(char32_t c, CodePage page) {
    const bool upper = c >= U'А' && c <= U'Я';
    const bool lower = c >= U'а' && c <= U'я';
    switch (page) {
        case CodePage::Cp1251:
            if (upper || lower) return static_cast<unsigned char>(0xC0 + (c - U'А'));
            if (c == U'Ё') return 0xA8;
            if (c == U'ё') return 0xB8;
            break;
        case CodePage::Cp866:
            if (upper) return static_cast<unsigned char>(0x80 + (c - U'А'));
            if (c >= U'а' && c <= U'п') return static_cast<unsigned char>(0xA0 + (c - U'а'));
            if (c >= U'р' && c <= U'я') return static_cast<unsigned char>(0xE0 + (c - U'р'));
            if (c == U'Ё') return 0xF0;
            if (c == U'ё') return 0xF1;
            break;
        case CodePage::Koi8r:
            if (lower) return Koi8rLower(c);
            if (upper) return static_cast<unsigned char>(Koi8rLower(c + (U'а' - U'А')) + 0x20);
            if (c == U'Ё') return 0xB3;
            if (c == U'ё') return 0xA3;
            break;
    }
    return '?';
}

}  // namespace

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
            const char32_t c = (static_cast<char32_t>(b & 0x1F) << 6) |
                               (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
            out += static_cast<char>(EncodeLetter(c, page));
            i += 2;
            continue;
        }
        out += '?';
        ++i;
        while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
    }
    return out;
}

}  // namespace mibrox::loggen
