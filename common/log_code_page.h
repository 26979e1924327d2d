// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The code page of log text (fields and lines read from a mailer log). Remotes send their
// names in their own code page, so each text is read in the code page guessed for it, or in
// the one the operator forced with the setting Common/CodePage.

#include <string>
#include <string_view>

#include "common/code_pages.h"

namespace mibrox {

// Sets how log text is read, from the value of the setting Common/CodePage: "auto" (guess per
// text), "windows-1251", "cp866" or "koi8-r", in any letter case and with blanks around; any
// other value is "auto".
void SetLogCodePage(std::string_view settingValue);

// The code page to read `bytes` in: the forced one, else the guess for these bytes.
CodePage LogTextCodePage(std::string_view bytes);

// Appends the UTF-8 form of one log text.
void AppendLogTextUtf8(std::string& out, std::string_view bytes);
// The same written at `out`, with room for kUtf8PerByte bytes a byte; returns the end.
char* WriteLogTextUtf8(char* out, std::string_view bytes);

}  // namespace mibrox
