// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A copy of a few bytes, such as a file name from a log line, in pieces of 16, 8 and 4 bytes,
// the last piece overlapping the one before. For a length known to stay below 256 the
// compiler's own copy is a string instruction, which takes longer to start than such a text
// takes to copy.

#include <cstddef>
#include <cstring>

namespace mibrox {

inline void CopyShort(char* to, const char* from, std::size_t n) {
    if (n >= 16) {
        for (std::size_t at = 0; at + 16 < n; at += 16) std::memcpy(to + at, from + at, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else {
        for (std::size_t at = 0; at < n; ++at) to[at] = from[at];
    }
}

}  // namespace mibrox
