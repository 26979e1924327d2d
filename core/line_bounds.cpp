// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_bounds.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/byte_scan.h"

namespace mibrox {
namespace {

// The last line feed in [p, p + size), or null. The line reader's search, 64 bytes at a time,
// as a long run holds none.
const char* LastLineFeed(const char* p, std::size_t size) {
    // Whole blocks are taken from the end backwards, so the first hit is the last line feed; the
    // under 64 bytes left over lie at the front.
    for (; size >= 64; size -= 64) {
        const std::uint64_t bits = bytes::fast::LineFeedBits(p + size - 64);
        // Bit i stands for byte i, so the highest set bit is wanted: with bit 10 highest, 53
        // leading zeros give 63 - 53 = 10.
        if (bits != 0) return p + size - 64 + (63 - std::countl_zero(bits));
    }
    while (size > 0)
        if (p[--size] == '\n') return p + size;
    return nullptr;
}

// Ten doublings lead from 4 KiB to the 4 MiB cap, where the size then stays.
std::size_t NextReadSize(std::size_t size) { return std::min(kLargestLineRead, 2 * size); }

}  // namespace

BytePosition LineFeedAtOrBefore(ReadOnlyFile& file, BytePosition position) {
    std::vector<char> block;
    for (std::size_t size = kFirstLineRead; position >= 1; size = NextReadSize(size)) {
        // The block includes `position` itself: 5000 with size 4096 reads 905 to 5000, and the
        // next round ends at 904.
        const BytePosition first = std::max<BytePosition>(1, position - static_cast<BytePosition>(size) + 1);
        const std::size_t wanted = static_cast<std::size_t>(position - first + 1);
        block.resize(wanted);
        const std::ptrdiff_t got = file.readAt(first, block.data(), wanted);
        if (got < 0) return 0;
        const std::size_t read = std::min(static_cast<std::size_t>(got), wanted);
        if (const char* lf = LastLineFeed(block.data(), read)) return first + (lf - block.data());
        // After a block that began at 1 this gives 0, which ends the loop.
        position = first - 1;
    }
    return 0;
}

BytePosition NextLineStart(ReadOnlyFile& file, BytePosition position, BytePosition end) {
    std::vector<char> block;
    std::size_t size = kFirstLineRead;
    for (BytePosition at = position; at < end; size = NextReadSize(size)) {
        block.resize(static_cast<std::size_t>(std::min(static_cast<BytePosition>(size), end - at)));
        const std::ptrdiff_t got = file.readAt(at, block.data(), block.size());
        if (got <= 0) return 0;
        const std::size_t read = static_cast<std::size_t>(got);
        const void* lf = std::memchr(block.data(), '\n', read);
        const std::size_t line = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - block.data()) : read;
        // Only bytes before the line feed count here; a Ctrl-Z after it belongs to a later line.
        if (std::memchr(block.data(), '\x1A', line)) return 0;
        if (lf) {
            const BytePosition next = at + static_cast<BytePosition>(line) + 1;
            // A line feed at end - 1 makes `next` equal to `end`, which is already outside.
            return next < end ? next : 0;
        }
        // Advancing by the bytes got, not those asked for, leaves no gap after a short read.
        at += got;
    }
    return 0;
}

}  // namespace mibrox
