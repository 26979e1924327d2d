// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Russian text written in the three code pages that FidoNet stations use: windows-1251
// (Windows programs), CP866 (DOS and console set-ups) and KOI8-R (Unix).

#include <string>
#include <string_view>

#include "common/codepage_guess.h"

namespace mibrox::loggen {

// The bytes of `utf8` in `page`. ASCII passes through; Cyrillic letters А-я, Ё and ё are
// mapped; any other character becomes "?".
std::string EncodeCyrillic(std::string_view utf8, CodePage page);

}  // namespace mibrox::loggen
