// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The profile-file text itself, without any file access: finding a key's value and editing one
// key in the file's bytes. Names given here are already normalised (see NormaliseIniName);
// names in the text are compared after the same normalisation. A UTF-8 byte order mark at the
// start of the text is not part of its first line, and is kept.

#include <optional>
#include <string>
#include <string_view>

namespace mibrox {

// How names are matched without regard to case: Latin and windows-1251 Cyrillic letters, or
// (in a UTF-8 text) Latin letters only.
enum class IniNameCase { Windows1251, LatinOnly };

// Trailing blanks removed, then cut to the name limit.
std::string_view NormaliseIniName(std::string_view name);

// The value of the first `key` in the first section named `section`, without its leading and
// trailing blanks and, as Windows reads it, without one pair of enclosing double or single
// quotes; nullopt when there is none.
std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section, std::string_view key,
                                             IniNameCase names = IniNameCase::Windows1251);

// What is kept of a value to be written: its first line, without leading and trailing blanks,
// cut to the value limit.
std::string_view IniValueToStore(std::string_view value);

// `text` with `key` of `section` set to `value` (as IniValueToStore gives it). Only the key's
// own line changes; a missing key is added after the last key of its section, a missing section
// at the end of the text. A value that is itself enclosed in a pair of quotes is written inside
// one more pair, so that it reads back whole. New lines end as the text's first line does
// (CR LF when the text has no line end yet).
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value,
                        IniNameCase names = IniNameCase::Windows1251);

}  // namespace mibrox
