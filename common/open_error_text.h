// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text that tells the operator a configured line's log cannot be opened:
// "File Not Found : /path/LINE1.LOG (Line 1)". UTF-8.

#include <string>
#include <string_view>

namespace mibrox {

// `description` is the file layer's error text, `path` the program's path bytes (windows-1251
// on Windows; elsewhere the file system's, shown as UTF-8, any byte that is not part of a UTF-8
// character as U+FFFD), `lineName` windows-1251.
std::string OpenErrorText(std::string_view description, std::string_view path, std::string_view lineName);

}  // namespace mibrox
