// SPDX-License-Identifier: GPL-3.0-or-later
// The column-format parser on arbitrary text: nothing crashes, and a format that parses is
// written back to a text that parses to the same format and is written the same way again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "browse/column_format.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace mibrox;

// Parses the input, checks the limits of an accepted format, then writes it and parses the result
// again. The comparison runs from the format through its columns to their colours, member by
// member, so a member added to one of these types must be added here too, or its loss in the round
// trip goes unnoticed.
bool SameColours(const ColumnColours& a, const ColumnColours& b) {
    return a.foreground == b.foreground && a.background == b.background &&
           a.selectedForeground == b.selectedForeground && a.selectedBackground == b.selectedBackground;
}

bool SameColumn(const ColumnLayout& a, const ColumnLayout& b) {
    // Once both are known to have colours or both to lack them, testing one side is enough before
    // dereferencing both.
    if (a.colours.has_value() != b.colours.has_value()) return false;
    if (a.colours && !SameColours(*a.colours, *b.colours)) return false;
    return a.width == b.width && a.alignment == b.alignment && a.indent == b.indent && a.rightBorder == b.rightBorder &&
           a.resizable == b.resizable && a.hasHeader == b.hasHeader && a.header == b.header &&
           a.headerAlignment == b.headerAlignment && a.headerIndent == b.headerIndent && a.picture == b.picture;
}

bool SameFormat(const ColumnFormat& a, const ColumnFormat& b) {
    // Equal sizes keep the index into b.columns in range below.
    if (a.closed != b.closed || a.columns.size() != b.columns.size()) return false;
    for (std::size_t i = 0; i < a.columns.size(); ++i)
        if (!SameColumn(a.columns[i], b.columns[i])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input has no terminator, so the view's length is its only bound.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto format = ParseColumnFormat(text);
    if (!format) return 0;
    FUZZ_CHECK(!format->columns.empty());
    for (const ColumnLayout& column : format->columns) {
        FUZZ_CHECK(column.width >= 0 && column.width <= kMaxColumnWidth);
        FUZZ_CHECK(!column.picture.empty());
        if (column.colours) {
            // Run only to provoke a crash: the result is dropped, and a text that reads as no
            // colour value goes on as 0.
            for (const std::string* c : {&column.colours->foreground, &column.colours->background,
                                         &column.colours->selectedForeground, &column.colours->selectedBackground})
                if (!c->empty()) RgbFromColourValue(ReadColourValue(*c).value_or(0));
        }
    }

    const std::string written = WriteColumnFormat(*format);
    const auto reread = ParseColumnFormat(written);
    // Aborts on an empty result, so the dereferences below are valid.
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(SameFormat(*format, *reread));
    FUZZ_CHECK(WriteColumnFormat(*reread) == written);
    return 0;
}
