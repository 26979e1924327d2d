/*
 * Searches UTF-8 text without regard to case by turning both sides into strings of 32-bit
 * characters with small letters. The needle is folded once, at construction, and foundIn folds
 * each text by the same rules, so a plain substring search is enough.
 */
#include "browse/text_find.h"

namespace mibrox {
namespace {

// The small letter of a capital; every other character unchanged.
char32_t SmallLetter(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1 capitals
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;           // А-Я
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;           // Ѐ-Џ (Ё, Є, І, Ї, Ў ...)
    const bool evenCapital =
        (c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) || (c >= 0x04D0 && c <= 0x04FF);
    // Capitals are even here and their small letters follow them: U+0490 becomes U+0491, which
    // stays as it is.
    if (evenCapital) return c % 2 == 0 ? c + 1 : c;
    if (c == 0x04C0) return 0x04CF;
    if (c >= 0x04C1 && c <= 0x04CE) return c % 2 == 1 ? c + 1 : c;
    return c;
}

// Decodes one character at `i`, moving past it; a byte that begins no valid sequence stands
// for itself.
char32_t NextCharacter(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    // A sequence cut off by the end of the text yields its lead byte alone.
    if (length <= 1 || i + length > text.size()) return byte(i++);
    // Keeps the payload bits of the lead byte. For D0 96 the mask is 1F, giving 10, and the loop
    // makes it U+0416.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh.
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

}  // namespace

std::u32string FoldedText(std::string_view utf8) {
    std::u32string folded;
    Fold(utf8, folded);
    return folded;
}

TextFinder::TextFinder(std::string_view utf8Needle) : needle_(FoldedText(utf8Needle)) {}

bool TextFinder::foundIn(std::string_view utf8Text) const {
    if (needle_.empty()) return false;
    // Overwrites a buffer shared by all calls, although the method is const, so calls on one
    // finder must not overlap in time.
    Fold(utf8Text, folded_);
    return folded_.find(needle_) != std::u32string::npos;
}

}  // namespace mibrox
