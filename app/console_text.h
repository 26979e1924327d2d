// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text for the user on a standard stream (the export's rows, its progress and its messages).
// A Windows console is given the UTF-8 text as UTF-16 (WriteConsoleW), so that it shows it
// whatever its code page; a stream that is a file or a pipe, and every stream on other
// systems, gets the bytes as they are.

#include <cstdio>
#include <string_view>

namespace mibrox {

// False when the text could not be written.
bool WriteStreamText(std::FILE* stream, std::string_view utf8);

}  // namespace mibrox
