// SPDX-License-Identifier: GPL-3.0-or-later
// The orders a session list is shown in: the reader's order of texts, a list sorted by each
// column (ties in date-and-time order, either way), and the header's click cycle.

#include "browse/session_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "browse/reader_text_order.h"
#include "browse/session_columns.h"
#include "common/code_pages.h"

using namespace mibrox;

namespace {

// Checks the sort orders in three layers: the comparison of two texts, whole lists sorted by a
// column, and the step from one sort to the next on a header click. Texts are written here in
// UTF-8, then decoded to code points for the comparison, or turned into Windows-1251 bytes where
// they go into records. Expected row orders hold indexes from 0 into the records as they were
// appended. The records are appended in date and time order, so a smaller index also means an
// earlier session, and the tie checks rest on that.
std::u32string Chars(std::string_view utf8) {
    std::u32string out;
    while (!utf8.empty()) {
        const Utf8Character c = ReadUtf8Character(utf8);
        out.push_back(c.code);
        // Steps over at least one byte even if the reported length is 0, as otherwise the loop
        // would never end.
        utf8.remove_prefix(std::max<std::size_t>(c.length, 1));
    }
    return out;
}

// Turns the ordering into a plain number, so that it can be compared with the table's figure and
// negated for the swapped pair.
int Sign(std::weak_ordering order) { return order < 0 ? -1 : order > 0 ? 1 : 0; }

// Windows-1251 bytes, as records hold Cyrillic texts.
std::string Ansi(std::string_view utf8) { return FromUtf8(utf8, CodePage::Windows1251); }

}  // namespace

// The pairs run both ways round, so a comparison that favours its first argument fails. Digit runs
// compare as numbers: 99 comes before 1042 although the character 9 is greater than 1. When the
// values are the same, as in 7 and 007, the texts still differ and the one without leading zeros
// comes first.
TEST(ReaderTextOrder, OrdersTextsAsARussianReaderDoes) {
    struct Case {
        const char* a;
        const char* b;
        int order;  // -1: a first, 0: equal, 1: b first
    };
    const std::vector<Case> cases = {
        {"ivan", "IVAN", 0},
        {"Иван", "иВАН", 0},
        {"Иван", "Иванов", -1},
        {"", "a", -1},
        {"ёж", "ель", -1},     // Ё is read as Е ...
        {"елка", "ёлка", -1},  // ... and comes after it when nothing else differs
        {"Ёлка", "ёлка", 0},
        {"ёлка", "елки", -1},
        {"2:5020/99", "2:5020/1042", -1},  // runs of digits by their value
        {"2:50/7", "2:5020/1", -1},
        {"7", "007", -1},
        {"node 10", "node 9", 1},
        {" x", "0", -1},  // blanks and punctuation before digits
        {"-", "1", -1},
        {"9", "a", -1},  // digits before letters
        {"я", "a", -1},  // the Cyrillic alphabet before the Latin one
        {"Zed", "Ярослав", 1},
        {"z", "é", -1},  // other letters after the Latin alphabet
        {"гусь", "ґанок", -1},
        {"ґанок", "дом", -1},
        {"ZModem", "zmodem", 0},
        {"Hydra", "EMSI", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(CompareReaderText(Chars(c.a), Chars(c.b))), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(Sign(CompareReaderText(Chars(c.b), Chars(c.a))), -c.order) << c.b << " / " << c.a;
    }
}

// The letters start in reverse order with the case alternating, so neither the input order nor an
// order by code point, which puts capitals first, can pass. Ё is in neither string; the pairs
// above cover it.
TEST(ReaderTextOrder, TheRussianAlphabetInItsOrderWhateverTheCase) {
    const std::u32string alphabet = Chars("абвгдежзийклмнопрстуфхцчшщъыьэюя");
    const std::u32string letters = Chars("ЯюЭьЫъЩшЧцХфУтСрПоНмЛкЙиЗжЕдГвБа");
    std::vector<std::u32string> texts;
    for (const char32_t c : letters) texts.push_back(std::u32string(1, c));
    std::sort(texts.begin(), texts.end(),
              [](const std::u32string& a, const std::u32string& b) { return CompareReaderText(a, b) < 0; });
    std::u32string sorted;
    for (const std::u32string& t : texts) sorted += t;
    // Capitals from А to Я stand 0x20 below their small letters, so Я, U+042F, becomes я, U+044F.
    // After this only the order of the letters is compared.
    for (char32_t& c : sorted)
        if (c >= U'\u0410' && c <= U'\u042F') c += 0x20;
    EXPECT_EQ(sorted, alphabet);
}

namespace {

// The line is the same for all records made here, which gives the line column a list of nothing
// but ties. The generated test overwrites it.
SessionRecord Session(DayNumber date, ClockValue time, std::string_view sysop, std::string_view address,
                      ByteCount sent) {
    SessionRecord s;
    s.date = date;
    s.time = time;
    s.sysop = sysop;
    s.address = address;
    s.send = sent;
    s.line = "Line 1";
    return s;
}

// Appending takes the record from the list's buffer, so the buffer has to be filled before each
// call. The records keep their order, and record 0 of the vector becomes the first row of the
// list.
SessionList ListOf(const std::vector<SessionRecord>& records) {
    SessionList list;
    for (const SessionRecord& r : records) {
        list.buffer = r;
        list.append();
    }
    return list;
}

}  // namespace

// Ties are the point of the data: sysops 0 and 2 differ only in case, addresses 1 and 2 are the
// same, and three sessions sent 300 bytes. Descending by sent gives 3, then 0, 2, 4, then 1: the
// groups change places, but the rows inside a tie stay in time order. Sorting upwards and
// reversing the result would give 4, 2, 0 there and fail.
TEST(SessionOrder, SortsByAColumnWithTiesInDateAndTimeOrder) {
    const DayNumber day = DayFromCivil(2026, 12, 21);
    const SessionList sessions = ListOf({
        Session(day, ClockFromTime(9, 0, 0), "ivan petrov", "2:5020/1042", 300),
        Session(day, ClockFromTime(10, 0, 0), Ansi("Ёлкин Пётр"), "2:5020/99", 0),
        Session(day, ClockFromTime(11, 0, 0), "Ivan Petrov", "2:5020/99", 300),
        Session(day + 1, ClockFromTime(8, 0, 0), Ansi("Андрей"), "2:50/7", 1200),
        Session(day + 1, ClockFromTime(12, 0, 0), "", "2:5020/1042.1", 300),
    });
    struct Case {
        ColumnSort sort;
        RowOrder rows;
    };
    using enum SortDirection;
    const std::vector<Case> cases = {
        {{SysopColumn, Ascending}, {4, 3, 1, 0, 2}},
        {{SysopColumn, Descending}, {0, 2, 1, 3, 4}},
        {{AddressColumn, Ascending}, {3, 1, 2, 0, 4}},
        {{AddressColumn, Descending}, {4, 0, 1, 2, 3}},
        {{SentColumn, Ascending}, {1, 0, 2, 4, 3}},
        {{SentColumn, Descending}, {3, 0, 2, 4, 1}},
        {{TimeColumn, Ascending}, {3, 0, 1, 2, 4}},  // the time of day, whatever the date
        {{DateColumn, Descending}, {3, 4, 0, 1, 2}},
        {{LineColumn, Descending}, {0, 1, 2, 3, 4}},  // one line: all equal
    };
    for (const Case& c : cases)
        EXPECT_EQ(SortedRows(sessions, c.sort), c.rows)
            << ColumnOf(c.sort.column).textName << " " << (c.sort.direction == Ascending ? "up" : "down");
}

// Checks the rule itself on a long list instead of fixed rows. The few distinct values in the
// random fields make long runs of ties in all those columns.
TEST(SessionOrder, EveryColumnOfAGeneratedListInItsFieldsOrder) {
    // The fixed seed repeats the same stream of numbers in each run.
    std::mt19937 random(30);
    const std::vector<std::string> names = {"ivan",       "Ivan", Ansi("Пётр"), Ansi("петр"),
                                            Ansi("Яков"), "",     "2:5020/9",   "2:5020/10"};
    std::vector<SessionRecord> records;
    for (int i = 0; i < 600; ++i) {
        // Fifty sessions fall on one day and the clock rises by 6000 within it, so index order is
        // date and time order. Session 123 is on the third day with clock value 1 + 23 * 6000 =
        // 138001. The added 1 keeps the first session of a day off the value 0.
        SessionRecord s = Session(DayFromCivil(2026, 1, 1) + i / 50, static_cast<ClockValue>(1 + i % 50 * 6000),
                                  names[random() % names.size()], names[random() % names.size()], random() % 4);
        s.protocol = names[random() % names.size()];
        s.sessionTime = static_cast<Hundredths>(random() % 5 * 100);
        s.cps = random() % 3;
        s.type = random() % 2 ? "IN" : "OUT";
        s.line = random() % 2 ? "Line 1" : Ansi("Линия 2");
        records.push_back(s);
    }
    const SessionList sessions = ListOf(records);
    for (int column = 0; column < kListColumnCount; ++column) {
        const SessionColumn& c = ColumnOf(column);
        const bool isText = c.kind == FieldKind::SettingsText || c.kind == FieldKind::LogText;
        // -1, 0, 1 for two sessions by the column's field.
        const auto compare = [&](const SessionRecord& a, const SessionRecord& b) {
            if (!isText) return c.number(a) < c.number(b) ? -1 : c.number(a) > c.number(b) ? 1 : 0;
            const auto chars = [&](const SessionRecord& s) {
                // Texts are cut to the length of the column's picture before they are compared, so
                // two that differ only beyond it count as a tie. The cut is made on bytes, before
                // decoding, which fits Windows-1251 with its one byte a character.
                return CharactersOf(Clip(c.text(s).substr(0, PictureCount(c.picture))), CodePage::Windows1251);
            };
            return Sign(CompareReaderText(chars(a), chars(b)));
        };
        for (const SortDirection direction : {SortDirection::Ascending, SortDirection::Descending}) {
            const RowOrder rows = SortedRows(sessions, {column, direction});
            ASSERT_EQ(rows.size(), records.size());
            // A sorted copy without equal neighbours, together with the size check, shows that no
            // row appears twice. Without this a repeated row could hide a lost one.
            RowOrder all = rows;
            std::sort(all.begin(), all.end());
            ASSERT_TRUE(std::adjacent_find(all.begin(), all.end()) == all.end()) << c.textName;
            for (std::size_t i = 1; i < rows.size(); ++i) {
                const int order = compare(records[rows[i - 1]], records[rows[i]]);
                const int wanted = direction == SortDirection::Ascending ? -1 : 1;
                // Neighbours must either differ in the wanted direction or be equal with the
                // earlier session first. The second half is the same for both directions.
                ASSERT_TRUE(order == wanted || (order == 0 && rows[i - 1] < rows[i]))
                    << c.textName << " at " << i << ": " << rows[i - 1] << ", " << rows[i];
            }
        }
    }
}

// The cycle for one column is none, ascending, descending, none. A click on another column starts
// again at ascending, whatever the direction was before.
TEST(SessionOrder, AHeaderClickSortsThenReversesThenGivesBackTheTimeOrder) {
    using enum SortDirection;
    const std::optional<ColumnSort> first = NextSortOnClick(std::nullopt, SysopColumn);
    EXPECT_EQ(first, (ColumnSort{SysopColumn, Ascending}));
    const std::optional<ColumnSort> second = NextSortOnClick(first, SysopColumn);
    EXPECT_EQ(second, (ColumnSort{SysopColumn, Descending}));
    EXPECT_EQ(NextSortOnClick(second, SysopColumn), std::nullopt);
    EXPECT_EQ(NextSortOnClick(second, AddressColumn), (ColumnSort{AddressColumn, Ascending}));
}
