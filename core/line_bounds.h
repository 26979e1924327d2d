// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line around a byte position of a log, found by reading back to the line feed before it
// or on to the one after it. A line is short, but a run of NUL bytes may be a single line of
// gigabytes: each search reads a small block first and every further block twice as large, up
// to kLargestLineRead, so a run of any length takes a few hundred reads at most.

#include <cstddef>

#include "core/read_only_file.h"
#include "core/records.h"

namespace mibrox {

inline constexpr std::size_t kFirstLineRead = std::size_t{4} << 10;
inline constexpr std::size_t kLargestLineRead = std::size_t{4} << 20;

// Position of the last line feed at or before `position`; 0 when there is none (or the file
// cannot be read).
BytePosition LineFeedAtOrBefore(ReadOnlyFile& file, BytePosition position);

// The start of the line after the one at `position`, when it begins before `end`; 0 when
// there is none there, or the log ends (the end of the file, a Ctrl-Z) before it.
BytePosition NextLineStart(ReadOnlyFile& file, BytePosition position, BytePosition end);

}  // namespace mibrox
