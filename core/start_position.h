// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start position of a scan under a days limit: a bisection over byte positions for the
// first line that is `viewDays` days old, reading a few lines instead of the old part of a
// long log. It may start up to about 300 bytes after the first line within the limit. Lines
// without a date (a run of NUL bytes, undated text) tell nothing about where the limit lies:
// a probe on one looks on for a dated line a little further, and a search that stops on one
// starts at the last line it knows to lie before the limit, never after a dated line within it.

#include <cstdint>

#include "core/read_only_file.h"
#include "core/records.h"

namespace mibrox {

// 0 = the beginning: no limit, an empty log, a log whose first line is within the limit or
// that has no first line to read. Otherwise the position of a line start.
BytePosition FindStartPosition(ReadOnlyFile& file, ByteCount fileSize, std::uint32_t viewDays, DayNumber today);

}  // namespace mibrox
