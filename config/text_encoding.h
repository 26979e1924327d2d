// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-8 and windows-1251 text as the settings file may hold it: checking, converting, and
// cutting without splitting a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace mibrox {

// What a Linux editor may put at the start of a UTF-8 file.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// True when the bytes are well-formed UTF-8 (shortest forms, no surrogates, up to U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// True when the bytes are well-formed UTF-8 and every character above ASCII in them is one a
// settings file plausibly holds: a Latin or Cyrillic letter, punctuation or a common symbol
// (kPlausibleCharacters), among them every character Windows1251ToUtf8 gives. windows-1251
// text forms well-formed UTF-8 now and then ("Сі" is the UTF-8 of the old letter "ѳ"), but
// rarely of such characters.
bool IsPlausibleUtf8(std::string_view bytes);

// windows-1251 bytes as UTF-8. The one byte windows-1251 leaves unassigned, 0x98, becomes
// U+0098, so that every text converts back unchanged.
std::string Windows1251ToUtf8(std::string_view bytes);

// UTF-8 text as windows-1251; a character windows-1251 has no byte for, and every byte of a
// broken sequence, becomes '?'.
std::string Utf8ToWindows1251(std::string_view text);

// True when every character of the UTF-8 text has a windows-1251 byte.
bool Windows1251CanHold(std::string_view text);

// The longest start of `text` of at most `limit` bytes that does not end inside a UTF-8
// sequence; bytes that are not UTF-8 are cut anywhere.
std::string_view CutAtCharacter(std::string_view text, std::size_t limit);

}  // namespace mibrox
