// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding a text in the texts a list shows, without regard to letter case: the texts are
// UTF-8, and the case of Latin (ASCII and Latin-1) and Cyrillic letters is ignored.

#include <string>
#include <string_view>

namespace mibrox {

// The small letter of a capital of those; any other character unchanged.
char32_t FoldedCharacter(char32_t c);

// The text's characters with capitals made small; bytes that are not UTF-8 stand for
// themselves.
std::u32string FoldedText(std::string_view utf8);

// The same kept in UTF-8, appended to `out`. Every capital folded here has its small letter in
// a sequence of the same length, so the folded text is as long as the text, and a folded
// needle occurs in a folded text exactly where the needle occurs without regard to case.
void AppendFoldedUtf8(std::string& out, std::string_view utf8);

class TextFinder {
public:
    explicit TextFinder(std::string_view utf8Needle);
    // True when there is nothing to look for.
    bool empty() const { return needle_.empty(); }
    // Whether the needle occurs in `utf8Text` (never for an empty needle).
    bool foundIn(std::string_view utf8Text) const;
    // The needle folded as AppendFoldedUtf8 folds it.
    const std::string& folded() const { return needle_; }

private:
    std::string needle_;
    mutable std::string folded_;  // the text being looked at, kept to spare allocations
};

}  // namespace mibrox
