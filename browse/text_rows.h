// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rows of UTF-8 text fields, as they leave the program: tab-separated values (fields joined by
// tabs, each row ended by LF) or RFC 4180 CSV (fields joined by commas, each row ended by
// CR LF; a field with a comma or a double quote is quoted, its quotes doubled).
//
// Every control character in a field (the C0 bytes, DEL and the C1 characters) becomes a
// blank, so a field can neither break its row nor reach a terminal as a command. In CSV every
// field beginning with "=", "+", "-" or "@" is written with a leading "'", so that a
// spreadsheet takes it as a text and never as a formula (a status "+N" among them).
//
// A CSV file begins with the UTF-8 byte order mark: without it a spreadsheet on Windows reads
// the file in the system's code page. TSV files begin with their first row.

#include <string>
#include <string_view>
#include <vector>

namespace mibrox {

enum class TextFormat { Tsv, Csv };

// What a file of rows begins with, before its first row.
constexpr std::string_view TextStart(TextFormat format) { return format == TextFormat::Csv ? "\xEF\xBB\xBF" : ""; }
// The pieces of a row, for writers that build rows in their own buffers.
constexpr char FieldSeparator(TextFormat format) { return format == TextFormat::Tsv ? '\t' : ','; }
constexpr std::string_view RowEnd(TextFormat format) { return format == TextFormat::Tsv ? "\n" : "\r\n"; }
// The room one field of `size` bytes may take once written.
constexpr std::size_t FieldRoom(std::size_t size) { return 2 * size + 3; }
// One field written at `out`, which has FieldRoom(utf8.size()) bytes of room; returns the end.
char* WriteField(char* out, std::string_view utf8, TextFormat format);

class TextRowWriter {
public:
    // Rows are appended to `out`, which must outlive the writer.
    TextRowWriter(std::string& out, TextFormat format) : out_(out), format_(format) {}

    // The next field of the row.
    void field(std::string_view utf8);
    // Ends the row.
    void endRow();

private:
    void startField() {
        if (inRow_) out_ += FieldSeparator(format_);
        inRow_ = true;
    }

    std::string& out_;
    TextFormat format_;
    bool inRow_ = false;
};

// One row of fields with its line end.
std::string FormatTsvRow(const std::vector<std::string>& fields);
std::string FormatCsvRow(const std::vector<std::string>& fields);

}  // namespace mibrox
