// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversion between the program's byte texts and QString, done only at the window edge.
// Settings texts and line names are windows-1251; file paths are the file system's own bytes
// (windows-1251 on Windows too).

#include <QString>
#include <string>
#include <string_view>

#include "common/code_pages.h"

namespace mibrox {

// The bytes read in the code page, through the program's own code-page tables.
QString FromCodePage(std::string_view bytes, CodePage page);
QString FromAnsi(std::string_view bytes);
std::string ToAnsi(const QString& text);
QString FromFileName(std::string_view bytes);
std::string ToFileName(const QString& text);

}  // namespace mibrox
