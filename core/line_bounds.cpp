// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_bounds.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace mibrox {
namespace {

// The last line feed in [p, p + size), or null. Eight bytes at a time, as a long run holds none.
const char* LastLineFeed(const char* p, std::size_t size) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    constexpr std::uint64_t kLineFeeds = kOnes * '\n';
    while (size >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p + size - 8, sizeof word);
        const std::uint64_t zeroWhereLineFeed = word ^ kLineFeeds;
        if (((zeroWhereLineFeed - kOnes) & ~zeroWhereLineFeed & kHighBits) != 0) break;  // one among these eight
        size -= 8;
    }
    while (size > 0)
        if (p[--size] == '\n') return p + size;
    return nullptr;
}

std::size_t NextReadSize(std::size_t size) { return std::min(kLargestLineRead, 2 * size); }

}  // namespace

BytePosition LineFeedAtOrBefore(ReadOnlyFile& file, BytePosition position) {
    std::vector<char> block;
    for (std::size_t size = kFirstLineRead; position >= 1; size = NextReadSize(size)) {
        const BytePosition first = std::max<BytePosition>(1, position - static_cast<BytePosition>(size) + 1);
        const std::size_t wanted = static_cast<std::size_t>(position - first + 1);
        block.resize(wanted);
        const std::ptrdiff_t got = file.readAt(first, block.data(), wanted);
        if (got < 0) return 0;
        const std::size_t read = std::min(static_cast<std::size_t>(got), wanted);
        if (const char* lf = LastLineFeed(block.data(), read)) return first + (lf - block.data());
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
        if (std::memchr(block.data(), '\x1A', line)) return 0;
        if (lf) {
            const BytePosition next = at + static_cast<BytePosition>(line) + 1;
            return next < end ? next : 0;
        }
        at += got;
    }
    return 0;
}

}  // namespace mibrox
