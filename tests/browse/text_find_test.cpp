// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/text_find.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "browse/row_search.h"
#include "browse/text_index.h"

using namespace mibrox;

namespace {

// Checks a text search that ignores letter case, at three levels: one needle in one text, one
// needle over an index of many items, and the step from one matching row to the next. The needle's
// folded form goes from TextFinder to TextIndex::mark, so the finder and the index have to agree
// on folding, and the finder serves as the reference for what the index marks. FindRow is checked
// apart from both, on plain lists of row numbers.
struct FindCase {
    const char* needle;
    const char* text;
    bool found;
};

}  // namespace

TEST(TextFinder, IgnoresLetterCaseOfLatinAndCyrillic) {
    const std::vector<FindCase> cases = {
        {"petrov", "Ivan PETROV from Moscow", true},
        {"ИВАН", "иван петров", true},
        {"иван", "ИВАН ПЕТРОВ", true},
        {"ёжик", "ЁЖИК в тумане", true},
        {"ЖЁЛТЫЙ", "жёлтый", true},
        {"їжак", "ЇЖАК", true},    // Ukrainian letters
        {"ўсё", "ЎСЁ", true},      // Belarusian
        {"ғалым", "ҒАЛЫМ", true},  // Cyrillic beyond the Russian letters
        {"café", "CAFÉ NOIR", true},
        {"2:5020/52", "2:5020/52.1", true},
        {"е", "ё", false},  // different letters
        {"петров", "Петр", false},
        {"x", "", false},
        {"", "anything", false},  // nothing to look for
    };
    for (const FindCase& c : cases)
        EXPECT_EQ(TextFinder(c.needle).foundIn(c.text), c.found) << c.needle << " in " << c.text;
}

TEST(TextFinder, BytesThatAreNotUtf8StandForThemselves) {
    // \xC3 opens a two-byte UTF-8 character, but \xFF can't continue it, so both bytes stand
    // alone.
    const std::string broken = std::string("ab\xC3") + "\xFF" + "cd";
    // The literal is split because C and D are hex digits and would otherwise be read as part of
    // the \xFF escape.
    EXPECT_TRUE(TextFinder("\xFF"
                           "CD")
                    .foundIn(broken));
    // A needle may end in a lone lead byte; it still matches the same byte in the text, whatever
    // follows there.
    EXPECT_TRUE(TextFinder("B\xC3").foundIn(broken));
    EXPECT_EQ(FoldedText("\xFF"), std::u32string(1, U'\xFF'));
}

TEST(TextFinder, FoldsInUtf8AsCharacterByCharacter) {
    for (const char* text : {"Ivan PETROV", "ИВАН Ёжик", "ЇЖАК ЎСЁ ҒАЛЫМ Ӏ", "CAFÉ × ÷",
                             "ab\xC3\xFF"
                             "CD",
                             "€ 😀 Ω"}) {
        std::string folded;
        AppendFoldedUtf8(folded, text);
        // Folding keeps the length in bytes, for broken bytes and for characters of one to four
        // bytes alike.
        EXPECT_EQ(folded.size(), std::string_view(text).size()) << text;
        EXPECT_EQ(FoldedText(folded), FoldedText(text)) << text;
    }
}

namespace {

// Items of cells, each cell ended as a list's shown text ends it.
std::string Item(std::initializer_list<const char*> cells) {
    // The last cell gets its end mark too, so two cells give two marks.
    std::string text;
    for (const char* cell : cells) text.append(cell).push_back(kShownCellEnd);
    return text;
}

}  // namespace

TEST(TextIndex, FindsWhatTheFinderFindsInACell) {
    const std::vector<std::vector<const char*>> items = {
        {"Line 1", "15-SEP-98", "Ivan Petrov"},
        {"Line 2", "16-SEP-98", "Сергей ВОЛКОВ"},
        {"IP", "17-SEP-98", "2:5020/52"},
        {"Line 1", "", "волков и петров"},
    };
    TextIndex index;
    for (const auto& cells : items) {
        std::string text;
        for (const char* cell : cells) text.append(cell).push_back(kShownCellEnd);
        index.add(text);
    }
    for (const char* needle : {"петров", "ВОЛКОВ", "line 1", "sep-98", "98", "2:5020/52", "-SEP", "Нет", "1\n15"}) {
        const TextFinder finder(needle);
        std::vector<char> found(index.size(), 0);
        // In two ranges, as a window looks in slices.
        index.mark(finder.folded(), 0, 2, found);
        // The second call has to keep the flags set by the first; with four items the ranges are 0
        // to 1 and 2 to 3.
        index.mark(finder.folded(), 2, index.size(), found);
        for (std::size_t item = 0; item < items.size(); ++item) {
            bool inACell = false;
            // The expected answer comes from running the finder on each cell alone. For "ВОЛКОВ"
            // that gives items 1 and 3, for "98" items 0, 1 and 2.
            for (const char* cell : items[item]) inACell = inACell || finder.foundIn(cell);
            EXPECT_EQ(found[item] != 0, inACell) << needle << " in item " << item;
        }
    }
    EXPECT_EQ(index.size(), items.size());
    std::vector<char> found(index.size(), 0);
    // An empty needle marks no item, just as TextFinder finds nothing for one.
    index.mark("", 0, index.size(), found);
    EXPECT_EQ(std::count(found.begin(), found.end(), 1), 0);
}

TEST(TextIndex, AMarkedRangeLeavesTheOtherItemsAlone) {
    TextIndex index;
    // All six items hold the needle, so only the range can decide which flags are set.
    for (int i = 0; i < 6; ++i) index.add(Item({"same", "text"}));
    std::vector<char> found(index.size(), 0);
    // The end of the range is exclusive: items 2 and 3 are marked, item 4 is not.
    index.mark(TextFinder("TEXT").folded(), 2, 4, found);
    EXPECT_EQ(found, (std::vector<char>{0, 0, 1, 1, 0, 0}));
    index.clear();
    EXPECT_EQ(index.size(), 0u);
}

TEST(FindRow, GoesRoundFromTheRowAfterTheCurrentOne) {
    struct Case {
        // Row numbers in ascending order; the current row need not be among them.
        std::vector<std::size_t> matching;
        std::optional<std::size_t> current;
        bool forward;
        bool fromCurrent;
        std::optional<FoundRow> found;
    };
    const auto at = [](std::size_t row, std::size_t number, std::size_t count, bool wrapped) {
        // The number counts matches from 1, not rows: in {1, 3, 4}, row 4 is number 3 of 3.
        return std::optional<FoundRow>(FoundRow{row, number, count, wrapped});
    };
    const std::vector<Case> cases = {
        {{1, 3, 4}, 3, true, false, at(4, 3, 3, false)},   // the next one
        {{1, 3, 4}, 4, true, false, at(1, 1, 3, true)},    // round past the end
        {{1, 3, 4}, 3, false, false, at(1, 1, 3, false)},  // the previous one
        {{1, 3, 4}, 0, false, false, at(4, 3, 3, true)},   // round past the start
        {{1, 3, 4}, 2, true, false, at(3, 2, 3, false)},   // from a row that holds nothing
        {{1, 3, 4}, 2, false, false, at(1, 1, 3, false)},
        {{1, 3, 4}, 3, true, true, at(3, 2, 3, false)},  // as typed: the current row first
        {{1, 3, 4}, 3, false, true, at(3, 2, 3, false)},
        {{1, 3, 4}, 5, true, true, at(1, 1, 3, true)},
        {{2}, 2, true, false, at(2, 1, 1, true)},  // only the current row: found again after a round
        {{2}, 2, false, false, at(2, 1, 1, true)},
        {{1, 3, 4}, std::nullopt, true, false, at(1, 1, 3, false)},  // no current row
        {{1, 3, 4}, std::nullopt, false, false, at(4, 3, 3, false)},
        {{}, 0, true, false, std::nullopt},
        {{}, std::nullopt, false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<FoundRow> found = FindRow(c.matching, c.current, c.forward, c.fromCurrent);
        // ASSERT ends the test here, because the lines below read both optionals and need both
        // filled. The 99 only stands for "no current row" in the message.
        ASSERT_EQ(found.has_value(), c.found.has_value()) << c.current.value_or(99) << " " << c.forward;
        if (!found) continue;
        EXPECT_EQ(found->row, c.found->row) << c.current.value_or(99) << " " << c.forward << c.fromCurrent;
        EXPECT_EQ(found->number, c.found->number);
        EXPECT_EQ(found->count, c.found->count);
        EXPECT_EQ(found->wrapped, c.found->wrapped) << c.current.value_or(99) << " " << c.forward;
    }
}
