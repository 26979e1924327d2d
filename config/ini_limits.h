// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lengths a profile ("INI") file's names and values are cut to, the same for the file
// access and the text it reads and writes.

#include <cstddef>

namespace mibrox {

inline constexpr std::size_t kIniNameLimit = 63;     // section and key names
inline constexpr std::size_t kIniValueLimit = 1023;  // values read and written

}  // namespace mibrox
