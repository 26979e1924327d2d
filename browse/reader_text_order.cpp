// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/reader_text_order.h"

#include <cstdint>

#include "browse/text_find.h"

namespace mibrox {
namespace {

// The Cyrillic letters in alphabet order, small; the Ukrainian and Belarusian ones beside
// their nearest Russian letters. Ё is not here: it is read as Е.
constexpr std::u32string_view kCyrillicAlphabet = U"абвгґдеєжзиіїйклмнопрстуўфхцчшщъыьэюя";

// What a character is sorted among, in this order.
enum class Group : std::uint8_t { Symbol, Digits, Cyrillic, Latin, OtherLetter };

// One sorting element: a character, or a whole run of digits.
struct Element {
    Group group = Group::Symbol;
    std::u32string_view digits;  // a run of digits without its leading zeros
    char32_t weight = 0;         // the place of the character within its group
    std::size_t zeros = 0;       // leading zeros of a run of digits
    bool yo = false;             // Ё read as Е
};

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The element that begins at `at`, which it moves past.
Element NextElement(std::u32string_view text, std::size_t& at) {
    Element e;
    if (IsDigit(text[at])) {
        const std::size_t start = at;
        while (at < text.size() && IsDigit(text[at])) ++at;
        std::size_t first = start;
        while (first + 1 < at && text[first] == U'0') ++first;
        e.group = Group::Digits;
        e.digits = text.substr(first, at - first);
        e.zeros = first - start;
        return e;
    }
    char32_t c = FoldedCharacter(text[at++]);
    if (c == U'ё') {
        c = U'е';
        e.yo = true;
    }
    if (const std::size_t place = kCyrillicAlphabet.find(c); place != std::u32string_view::npos) {
        e.group = Group::Cyrillic;
        e.weight = static_cast<char32_t>(place);
    } else if (c >= U'a' && c <= U'z') {
        e.group = Group::Latin;
        e.weight = c;
    } else if ((c >= U'\u00DF' && c <= U'\u024F' && c != U'\u00F7') || (c >= U'\u0400' && c <= U'\u04FF')) {
        e.group = Group::OtherLetter;
        e.weight = c;
    } else {
        e.group = Group::Symbol;
        e.weight = c;
    }
    return e;
}

std::weak_ordering CompareDigits(std::u32string_view a, std::u32string_view b) {
    if (a.size() != b.size()) return a.size() <=> b.size();
    return a.compare(b) <=> 0;
}

}  // namespace

std::weak_ordering CompareReaderText(std::u32string_view a, std::u32string_view b) {
    // What tells equal letters apart (Ё after Е, more leading zeros after fewer) counts only
    // when the texts are equal otherwise: the first such difference.
    std::weak_ordering tie = std::weak_ordering::equivalent;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const Element x = NextElement(a, i);
        const Element y = NextElement(b, j);
        if (x.group != y.group) return x.group <=> y.group;
        if (x.group == Group::Digits) {
            if (const std::weak_ordering order = CompareDigits(x.digits, y.digits); order != 0) return order;
            if (tie == 0) tie = x.zeros <=> y.zeros;
            continue;
        }
        if (x.weight != y.weight) return x.weight <=> y.weight;
        if (tie == 0) tie = x.yo <=> y.yo;
    }
    if (i < a.size() || j < b.size()) return (a.size() - i) <=> (b.size() - j);
    return tie;
}

std::u32string CharactersOf(std::string_view bytes, CodePage page) {
    std::u32string characters;
    characters.reserve(bytes.size());
    for (const char byte : bytes) characters.push_back(CodePoint(page, static_cast<unsigned char>(byte)));
    return characters;
}

}  // namespace mibrox
