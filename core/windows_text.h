// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows only: the program's byte texts (paths and settings in windows-1251) as the UTF-16 of
// the Windows API, and back; the system's own UTF-16 texts as UTF-8 for the operator's boxes.

#include <string>
#include <string_view>

namespace mibrox {

inline constexpr unsigned kAnsiCodePage = 1251;

std::wstring WideFromAnsi(std::string_view bytes);
// Bytes that are no UTF-8 become U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
// Characters that windows-1251 cannot hold become '?'.
std::string AnsiFromWide(std::wstring_view text);
std::string Utf8FromWide(std::wstring_view text);
// The system's own text of an error code (GetLastError), in UTF-8, without its line end and
// closing full stop.
std::string SystemErrorText(unsigned long code);

}  // namespace mibrox
