// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/text_encoding.h"

#include "common/code_pages.h"

namespace mibrox {
namespace {

struct CharacterRange {
    char32_t first;
    char32_t last;
};

// The characters above ASCII that settings texts (line names, paths) hold.
constexpr CharacterRange kPlausibleCharacters[] = {
    {0x0098, 0x0098},  // the byte windows-1251 leaves unassigned, as Windows1251ToUtf8 keeps it
    {0x00A0, 0x017F},  // Latin-1 and Latin Extended-A: West, Central European and Baltic letters, « » © °
    {0x0400, 0x045F},  // Cyrillic: the letters of Russian, Ukrainian, Belarusian, Serbian, Macedonian
    {0x048A, 0x04FF},  // Cyrillic: Ґ and the letters of further national alphabets (Kazakh, Tatar, ...)
    {0x2010, 0x2027},  // dashes, quotation marks, bullet, ellipsis
    {0x2030, 0x203A},  // per mille, primes, single angle quotation marks
    {0x20AC, 0x20AC},  // euro sign
    {0x20BD, 0x20BD},  // ruble sign
    {0x2116, 0x2116},  // numero sign
    {0x2122, 0x2122},  // trade mark sign
};

bool IsPlausible(char32_t code) {
    if (code < 0x80) return true;
    for (const CharacterRange& range : kPlausibleCharacters)
        if (code >= range.first && code <= range.last) return true;
    return false;
}

// True when `bytes` are well-formed UTF-8 and `accepted` holds for each of their characters.
template <typename Accepted>
bool EveryCharacter(std::string_view bytes, Accepted accepted) {
    while (!bytes.empty()) {
        const Utf8Character c = ReadUtf8Character(bytes);
        if (c.length == 0 || !accepted(c.code)) return false;
        bytes.remove_prefix(c.length);
    }
    return true;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    return EveryCharacter(bytes, [](char32_t) { return true; });
}

bool IsPlausibleUtf8(std::string_view bytes) { return EveryCharacter(bytes, IsPlausible); }

std::string Windows1251ToUtf8(std::string_view bytes) { return ToUtf8(bytes, CodePage::Windows1251); }

std::string Utf8ToWindows1251(std::string_view text) { return FromUtf8(text, CodePage::Windows1251); }

bool Windows1251CanHold(std::string_view text) {
    return EveryCharacter(text, [](char32_t code) { return ByteOf(CodePage::Windows1251, code).has_value(); });
}

std::string_view CutAtCharacter(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // Back to the start of the sequence the cut falls in; it stays only when it is whole.
    std::size_t start = limit;
    while (start > 0 && limit - start < 3 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    // With the bytes 61 D1 8F and a limit of 2, start moves from 2 back to 1. The character there
    // is 2 bytes long and would end at 3, past the limit, so only the first byte is returned.
    const Utf8Character c = ReadUtf8Character(text.substr(start));
    if (start < limit && c.length > 0 && start + c.length > limit) return text.substr(0, start);
    return text.substr(0, limit);
}

}  // namespace mibrox
