#include "common/open_error_text.h"

#include "common/ascii_text.h"
#include "common/code_pages.h"

namespace mibrox {
namespace {

// The length of the well-formed UTF-8 character at the start of `s`, 0 when there is none.
std::size_t Utf8CharacterLength(std::string_view s) {
    const auto lead = static_cast<unsigned char>(s[0]);
    if (lead < 0x80) return 1;
    if (lead < 0xC2 || lead > 0xF4) return 0;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const char32_t least = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
    if (s.size() < length) return 0;
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[i]);
        if ((next & 0xC0) != 0x80) return 0;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

std::string FileNameText(std::string_view path) {
    std::string text;
    while (!path.empty()) {
        const std::size_t length = Utf8CharacterLength(path);
        text += length > 0 ? path.substr(0, length) : std::string_view("\xEF\xBF\xBD");
        path.remove_prefix(length > 0 ? length : 1);
    }
    return text;
}

}  // namespace

std::string OpenErrorText(std::string_view description, std::string_view path, std::string_view lineName) {
    return std::string(Trim(description)) + " : " + FileNameText(path) + " (" +
           ToUtf8(lineName, CodePage::Windows1251) + ")";
}

}  // namespace mibrox
