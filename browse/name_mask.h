// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file-name filter as a user types it: one or more wildcard masks separated by ";"
// ("*.TIC; NODELIST.*"), "*" standing for any characters and "?" for one, letter case ignored
// (Latin and Cyrillic). The mask is UTF-8; a name is matched in the UTF-8 text it is shown as.
// An empty filter lets every name through.

#include <string>
#include <string_view>
#include <vector>

namespace mibrox {

class NameMask {
public:
    explicit NameMask(std::string_view utf8 = {});

    bool empty() const { return masks_.empty(); }
    // Whether `utf8` matches any of the masks.
    bool matches(std::string_view utf8) const;

private:
    std::vector<std::string> masks_;  // letter case folded, blanks around each taken off
};

// The UTF-8 text with Latin and Cyrillic capitals made small letters, folded as
// AppendFoldedUtf8 folds the texts a list finds in.
std::string FoldLetterCase(std::string_view utf8);

}  // namespace mibrox
