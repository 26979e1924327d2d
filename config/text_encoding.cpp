/*
 * Steps through text one UTF-8 character at a time with ReadUtf8Character, whose length of 0 marks
 * a broken sequence, and leaves the conversions to the code page functions.
 */
#include "config/text_encoding.h"

#include "common/code_pages.h"

namespace mibrox {

bool IsValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const Utf8Character c = ReadUtf8Character(bytes);
        if (c.length == 0) return false;
        bytes.remove_prefix(c.length);
    }
    return true;
}

std::string Windows1251ToUtf8(std::string_view bytes) { return ToUtf8(bytes, CodePage::Windows1251); }

std::string Utf8ToWindows1251(std::string_view text) { return FromUtf8(text, CodePage::Windows1251); }

bool Windows1251CanHold(std::string_view text) {
    while (!text.empty()) {
        const Utf8Character c = ReadUtf8Character(text);
        if (c.length == 0 || !ByteOf(CodePage::Windows1251, c.code)) return false;
        text.remove_prefix(c.length);
    }
    return true;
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
