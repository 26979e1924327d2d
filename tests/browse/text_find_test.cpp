/*
 * Tests two helpers for finding text in a list: matching a needle without regard to letter case,
 * and walking through row numbers in limited steps. The text tests build a TextFinder from the
 * needle and ask it about one text at a time. The search tests need no real rows, because
 * RowSearch hands row numbers to a callback that says whether a row matches. A search is stepped
 * for as long as its state is Searching, and ends as Found or NotFound.
 */
#include "browse/text_find.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browse/row_search.h"

using namespace mibrox;

namespace {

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
    // C3 starts a two-byte character, but FF cannot continue it, so neither byte decodes. "cd" is
    // a literal of its own because a hex escape would swallow the digits c and d.
    const std::string broken = std::string("ab\xC3") + "\xFF" + "cd";
    EXPECT_TRUE(TextFinder("\xFF"
                           "CD")
                    .foundIn(broken));
    EXPECT_TRUE(TextFinder("B\xC3").foundIn(broken));
    EXPECT_EQ(FoldedText("\xFF"), std::u32string(1, U'\xFF'));
}

namespace {

// The rows a search visits until it ends, and where it ends.
std::pair<std::vector<std::size_t>, RowSearch::State> Visits(std::size_t count, std::size_t current, bool forward,
                                                             std::size_t matching, std::size_t perStep) {
    RowSearch search(count, current, forward);
    std::vector<std::size_t> visited;
    // perStep only limits how many rows one call may visit, so the rows collected over all calls
    // must not depend on it.
    while (search.state() == RowSearch::State::Searching)
        search.step(perStep, [&](std::size_t row) {
            visited.push_back(row);
            return row == matching;
        });
    return {visited, search.state()};
}

}  // namespace

TEST(RowSearch, GoesRoundFromTheRowAfterTheCurrentOneInSteps) {
    // No list here has a row 99, so the callback never matches and the full round is seen.
    const std::size_t none = 99;
    // Forward from row 3 of 5: 4, 0, 1, 2, then the current row itself.
    EXPECT_EQ(Visits(5, 3, true, none, 2),
              std::make_pair(std::vector<std::size_t>{4, 0, 1, 2, 3}, RowSearch::State::NotFound));
    EXPECT_EQ(Visits(5, 3, false, none, 1),
              std::make_pair(std::vector<std::size_t>{2, 1, 0, 4, 3}, RowSearch::State::NotFound));
    // The step could visit 100 rows but must stop at the match.
    EXPECT_EQ(Visits(5, 3, true, 1, 100), std::make_pair(std::vector<std::size_t>{4, 0, 1}, RowSearch::State::Found));
    // Only the current row matches: it is found again after a full round.
    EXPECT_EQ(Visits(3, 1, true, 1, 1).second, RowSearch::State::Found);
    // The callback would accept row 0, but an empty list must never call it.
    EXPECT_EQ(Visits(0, 0, true, 0, 10).first, std::vector<std::size_t>{});
    EXPECT_EQ(Visits(0, 0, true, 0, 10).second, RowSearch::State::NotFound);
}

TEST(RowSearch, AMillionRowsInBoundedSteps) {
    RowSearch search(1000000, 0, true);
    int steps = 0;
    while (search.step(50000, [](std::size_t row) { return row == 999999; }) == RowSearch::State::Searching) ++steps;
    EXPECT_EQ(search.found(), 999999u);
    // The search begins at row 1, so row 999999 is visit number 999,999. Nineteen steps cover
    // 950,000 rows without a match; the twentieth finds it and ends the loop before the count goes
    // up.
    EXPECT_EQ(steps, 19);
}
