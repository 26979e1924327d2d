// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/name_mask.h"

#include "browse/text_find.h"
#include "common/ascii_text.h"

namespace mibrox {
namespace {

// Bytes of the UTF-8 character that begins with `lead` (1 for a stray byte).
std::size_t CharacterBytes(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Whether the folded name matches the folded mask: "*" is any run of characters, "?" one.
bool Matches(std::string_view mask, std::string_view name) {
    std::size_t m = 0;
    std::size_t n = 0;
    std::size_t starAt = std::string_view::npos;  // the mask after the last "*" seen
    std::size_t starName = 0;                     // where the name stood then
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starAt = ++m;
            starName = n;
            continue;
        }
        if (m < mask.size()) {
            const std::size_t length = CharacterBytes(static_cast<unsigned char>(name[n]));
            if (mask[m] == '?') {
                ++m;
                n += length;
                continue;
            }
            if (mask[m] == name[n]) {
                ++m;
                ++n;
                continue;
            }
        }
        if (starAt == std::string_view::npos) return false;
        // The last "*" takes one more character of the name.
        starName += CharacterBytes(static_cast<unsigned char>(name[starName]));
        m = starAt;
        n = starName;
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

}  // namespace

std::string FoldLetterCase(std::string_view utf8) {
    std::string folded;
    folded.reserve(utf8.size());
    AppendFoldedUtf8(folded, utf8);
    return folded;
}

NameMask::NameMask(std::string_view utf8) {
    while (!utf8.empty()) {
        const std::size_t end = utf8.find(';');
        const std::string_view mask = Trim(utf8.substr(0, end));
        if (!mask.empty()) masks_.push_back(FoldLetterCase(mask));
        if (end == std::string_view::npos) break;
        utf8.remove_prefix(end + 1);
    }
}

bool NameMask::matches(std::string_view utf8) const {
    if (masks_.empty()) return true;
    const std::string folded = FoldLetterCase(utf8);
    for (const std::string& mask : masks_)
        if (Matches(mask, folded)) return true;
    return false;
}

}  // namespace mibrox
