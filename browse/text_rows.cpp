// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/text_rows.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace mibrox {
namespace {

// What a byte means to the writer. One table lookup per byte sorts text into runs that are copied
// whole and the few bytes that need quoting, doubling or a blank. kPlain has to stay the first
// value, 0, since the table is zero-filled.
enum ByteClass : std::uint8_t {
    kPlain,
    kControl,  // a C0 control byte or DEL
    kQuote,    // '"'
    kComma,    // ','
    kC2Lead,   // the first byte of U+0080..U+00BF, among them the C1 controls
};

constexpr std::array<std::uint8_t, 256> MakeByteClasses() {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 0x20; ++c) classes[static_cast<std::size_t>(c)] = kControl;
    classes[0x7F] = kControl;
    classes['"'] = kQuote;
    classes[','] = kComma;
    classes[0xC2] = kC2Lead;
    return classes;
}

constexpr std::array<std::uint8_t, 256> kByteClasses = MakeByteClasses();

// Tells U+0080..U+009F from the printable characters that share the lead byte 0xC2: C2 85 is a
// control, C2 A0 is not. A lead byte that ends the text counts as no control, so nothing is read
// past the end.
bool IsC1Control(std::string_view text, std::size_t lead) {
    if (lead + 1 >= text.size()) return false;
    const auto next = static_cast<unsigned char>(text[lead + 1]);
    return next >= 0x80 && next <= 0x9F;
}

bool NeedsQuotes(std::string_view text) {
    for (const char c : text) {
        const std::uint8_t kind = kByteClasses[static_cast<unsigned char>(c)];
        if (kind == kQuote || kind == kComma) return true;
    }
    return false;
}

bool BeginsLikeFormula(std::string_view text) {
    return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@');
}

// Writes the text with each control character as a blank and, when `doubleQuotes`, each
// double quote doubled.
char* WriteCleaned(char* out, std::string_view text, bool doubleQuotes) {
    // Start of the run not yet written; bytes that stay as they are wait here until a replacement
    // or the end flushes them. With doubling, a"b copies a at i = 1, writes two quotes, sets this
    // to 2, and the tail copy adds b.
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t kind = kByteClasses[static_cast<unsigned char>(text[i])];
        if (kind == kPlain || kind == kComma) continue;
        if (kind == kQuote && !doubleQuotes) continue;
        if (kind == kC2Lead && !IsC1Control(text, i)) continue;
        std::memcpy(out, text.data() + copied, i - copied);
        out += i - copied;
        if (kind == kQuote) {
            *out++ = '"';
            *out++ = '"';
        } else {
            *out++ = ' ';
            // Skips the second byte of the C1 character too; left in, it would follow the blank as
            // a stray continuation byte.
            if (kind == kC2Lead) ++i;
        }
        copied = i + 1;
    }
    std::memcpy(out, text.data() + copied, text.size() - copied);
    return out + (text.size() - copied);
}

}  // namespace

char* WriteField(char* out, std::string_view utf8, TextFormat format) {
    // TSV has neither quoting nor the apostrophe, so double quotes pass through unchanged.
    if (format == TextFormat::Tsv) return WriteCleaned(out, utf8, false);
    const bool quoted = NeedsQuotes(utf8);
    if (quoted) *out++ = '"';
    // The apostrophe goes inside the opening quote, as part of the field's value: -1,5 becomes
    // "'-1,5". These two quotes and the apostrophe are the 3 in FieldRoom; doubled quotes account
    // for its 2 * size.
    if (BeginsLikeFormula(utf8)) *out++ = '\'';
    out = WriteCleaned(out, utf8, quoted);
    if (quoted) *out++ = '"';
    return out;
}

// Grows the buffer to the worst case, writes in place, then cuts it back to the end WriteField
// returned. `utf8` must not point into the output string, which may move when it grows.
void TextRowWriter::field(std::string_view utf8) {
    startField();
    const std::size_t old = out_.size();
    out_.resize(old + FieldRoom(utf8.size()));
    out_.resize(static_cast<std::size_t>(WriteField(out_.data() + old, utf8, format_) - out_.data()));
}

// Clearing the flag keeps a separator from the start of the next row. A row without fields is just
// its line end.
void TextRowWriter::endRow() {
    out_ += RowEnd(format_);
    inRow_ = false;
}

namespace {

std::string FormatRow(const std::vector<std::string>& fields, TextFormat format) {
    std::string row;
    TextRowWriter writer(row, format);
    for (const std::string& field : fields) writer.field(field);
    writer.endRow();
    return row;
}

}  // namespace

std::string FormatTsvRow(const std::vector<std::string>& fields) { return FormatRow(fields, TextFormat::Tsv); }

std::string FormatCsvRow(const std::vector<std::string>& fields) { return FormatRow(fields, TextFormat::Csv); }

}  // namespace mibrox
