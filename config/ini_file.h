// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A reader and writer of profile ("INI") files with the Windows conventions: section lines in
// square brackets, one "key=value" per line, section and key names matched without regard to
// case, trailing blanks removed from names, defaults and values, one pair of enclosing quotes
// dropped from a value read. Values are bytes, stored and returned without any conversion.
//
// Every call opens the file anew; nothing is cached. A write replaces the file atomically and
// keeps every line other than the one written byte for byte.

#include <string>
#include <string_view>

#include "config/ini_limits.h"

namespace mibrox {

// The value of `key` in `section`, or `defaultValue` when the file, the section or the key is
// missing. The result has no trailing blanks and at most kIniValueLimit bytes.
std::string ReadIniString(const std::string& file, std::string_view section, std::string_view key,
                          std::string_view defaultValue);

struct IniWrite {
    bool written = false;
    std::string failure;  // not written: the reason, for the operator

    explicit operator bool() const { return written; }
};

// Sets `key` in `section` to `value`, creating the folder, the file, the section or the key as
// needed. Not written when the names are empty or the file could not be read or replaced; the
// old file is then left as it was.
IniWrite WriteIniString(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value);

}  // namespace mibrox
