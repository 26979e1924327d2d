// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/column_format.h"

namespace mibrox {
namespace {

// Turns the text form of a list's columns into a ColumnFormat and back, and reads the colour
// values used in it. ParseColumnFormat moves one Reader through the text, and its helpers continue
// from wherever the last one stopped: width, alignment letter, optional indent, then modifiers,
// column after column. A malformed part makes the whole parse return nullopt. WriteColumnFormat
// puts the modifiers out in a fixed order, so text that had them in another order comes back
// rearranged.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<ColumnAlignment> AlignmentOf(char c) {
    switch (c) {
        case 'L': return ColumnAlignment::Left;
        case 'R': return ColumnAlignment::Right;
        case 'C': return ColumnAlignment::Center;
        default: return std::nullopt;
    }
}

// A cursor that only moves forward over text it does not own, so the text must outlive it. A
// failed read may already have consumed characters; callers give up then instead of trying another
// reading.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    bool take(char c) {
        // The end is tested as well because peek() answers '\0' there, which would match a '\0'
        // asked for and push the position past the text.
        if (peek() != c || atEnd()) return false;
        ++pos_;
        return true;
    }

    // Digits with an optional leading minus, at most kMaxColumnWidth in size.
    std::optional<int> number(bool allowMinus) {
        const bool negative = allowMinus && take('-');
        if (!IsDigit(peek())) return std::nullopt;
        int value = 0;
        while (IsDigit(peek())) {
            value = value * 10 + (text_[pos_++] - '0');
            // Tested after every digit, so the next multiplication starts from at most
            // kMaxColumnWidth however long the run of digits is.
            if (value > kMaxColumnWidth) return std::nullopt;
        }
        return negative ? -value : value;
    }

    // "(n)" when it follows; nullopt with ok = false when it is malformed.
    std::optional<int> indent(bool& ok) {
        ok = true;
        if (!take('(')) return std::nullopt;
        const std::optional<int> value = number(true);
        // "(-2)" gives -2, while "()" and "(3" are malformed.
        if (!value || !take(')')) {
            ok = false;
            return std::nullopt;
        }
        return value;
    }

    // The bytes up to the next `delimiter`, which is consumed; nullopt when there is none.
    std::optional<std::string> until(char delimiter) {
        const std::size_t end = text_.find(delimiter, pos_);
        if (end == std::string_view::npos) return std::nullopt;
        std::string part(text_.substr(pos_, end - pos_));
        pos_ = end + 1;
        return part;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

bool ValidColourText(std::string_view text) { return text.empty() || ReadColourValue(text).has_value(); }

// Needs exactly four parts, each of which may be empty: "(255,,0FFH,)" sets foreground and
// selectedForeground only. The parts stay text, so they are written back as they were spelled.
bool ReadColours(Reader& in, ColumnColours& colours) {
    if (!in.take('(')) return false;
    const std::optional<std::string> body = in.until(')');
    if (!body) return false;
    std::string* fields[] = {&colours.foreground, &colours.background, &colours.selectedForeground,
                             &colours.selectedBackground};
    std::size_t field = 0;
    for (const char c : *body) {
        if (c == ',') {
            // Refusing a fourth comma also keeps the index inside the array of four.
            if (++field == 4) return false;
        } else {
            fields[field]->push_back(c);
        }
    }
    if (field != 3) return false;
    for (const std::string* f : fields)
        if (!ValidColourText(*f)) return false;
    return true;
}

// Takes the modifiers in any order, each at most once, up to the digit that starts the next
// column, a slash or the end. The picture is the one that must be present. In "40L|M@s30@" the
// digits of the picture do not end the loop, as until() consumes them whole.
bool ReadModifiers(Reader& in, ColumnLayout& column) {
    bool hasPicture = false;
    while (!in.atEnd() && !IsDigit(in.peek()) && in.peek() != '/') {
        if (in.take('|')) {
            if (column.rightBorder) return false;
            column.rightBorder = true;
        } else if (in.take('M')) {
            if (column.resizable) return false;
            column.resizable = true;
        } else if (in.take('~')) {
            if (column.hasHeader) return false;
            const std::optional<std::string> header = in.until('~');
            if (!header) return false;
            column.hasHeader = true;
            column.header = *header;
            column.headerAlignment = AlignmentOf(in.peek());
            // L, R and C are not modifiers, so a letter here can only align the header. An indent
            // is read only after such a letter: "~Name~C(2)" is accepted, "~Name~(2)" is not.
            if (column.headerAlignment) {
                in.take(in.peek());
                bool ok = true;
                column.headerIndent = in.indent(ok);
                if (!ok) return false;
            }
        } else if (in.take('@')) {
            if (hasPicture) return false;
            const std::optional<std::string> picture = in.until('@');
            if (!picture || picture->empty()) return false;
            column.picture = *picture;
            hasPicture = true;
        } else if (in.take('E')) {
            if (column.colours) return false;
            ColumnColours colours;
            if (!ReadColours(in, colours)) return false;
            column.colours = colours;
        } else {
            return false;
        }
    }
    return hasPicture;
}

void WriteIndent(std::string& out, const std::optional<int>& indent) {
    if (!indent) return;
    out += '(';
    out += std::to_string(*indent);
    out += ')';
}

}  // namespace

std::optional<ColumnFormat> ParseColumnFormat(std::string_view text) {
    Reader in(text);
    ColumnFormat format;
    while (!in.atEnd() && in.peek() != '/') {
        ColumnLayout column;
        const std::optional<int> width = in.number(false);
        if (!width) return std::nullopt;
        column.width = *width;
        const std::optional<ColumnAlignment> alignment = AlignmentOf(in.peek());
        if (!alignment) return std::nullopt;
        in.take(in.peek());
        column.alignment = *alignment;
        bool ok = true;
        column.indent = in.indent(ok);
        if (!ok || !ReadModifiers(in, column)) return std::nullopt;
        format.columns.push_back(std::move(column));
    }
    if (in.take('/')) {
        // The slash closes the format, so nothing may follow it.
        if (!in.atEnd()) return std::nullopt;
        format.closed = true;
    }
    // Reached by empty text and by a lone "/".
    if (format.columns.empty()) return std::nullopt;
    return format;
}

std::string WriteColumnFormat(const ColumnFormat& format) {
    std::string out;
    for (const ColumnLayout& column : format.columns) {
        out += std::to_string(column.width);
        // The enumerator's value is written as a character, so it has to be the letter that
        // AlignmentOf reads.
        out += static_cast<char>(column.alignment);
        WriteIndent(out, column.indent);
        if (column.rightBorder) out += '|';
        if (column.resizable) out += 'M';
        if (column.hasHeader) {
            out += '~';
            out += column.header;
            out += '~';
            if (column.headerAlignment) {
                out += static_cast<char>(*column.headerAlignment);
                WriteIndent(out, column.headerIndent);
            }
        }
        // Written without a condition because ReadModifiers refuses a column that has no picture.
        out += '@';
        out += column.picture;
        out += '@';
        if (column.colours) {
            const ColumnColours& c = *column.colours;
            out += "E(" + c.foreground + ',' + c.background + ',' + c.selectedForeground + ',' + c.selectedBackground +
                   ')';
        }
    }
    if (format.closed) out += '/';
    return out;
}

// Decimal, or hexadecimal with a trailing H: "0FF8000H" gives 16744448, while "12A" fails for want
// of the H.
std::optional<std::uint32_t> ReadColourValue(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const bool hex = text.back() == 'H' || text.back() == 'h';
    if (hex) text.remove_suffix(1);
    // Ten digits, even hexadecimal, fit easily in 64 bits, so the sum cannot wrap before the range
    // check below.
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        int digit = -1;
        if (IsDigit(c)) digit = c - '0';
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0) return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    }
    if (value > 0xFFFFFFu) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// The lowest byte comes first: 0x0080FF gives 255, 128, 0.
RgbColour RgbFromColourValue(std::uint32_t value) {
    return {static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
            static_cast<int>((value >> 16) & 0xFF)};
}

}  // namespace mibrox
