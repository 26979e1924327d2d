#pragma once
// Rows of UTF-8 text fields, as they leave the program: tab-separated values (fields joined by
// tabs, each row ended by LF) or RFC 4180 CSV (fields joined by commas, each row ended by
// CR LF; a field with a comma or a double quote is quoted, its quotes doubled).
//
// Every control character in a field (the C0 bytes, DEL and the C1 characters) becomes a
// blank, so a field can neither break its row nor reach a terminal as a command. In CSV a
// field marked as a text that a spreadsheet must not run (a name or address from a log)
// beginning with "=", "+", "-" or "@" is written with a leading "'".

#include <string>
#include <string_view>
#include <vector>

namespace mibrox {

enum class TextFormat { Tsv, Csv };

class TextRowWriter {
public:
    // Rows are appended to `out`, which must outlive the writer.
    TextRowWriter(std::string& out, TextFormat format) : out_(out), format_(format) {}

    // The next field of the row.
    void field(std::string_view utf8, bool guardFormula = false);
    // The next field, appended by `write(out)` straight to the output: for a text known to hold
    // no control character, comma or double quote, such as a number, a date or a time.
    template <class Write>
    void plainField(Write&& write) {
        startField();
        write(out_);
    }
    // Ends the row.
    void endRow();

private:
    void startField() {
        if (inRow_) out_ += format_ == TextFormat::Tsv ? '\t' : ',';
        inRow_ = true;
    }

    std::string& out_;
    TextFormat format_;
    bool inRow_ = false;
};

// One row of fields, unguarded, with its line end.
std::string FormatTsvRow(const std::vector<std::string>& fields);
std::string FormatCsvRow(const std::vector<std::string>& fields);

}  // namespace mibrox
