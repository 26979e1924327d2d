// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file's path as the records keep it: any length the system allows, read and compared as a
// FixedText is, without its trailing blanks.

#include <string>
#include <string_view>

#include "core/fixed_text.h"

namespace mibrox {

class PathText {
public:
    PathText() = default;
    PathText(std::string_view s) : text_(s) {}  // NOLINT: texts convert like the language's strings
    PathText& operator=(std::string_view s) {
        text_.assign(s);
        return *this;
    }
    void clear() { text_.clear(); }

    std::string_view clipped() const { return Clip(text_); }
    std::string str() const { return std::string(clipped()); }
    bool isBlank() const { return clipped().empty(); }

private:
    std::string text_;
};

}  // namespace mibrox
