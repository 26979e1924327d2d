// SPDX-License-Identifier: GPL-3.0-or-later
// A session list written as the export writes it: the rows made in pieces on several threads
// come out in list order, the same as one writer makes them row by row, after the UTF-8 byte
// order mark in CSV; a list shown sorted comes out in the order shown.

#include "app/session_rows_file.h"

#include <gtest/gtest.h>

#include <string>

#include "browse/session_columns.h"
#include "browse/session_order.h"
#include "browse/session_row_text.h"
#include "tests/support/stream_text.h"

namespace mibrox {
namespace {

TEST(SessionRowsFile, RowsMadeInPiecesComeOutInListOrder) {
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{100000}}) {
        SCOPED_TRACE(count);
        SessionList sessions;
        for (std::size_t i = 0; i < count; ++i) {
            sessions.buffer.logPointer = static_cast<BytePosition>(i + 1);
            sessions.buffer.sysop = "Sysop " + std::to_string(i % 977);
            sessions.buffer.send = static_cast<std::uint32_t>(i * 7919);
            sessions.append();
        }
        for (const TextFormat format : {TextFormat::Tsv, TextFormat::Csv}) {
            std::string expected = format == TextFormat::Csv ? "\xEF\xBB\xBF" : "";
            SessionRowWriter rows(expected, format);
            rows.header();
            for (const SessionRecord& s : sessions.entries()) rows.row(s);
            const testing::TempStream out;
            ASSERT_TRUE(WriteSessionRows(out.get(), sessions, format));
            EXPECT_TRUE(out.text() == expected);
        }
    }
}

// A list shown sorted is written in the order shown, across the pieces as well.
TEST(SessionRowsFile, RowsComeOutInTheOrderGiven) {
    SessionList sessions;
    const std::size_t count = 50000;
    for (std::size_t i = 0; i < count; ++i) {
        sessions.buffer.logPointer = static_cast<BytePosition>(i + 1);
        sessions.buffer.send = static_cast<ByteCount>((i * 7919) % 1000);
        sessions.append();
    }
    const RowOrder order = SortedRows(sessions, {SentColumn, SortDirection::Descending});
    std::string expected;
    SessionRowWriter rows(expected, TextFormat::Tsv);
    rows.header();
    for (const std::uint32_t entry : order) rows.row(sessions.entry(entry + 1));
    const testing::TempStream out;
    ASSERT_TRUE(WriteSessionRows(out.get(), sessions, TextFormat::Tsv, order));
    EXPECT_TRUE(out.text() == expected);
}

}  // namespace
}  // namespace mibrox
