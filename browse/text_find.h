#pragma once
// Finding a text in the texts a list shows, without regard to letter case: the texts are
// UTF-8, and the case of Latin (ASCII and Latin-1) and Cyrillic letters is ignored.

#include <string>
#include <string_view>

namespace mibrox {

// The text's characters with capitals made small; bytes that are not UTF-8 stand for
// themselves.
std::u32string FoldedText(std::string_view utf8);

class TextFinder {
public:
    explicit TextFinder(std::string_view utf8Needle);
    // True when there is nothing to look for.
    bool empty() const { return needle_.empty(); }
    // Whether the needle occurs in `utf8Text` (never for an empty needle).
    bool foundIn(std::string_view utf8Text) const;

private:
    std::u32string needle_;
    mutable std::u32string folded_;  // the text being looked at, kept to spare allocations
};

}  // namespace mibrox
