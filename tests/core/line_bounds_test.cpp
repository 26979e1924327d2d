// SPDX-License-Identifier: GPL-3.0-or-later
// The line feed before a position and the line start after it, read in growing blocks: the same
// answer as a plain search of the bytes wherever the line feed lies against the blocks' edges,
// across a run of NUL bytes longer than the largest block.

#include "core/line_bounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mibrox {
namespace {

// The bytes that the reads of one search cover when it reads `reads` blocks.
std::size_t CoveredBy(int reads) {
    std::size_t covered = 0;
    for (std::size_t size = kFirstLineRead; reads-- > 0; size = std::min(kLargestLineRead, 2 * size)) covered += size;
    return covered;
}

// Distances from the starting position to the line feed: within the first eight bytes (each
// place in a word), and on both sides of each block's edge, up to a run past the largest block.
std::vector<std::size_t> Distances() {
    std::vector<std::size_t> distances;
    for (std::size_t d = 0; d < 17; ++d) distances.push_back(d);
    for (int reads = 1; reads <= 13; ++reads)
        for (const std::size_t edge : {CoveredBy(reads) - 1, CoveredBy(reads), CoveredBy(reads) + 1})
            distances.push_back(edge);
    return distances;
}

struct MemoryLog {
    explicit MemoryLog(std::string text) : bytes(std::make_shared<const std::string>(std::move(text))) {
        EXPECT_TRUE(file.openInMemory(bytes));
    }
    std::shared_ptr<const std::string> bytes;
    ReadOnlyFile file;
};

// 1-based, as the file layer counts.
BytePosition PlainLineFeedAtOrBefore(const std::string& bytes, BytePosition position) {
    const std::size_t at = bytes.rfind('\n', static_cast<std::size_t>(position - 1));
    return at == std::string::npos ? 0 : static_cast<BytePosition>(at + 1);
}

BytePosition PlainNextLineStart(const std::string& bytes, BytePosition position, BytePosition end) {
    const std::size_t from = static_cast<std::size_t>(position - 1);
    const std::size_t lf = bytes.find('\n', from);
    if (lf == std::string::npos) return 0;
    if (bytes.find('\x1A', from) < lf) return 0;
    const auto next = static_cast<BytePosition>(lf + 2);
    return next < end ? next : 0;
}

TEST(LineBounds, LineFeedBeforeAPositionWhereverTheBlocksEnd) {
    const std::vector<std::size_t> distances = Distances();
    const std::size_t lead = 100;  // an earlier line feed that the search must not reach
    std::string text(lead + distances.back() + 64, '\0');
    text[lead / 2] = '\n';
    const BytePosition lineFeed = static_cast<BytePosition>(lead) + 1;
    text[static_cast<std::size_t>(lineFeed - 1)] = '\n';
    MemoryLog log(text);
    for (const std::size_t d : distances) {
        SCOPED_TRACE(d);
        const BytePosition position = lineFeed + static_cast<BytePosition>(d);
        EXPECT_EQ(LineFeedAtOrBefore(log.file, position), PlainLineFeedAtOrBefore(text, position));
        EXPECT_EQ(LineFeedAtOrBefore(log.file, position), lineFeed);
    }
    // Back past the first line feed: none before it.
    EXPECT_EQ(LineFeedAtOrBefore(log.file, static_cast<BytePosition>(lead / 2)), 0);
    MemoryLog none(std::string(CoveredBy(12), '\0'));
    EXPECT_EQ(LineFeedAtOrBefore(none.file, static_cast<BytePosition>(CoveredBy(12))), 0);
}

TEST(LineBounds, NextLineStartWhereverTheBlocksEnd) {
    const std::vector<std::size_t> distances = Distances();
    for (const std::size_t d : distances) {
        SCOPED_TRACE(d);
        std::string text(d + 200, '\0');
        text[d] = '\n';
        text[d + 100] = '\n';  // a later one that the search must not take
        struct Case {
            const char* name;
            std::string bytes;
            BytePosition end;
        };
        const auto past = static_cast<BytePosition>(text.size()) + 1;
        const auto lineFeed = static_cast<BytePosition>(d) + 1;
        std::string ctrlZAfter = text;
        ctrlZAfter[d + 1] = '\x1A';
        std::vector<Case> cases = {
            {"to the end", text, past},
            {"a Ctrl-Z after it", ctrlZAfter, past},
            {"ending at the line feed", text, lineFeed},
            {"ending right after it", text, lineFeed + 1},
            {"ending two after it", text, lineFeed + 2},
        };
        if (d > 0) {
            std::string ctrlZBefore = text;
            ctrlZBefore[d - 1] = '\x1A';
            cases.push_back({"a Ctrl-Z before it", ctrlZBefore, past});
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            MemoryLog log(c.bytes);
            EXPECT_EQ(NextLineStart(log.file, 1, c.end), PlainNextLineStart(c.bytes, 1, c.end));
        }
        MemoryLog log(text);
        EXPECT_EQ(NextLineStart(log.file, 1, past), lineFeed + 1);
    }
}

}  // namespace
}  // namespace mibrox
