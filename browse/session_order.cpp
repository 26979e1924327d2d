// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/session_order.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "browse/reader_text_order.h"
#include "browse/session_columns.h"
#include "common/log_code_page.h"
#include "core/pictures.h"

namespace mibrox {
namespace {

using Keys = std::vector<std::int64_t>;

// The rank of each session's shown text among the distinct texts of the column: the texts are
// few (lines, protocols, addresses, sysops), so each is read and compared once.
Keys TextRanks(const SessionList& sessions, const SessionColumn& column) {
    // Texts are cut to the picture's count as in the list, so two that differ only beyond it count
    // as one text and sort as equal.
    const std::size_t count = PictureCount(column.picture);
    // The map and the vector hold views and not copies, so the viewed bytes must stay in place
    // until the characters are read below.
    std::unordered_map<std::string_view, std::uint32_t> distinct;
    std::vector<std::string_view> texts;
    std::vector<std::uint32_t> textOf;
    textOf.reserve(sessions.count());
    for (const SessionRecord& session : sessions.entries()) {
        const std::string_view shown = Clip(FormatText(column.text(session), count));
        // The value offered is the index the text will have in texts if it is new; for a known
        // text the map keeps the earlier index. Either way place->second is the text's index.
        const auto [place, added] = distinct.try_emplace(shown, static_cast<std::uint32_t>(texts.size()));
        if (added) texts.push_back(shown);
        textOf.push_back(place->second);
    }
    std::vector<std::u32string> characters;
    characters.reserve(texts.size());
    for (const std::string_view text : texts)
        characters.push_back(
            CharactersOf(text, column.kind == FieldKind::SettingsText ? CodePage::Windows1251 : LogTextCodePage(text)));
    std::vector<std::uint32_t> byText(texts.size());
    std::iota(byText.begin(), byText.end(), 0u);
    std::sort(byText.begin(), byText.end(),
              [&](std::uint32_t a, std::uint32_t b) { return CompareReaderText(characters[a], characters[b]) < 0; });
    std::vector<std::int64_t> rank(texts.size());
    for (std::size_t i = 0; i < byText.size(); ++i) {
        // Texts that compare equal, such as two differing only in letter case, must share a rank,
        // or their sessions would be grouped by spelling instead of staying in date-and-time
        // order. If the first two sorted texts are equal, the ranks run 0, 0, 2; the gap does no
        // harm, as ranks are only compared.
        const bool sameAsBefore = i > 0 && CompareReaderText(characters[byText[i - 1]], characters[byText[i]]) == 0;
        rank[byText[i]] = sameAsBefore ? rank[byText[i - 1]] : static_cast<std::int64_t>(i);
    }
    Keys keys;
    keys.reserve(textOf.size());
    for (const std::uint32_t text : textOf) keys.push_back(rank[text]);
    return keys;
}

Keys ColumnValues(const SessionList& sessions, const SessionColumn& column) {
    Keys keys;
    keys.reserve(sessions.count());
    for (const SessionRecord& session : sessions.entries()) keys.push_back(column.number(session));
    return keys;
}

}  // namespace

RowOrder SortedRows(const SessionList& sessions, const ColumnSort& sort) {
    const SessionColumn& column = ColumnOf(sort.column);
    // keys[i] belongs to entry i of the list, which is why the comparisons below can look keys up
    // by the row numbers being sorted.
    const Keys keys = IsText(column) ? TextRanks(sessions, column) : ColumnValues(sessions, column);
    RowOrder order(sessions.count());
    std::iota(order.begin(), order.end(), 0u);
    // Descending has its own comparison because reversing the ascending order would also reverse
    // equal sessions. Keys 5, 7, 5 give the order 0, 2, 1 ascending and 1, 0, 2 descending: entry
    // 0 stays before entry 2 in both.
    if (sort.direction == SortDirection::Ascending)
        std::stable_sort(order.begin(), order.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    else
        std::stable_sort(order.begin(), order.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return keys[a] > keys[b]; });
    return order;
}

std::optional<ColumnSort> NextSortOnClick(const std::optional<ColumnSort>& now, int column) {
    if (!now || now->column != column) return ColumnSort{column, SortDirection::Ascending};
    if (now->direction == SortDirection::Ascending) return ColumnSort{column, SortDirection::Descending};
    return std::nullopt;
}

}  // namespace mibrox
