// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "config/program_state.h"

using namespace mibrox;

// Checks fixed-width text, the session record built on it, and the list that stores such records.
// The list is worked through its one buffer: a test fills the buffer, append stores it as a new
// last entry, and fetch brings an entry back into it by 1-based number, returning false when there
// is none. Many tests number the entries through logPointer in the order they go in, so a later
// read shows where sorting or moving has put each one. Every test builds its own lists, so the
// tests do not depend on one another's order.
TEST(FixedText, StoresPadsCutsAndCompares) {
    FixedText<5> t("ab");
    EXPECT_EQ(t.padded(), "ab   ");
    EXPECT_EQ(t.clipped(), "ab");
    EXPECT_TRUE(t == "ab");
    // Trailing blanks are padding and do not count, while the leading blank in the next check
    // does.
    EXPECT_TRUE(t == "ab  ");
    EXPECT_FALSE(t == " ab");
    // Text that is too long is cut to the width without an error: eight characters become the
    // first five.
    t = "abcdefgh";
    EXPECT_EQ(t.padded(), "abcde");
    FixedText<3> in("IN");
    EXPECT_EQ(in.padded(), "IN ");
    EXPECT_TRUE(in == "IN");
    EXPECT_TRUE(FixedText<20>("IN") == in);
    EXPECT_TRUE(FixedText<5>().isBlank());
    EXPECT_TRUE((FixedText<4>("ab") <=> FixedText<6>("ab  ")) == 0);
    // The exclamation mark (0x21) comes right after the blank (0x20), so "ab" sorts first even
    // when its padding takes part in the comparison.
    EXPECT_TRUE(FixedText<4>("ab") < FixedText<4>("ab!"));
    // Bytes above 127 order after ASCII (windows-1251 letters).
    EXPECT_TRUE(FixedText<4>("z") < FixedText<4>("\xC0"));
}

TEST(Queue, BufferAppendFetchSortAndEmpty) {
    SessionList list;
    EXPECT_EQ(list.count(), 0u);
    EXPECT_FALSE(list.fetch(1));
    const int dates[] = {3, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
        list.clearBuffer();
        list.buffer.date = dates[i];
        list.buffer.logPointer = i + 1;
        list.append();
    }
    ASSERT_EQ(list.count(), 4u);
    list.sort(SessionEarlier);
    // Dates 3, 1, 3, 2 were stored with pointers 1 to 4. Date 1 gives pointer 2, date 2 gives 4,
    // and the two entries of date 3 follow as 1, then 3.
    const BytePosition order[] = {2, 4, 1, 3};  // equal dates keep their order
    for (std::size_t i = 1; i <= 4; ++i) {
        ASSERT_TRUE(list.fetch(i));
        EXPECT_EQ(list.buffer.logPointer, order[i - 1]);
    }
    list.removeAll();
    EXPECT_EQ(list.count(), 0u);
    // The value 3 comes from the last fetch in the loop above, which read entry 4.
    EXPECT_EQ(list.buffer.logPointer, 3);  // the buffer survives emptying
    EXPECT_FALSE(list.fetch(1));
    list.buffer.logPointer = 9;
    list.append();  // refilled: only the new entry is there
    ASSERT_EQ(list.count(), 1u);
    EXPECT_FALSE(list.fetch(2));
    ASSERT_TRUE(list.fetch(1));
    EXPECT_EQ(list.buffer.logPointer, 9);
}

TEST(Queue, FetchAndAppendCopiesEveryField) {
    SessionList from, to;
    SessionRecord& r = from.buffer;
    r.line = "Line 1";
    r.date = 82356;
    r.time = 360001;
    r.sessionTime = 6000;
    r.type = "IN";
    r.protocol = "Hydra";
    r.address = "2:5020/52";
    r.sysop = "Sergei Volkov";
    r.send = 12874;
    r.reseved = 268812;
    r.cps = 3318;
    r.status = "+ER";
    r.logCount = 42;
    // This value does not fit in 32 bits, so a narrower type anywhere on the way would change it.
    r.logPointer = 5000000000LL;
    from.append();
    // Clearing the buffer first means the values copied below can only have come from the stored
    // entry.
    from.clearBuffer();
    EXPECT_TRUE(from.buffer.line.isBlank());
    ASSERT_TRUE(from.fetch(1));
    to.buffer = from.buffer;
    to.append();
    ASSERT_TRUE(to.fetch(1));
    const SessionRecord& c = to.buffer;
    EXPECT_TRUE(c.line == "Line 1");
    EXPECT_EQ(c.date, 82356);
    EXPECT_EQ(c.time, 360001);
    EXPECT_EQ(c.sessionTime, 6000);
    EXPECT_TRUE(c.type == "IN");
    EXPECT_TRUE(c.protocol == "Hydra");
    EXPECT_TRUE(c.address == "2:5020/52");
    EXPECT_TRUE(c.sysop == "Sergei Volkov");
    EXPECT_EQ(c.send, 12874u);
    EXPECT_EQ(c.reseved, 268812u);
    EXPECT_EQ(c.cps, 3318);
    EXPECT_EQ(c.status.padded(), "+ER  ");
    EXPECT_EQ(c.logCount, 42);
    EXPECT_EQ(c.logPointer, 5000000000LL);
}

TEST(SessionRecord, EqualWhenEveryFieldIs) {
    SessionRecord a;
    a.line = "Line 1";
    a.status = "+";
    SessionRecord b = a;
    b.line = "Line 1   ";  // trailing blanks do not count
    EXPECT_TRUE(a == b);
    // Each function changes one field to a value that differs from the one in a. A field added to
    // the record needs an entry here, or nothing checks that equality looks at it.
    void (*const changes[])(SessionRecord&) = {
        [](SessionRecord& s) { s.logPointer = 1; }, [](SessionRecord& s) { s.date = 1; },
        [](SessionRecord& s) { s.time = 1; },       [](SessionRecord& s) { s.sessionTime = 1; },
        [](SessionRecord& s) { s.send = 1; },       [](SessionRecord& s) { s.reseved = 1; },
        [](SessionRecord& s) { s.cps = 1; },        [](SessionRecord& s) { s.logCount = 1; },
        [](SessionRecord& s) { s.line = "L2"; },    [](SessionRecord& s) { s.type = "IN"; },
        [](SessionRecord& s) { s.protocol = "Z"; }, [](SessionRecord& s) { s.address = "1:1/1"; },
        [](SessionRecord& s) { s.sysop = "S"; },    [](SessionRecord& s) { s.status = "-"; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SessionRecord changed = a;
        changes[i](changed);
        EXPECT_FALSE(a == changed) << "field " << i;
    }
}

// The limit is per entry, so a wider or added field counts once for every session held in memory.
TEST(Queue, SessionRecordIsCompact) { EXPECT_LE(sizeof(SessionRecord), 200u); }

// Many entries across the growing blocks: fetch, iteration and a stable sort that moves them
// along the permutation's cycles.
TEST(Queue, LargeListSortsStablyAcrossBlocks) {
    SessionList list;
    const std::size_t n = 20000;
    std::uint32_t seed = 12345;
    for (std::size_t i = 1; i <= n; ++i) {
        // Unsigned arithmetic wraps around, so the fixed seed gives the same sequence on every
        // run.
        seed = seed * 1103515245u + 12345u;
        list.clearBuffer();
        // The top eight bits give days 0 to 255, so 20000 entries share each day about 78 times on
        // average.
        list.buffer.date = static_cast<DayNumber>(seed >> 24);  // many equal keys
        list.buffer.logPointer = static_cast<BytePosition>(i);
        list.append();
    }
    ASSERT_EQ(list.count(), n);
    ASSERT_TRUE(list.fetch(n));
    EXPECT_EQ(list.buffer.logPointer, static_cast<BytePosition>(n));
    EXPECT_FALSE(list.fetch(n + 1));

    list.sort(SessionEarlier);
    std::size_t seen = 0;
    const SessionRecord* previous = nullptr;
    for (const SessionRecord& r : list.entries()) {
        if (previous) {
            ASSERT_LE(previous->date, r.date);
            if (previous->date == r.date) {
                // Pointers were given out in rising order, so within one day they must still rise
                // strictly; a fall would mean the sort is not stable.
                ASSERT_LT(previous->logPointer, r.logPointer);
            }
        }
        previous = &r;
        ++seen;
    }
    EXPECT_EQ(seen, n);

    // The copy is taken before the move and must hold its own entries, as it is compared with the
    // moved list below.
    SessionList copy = list;
    SessionList moved = std::move(list);
    EXPECT_EQ(list.count(), 0u);
    ASSERT_EQ(moved.count(), n);
    for (std::size_t i = 1; i <= n; ++i) ASSERT_EQ(copy.entry(i).logPointer, moved.entry(i).logPointer);
}

// Moving the tail of one list onto another, with the two lists at every kind of place in their
// blocks: small growing blocks, the first fixed one, and runs that cross block ends on both sides.
TEST(Queue, AppendFromMovesTheTailAcrossBlocks) {
    struct Case {
        std::size_t own;    // entries the list has before
        std::size_t other;  // entries of the other list
        std::size_t first;  // the other list's first entry moved (1-based)
    };
    // The last two cases cover the edges of first: 101 of 100 entries moves nothing, and 0 counts
    // as 1, so all 2600 move.
    const Case cases[] = {
        {0, 0, 1},       {0, 5, 1},        {3, 5, 2},          {7, 2040, 1},   {2040, 2048, 1},
        {2039, 9000, 1}, {3000, 9000, 17}, {5000, 6143, 2047}, {10, 100, 101}, {2500, 2600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.own << " + " << c.other << " from " << c.first);
        SessionList list, other;
        for (std::size_t i = 1; i <= c.own; ++i) {
            list.buffer.logPointer = static_cast<BytePosition>(i);
            list.append();
        }
        for (std::size_t i = 1; i <= c.other; ++i) {
            // The offset keeps these numbers clear of the list's own, which reach 5000 at most.
            other.buffer.logPointer = static_cast<BytePosition>(1000000 + i);
            other.append();
        }
        list.buffer.logPointer = -1;
        list.appendFrom(std::move(other), c.first);
        // Raising first to 1 before subtracting keeps the unsigned value from wrapping at 0, and
        // the min does the same for a first past the end. With 5 entries and first 2, one is
        // skipped and 4 move.
        const std::size_t moved = c.other - std::min(c.other, std::max<std::size_t>(c.first, 1) - 1);
        ASSERT_EQ(list.count(), c.own + moved);
        // The other list ends up empty in every case, even when entries before first were skipped
        // or nothing was moved.
        EXPECT_EQ(other.count(), 0u);
        EXPECT_EQ(list.buffer.logPointer, -1);  // the buffer stays as it was
        std::size_t i = 0;
        for (const SessionRecord& r : list.entries()) {
            ++i;
            // For the case 3, 5, 2, entry 4 is the first one moved: 1000000 + 1 + 1, the other
            // list's second entry.
            const BytePosition expected = static_cast<BytePosition>(
                i <= c.own ? i : 1000000 + (std::max<std::size_t>(c.first, 1) - 1) + (i - c.own));
            ASSERT_EQ(r.logPointer, expected) << "entry " << i;
        }
        // The list goes on growing after the blocks it took over.
        list.buffer.logPointer = 7;
        list.append();
        EXPECT_EQ(list.entry(list.count()).logPointer, 7);
        list.buffer.logPointer = 8;
        // Storing overwrites an existing entry and does not extend the list, so the number after
        // the last one is refused below.
        EXPECT_TRUE(list.store(1));
        EXPECT_EQ(list.entry(1).logPointer, 8);
        EXPECT_FALSE(list.store(list.count() + 1));
    }
}

// Lists as the logs give them, in runs already in order, sort as a stable sort of all entries
// would: one run, runs of several logs whose days overlap, and a list in reverse.
TEST(Queue, RunsInOrderSortAsOneStableSort) {
    const std::vector<std::vector<std::size_t>> runLengths = {{9000}, {3000, 2500, 4100}, {1, 1, 1, 1, 1}, {2049, 7}};
    for (const std::vector<std::size_t>& lengths : runLengths) {
        SessionList list;
        std::vector<SessionRecord> expected;
        BytePosition pointer = 0;
        for (const std::size_t length : lengths) {
            for (std::size_t i = 0; i < length; ++i) {
                list.clearBuffer();
                // The day starts again at 0 with each run, so runs overlap: after 3000 entries the
                // day falls from 999 to 0. In the case of five single entries all days are equal
                // and the order must not change.
                list.buffer.date = static_cast<DayNumber>(i / 3);  // equal days within and across runs
                // The pointer goes on counting across runs, so it tells apart entries of the same
                // day from different runs.
                list.buffer.logPointer = ++pointer;
                list.append();
                expected.push_back(list.buffer);
            }
        }
        // The standard stable sort of the same records serves as the reference, and comparing
        // pointers also checks the order of equal days.
        std::stable_sort(expected.begin(), expected.end(), SessionEarlier);
        list.sort(SessionEarlier);
        ASSERT_EQ(list.count(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(list.entry(i + 1).logPointer, expected[i].logPointer) << "entry " << i + 1;
    }
    SessionList reversed;
    // Days fall from 500 to 1, so no two neighbours are in order; once sorted, entry i must hold
    // day i.
    for (int day = 500; day > 0; --day) {
        reversed.buffer.date = day;
        reversed.append();
    }
    reversed.sort(SessionEarlier);
    for (std::size_t i = 1; i <= reversed.count(); ++i) ASSERT_EQ(reversed.entry(i).date, static_cast<DayNumber>(i));
}
