// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/text_find.h"

namespace mibrox {
namespace {

// The small letter of a capital; every other character unchanged.
char32_t SmallLetter(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    // U+00D7, the multiplication sign, stands among the capitals and has no small letter.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1 capitals
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;           // А-Я
    // Ё, U+0401, becomes ё, U+0451.
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;           // Ѐ-Џ (Ё, Є, І, Ї, Ў ...)
    // Here capitals are even and the small letter follows. The gap from U+0482 to U+0489 holds a
    // sign and combining marks, which have no case.
    const bool evenCapital =
        (c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) || (c >= 0x04D0 && c <= 0x04FF);
    if (evenCapital) return c % 2 == 0 ? c + 1 : c;
    // This letter's small form lies at the end of the block, so the pairs between them start at an
    // odd number: U+04C1 goes to U+04C2.
    if (c == 0x04C0) return 0x04CF;
    if (c >= 0x04C1 && c <= 0x04CE) return c % 2 == 1 ? c + 1 : c;
    return c;
}

// Decodes one character at `i`, moving past it; a byte that begins no valid sequence stands
// for itself.
char32_t NextCharacter(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // C0 and C1 could only begin overlong forms, and leads above F4 would pass U+10FFFF, so they
    // get 0 like stray continuation bytes.
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length <= 1 || i + length > text.size()) return byte(i++);
    // Keeps the lead's payload bits: for two bytes the mask is 0x1F, for three 0x0F.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        // Only the lead is consumed, so the byte that broke the sequence is decoded afresh: D0 41
        // still yields its 'A'.
        if ((byte(i + k) & 0xC0) != 0x80) return byte(i++);
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return c;
}

void Fold(std::string_view utf8, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < utf8.size();) out.push_back(SmallLetter(NextCharacter(utf8, i)));
}

// Writes nothing from U+0800 up; its caller passes only small letters of two-byte characters,
// which stay below that. U+0451 becomes D1 91.
void AppendUtf8Character(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

char32_t FoldedCharacter(char32_t c) { return SmallLetter(c); }

std::u32string FoldedText(std::string_view utf8) {
    std::u32string folded;
    Fold(utf8, folded);
    return folded;
}

void AppendFoldedUtf8(std::string& out, std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(lead >= 'A' && lead <= 'Z' ? static_cast<char>(lead + 0x20) : static_cast<char>(lead));
            ++i;
            continue;
        }
        // Only two-byte characters have capitals here; any other sequence is copied as it is.
        const std::size_t at = i;
        const char32_t c = NextCharacter(utf8, i);
        // An invalid byte moves `i` by one and is therefore copied raw, not re-encoded as a
        // character.
        if (i - at == 2) AppendUtf8Character(out, SmallLetter(c));
        else out.append(utf8.substr(at, i - at));
    }
}

TextFinder::TextFinder(std::string_view utf8Needle) { AppendFoldedUtf8(needle_, utf8Needle); }

bool TextFinder::foundIn(std::string_view utf8Text) const {
    // An empty needle would otherwise be found at position 0 of any text.
    if (needle_.empty()) return false;
    // The buffer is shared by all calls, so one finder must not search from two threads at once.
    folded_.clear();
    AppendFoldedUtf8(folded_, utf8Text);
    return folded_.find(needle_) != std::string::npos;
}

}  // namespace mibrox
