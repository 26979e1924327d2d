// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/start_position.h"

#include <algorithm>

#include "core/line_bounds.h"
#include "core/log_line_reader.h"
#include "core/recognizer.h"

namespace mibrox {
namespace {

// Below this many bytes between the last old and the first recent position, the search stops.
constexpr BytePosition kCloseEnough = 300;
// How far a probe on an undated line looks on for a dated one: lines, and bytes in all (a run
// of NUL bytes is one line).
constexpr int kDateLookAheadLines = 64;
constexpr ByteCount kDateLookAheadBytes = ByteCount{1} << 20;

// What a probe found from a line start on: the first dated line (0: none within the look-ahead)
// and its age in days.
struct Probe {
    BytePosition datedLine = 0;
    std::int64_t age = 0;
};

// Date of the line at `position` (0 when it has no date or there is no line).
DayNumber DateAt(ReadOnlyFile& file, BytePosition position) {
    char line[kLogLineWidth];
    if (!ReadLogLineAt(file, position, line)) return 0;
    return logline::LineDate({line, sizeof line});
}

// The first dated line from the line at `start` on, among the lines that begin before `end`.
Probe ProbeFrom(ReadOnlyFile& file, BytePosition start, BytePosition end, DayNumber today) {
    const BytePosition farthest = std::min(end, start + kDateLookAheadBytes);
    BytePosition at = start;
    for (int lines = 0; at != 0 && lines < kDateLookAheadLines; ++lines) {
        if (const DayNumber date = DateAt(file, at); date != 0) return {at, std::int64_t{today} - date};
        at = NextLineStart(file, at, farthest);
    }
    return {};
}

}  // namespace

BytePosition FindStartPosition(ReadOnlyFile& file, ByteCount fileSize, std::uint32_t viewDays, DayNumber today) {
    const std::int64_t limit = viewDays;
    if (limit == 0 || fileSize == 0) return 0;
    // No first line (a Ctrl-Z first): the scan itself finds nothing, and neither may the search.
    char line[kLogLineWidth];
    if (!ReadLogLineAt(file, 1, line)) return 0;
    const Probe first = ProbeFrom(file, 1, fileSize + 1, today);
    if (first.datedLine != 0 && first.age <= limit + 1) return 0;

    // Bisection over byte positions. `lo` moves up only past a dated line older than the
    // limit, whose start is then the place to fall back to (`safe`); an undated probe moves
    // `hi` down like a recent one, since it may lie within the limit. Each step finds a new
    // line start or ends the search, so it ends.
    BytePosition safe = first.datedLine != 0 && first.age > limit ? first.datedLine : 0;
    BytePosition hi = fileSize;
    BytePosition lo = std::max<BytePosition>(1, safe - 1);
    BytePosition probe = lo + (hi - lo + 1) / 2;
    BytePosition previousStart = 0;
    bool previousDated = false;
    for (;;) {
        const BytePosition lineFeed = LineFeedAtOrBefore(file, probe);
        if (lineFeed == 0) return 0;  // in the first line
        const BytePosition start = lineFeed + 1;
        if (start == previousStart) return previousDated ? start : safe;
        previousStart = start;
        const Probe found = ProbeFrom(file, start, hi + 1, today);
        previousDated = found.datedLine != 0;
        if (hi - lo < kCloseEnough) return previousDated ? start : safe;
        if (previousDated && found.age == limit) return start;
        if (previousDated && found.age > limit) {
            safe = found.datedLine;
            lo = found.datedLine - 1;
            probe = lo + (hi - lo + 1) / 2;
        } else {
            hi = lineFeed;
            probe = lineFeed - (lineFeed - lo) / 2;
        }
    }
}

}  // namespace mibrox
