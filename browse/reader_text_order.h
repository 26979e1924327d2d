// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts in the order a Russian reader expects them in a sorted list: letter case ignored, Ё
// with Е (after it when nothing else tells them apart), a run of digits by its value
// ("2:5020/99" before "2:5020/1042"), blanks and punctuation before digits, digits before
// letters, the Cyrillic alphabet before the Latin one.

#include <compare>
#include <string>
#include <string_view>

#include "common/code_pages.h"

namespace mibrox {

std::weak_ordering CompareReaderText(std::u32string_view a, std::u32string_view b);

// The characters of `bytes` read in `page`.
std::u32string CharactersOf(std::string_view bytes, CodePage page);

}  // namespace mibrox
