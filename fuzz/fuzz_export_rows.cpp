// SPDX-License-Identifier: GPL-3.0-or-later
// The text rows of the export on arbitrary sessions: the fields of every record, bytes and
// numbers alike, come from the input, with the code page of log text forced or guessed. Each
// TSV and CSV row holds one field per column, no control byte but its separators and line
// end, and well-formed UTF-8; a strict RFC 4180 reader reads the CSV row back into the TSV
// row's fields, each guarded text with its leading "'".

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "browse/session_columns.h"
#include "browse/session_row_text.h"
#include "common/code_pages.h"
#include "common/log_code_page.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace mibrox;

// Takes the input piece by piece; once it is used up, every piece is empty or zero.
class InputReader {
public:
    InputReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte() { return used_ < size_ ? data_[used_++] : 0; }
    std::int64_t number() {
        std::uint64_t value = 0;
        for (int i = byte() % 9; i > 0; --i) value = (value << 8) | byte();
        return static_cast<std::int64_t>(value);
    }
    // A text of up to `width` bytes, the first byte telling its length.
    std::string_view text(std::size_t width) {
        const std::size_t wanted = byte() % (width + 1);
        const std::size_t length = std::min(wanted, size_ - used_);
        const std::string_view piece(reinterpret_cast<const char*>(data_ + used_), length);
        used_ += length;
        return piece;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

SessionRecord ReadSession(InputReader& in) {
    SessionRecord s;
    s.line = in.text(80);
    s.date = static_cast<DayNumber>(in.number());
    s.time = static_cast<ClockValue>(in.number());
    s.sessionTime = static_cast<Hundredths>(in.number());
    s.type = in.text(3);
    s.protocol = in.text(30);
    s.address = in.text(20);
    s.sysop = in.text(20);
    s.send = in.number();
    s.reseved = in.number();
    s.cps = static_cast<decltype(s.cps)>(in.number());
    s.status = in.text(5);
    s.logCount = static_cast<std::uint16_t>(in.number());
    s.logPointer = in.number();
    return s;
}

bool IsWellFormedUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = ReadUtf8Character(text).length;
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

// No control character: no C0 byte, no DEL, no C1 character (U+0080 .. U+009F, C2 80 .. C2 9F
// in UTF-8).
bool HasNoControls(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return false;
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return false;
    }
    return true;
}

void SplitTsv(std::string_view row, std::vector<std::string_view>& fields) {
    fields.clear();
    for (;;) {
        const std::size_t tab = row.find('\t');
        fields.push_back(row.substr(0, tab));
        if (tab == std::string_view::npos) return;
        row.remove_prefix(tab + 1);
    }
}

// RFC 4180 read strictly: a field is either plain (no comma, no double quote) or quoted (its
// double quotes doubled, followed by a comma or the end). False for anything else.
bool ReadCsvRow(std::string_view row, std::vector<std::string>& fields) {
    std::size_t count = 0;
    std::size_t i = 0;
    for (;;) {
        if (fields.size() <= count) fields.emplace_back();
        std::string& field = fields[count++];
        field.clear();
        if (i < row.size() && row[i] == '"') {
            ++i;
            for (;;) {
                if (i >= row.size()) return false;
                if (row[i] == '"') {
                    if (i + 1 < row.size() && row[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += row[i++];
            }
            if (i < row.size() && row[i] != ',') return false;
        } else {
            while (i < row.size() && row[i] != ',') {
                if (row[i] == '"') return false;
                field += row[i++];
            }
        }
        if (i == row.size()) {
            fields.resize(count);
            return true;
        }
        ++i;  // the comma
    }
}

bool BeginsLikeFormula(std::string_view text) {
    return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputReader in(data, size);
    constexpr const char* kCodePageSettings[] = {"auto", "windows-1251", "cp866", "koi8-r"};
    const std::uint8_t codePage = in.byte() % 4;
    SetLogCodePage(kCodePageSettings[codePage]);
    const SessionRecord session = ReadSession(in);

    // Kept from input to input, so that their memory is reused; a writer sets up room for the
    // longest row once.
    static std::string tsv;
    static std::string csv;
    static std::string text;
    static std::vector<std::string_view> tsvFields;
    static std::vector<std::string> csvFields;
    static SessionRowWriter tsvWriter(tsv, TextFormat::Tsv);
    static SessionRowWriter csvWriter(csv, TextFormat::Csv);
    tsv.clear();
    csv.clear();
    tsvWriter.row(session);
    csvWriter.row(session);

    FUZZ_CHECK(tsv.size() >= 1 && tsv.back() == '\n');
    FUZZ_CHECK(csv.size() >= 2 && csv.compare(csv.size() - 2, 2, "\r\n") == 0);
    const std::string_view tsvRow = std::string_view(tsv).substr(0, tsv.size() - 1);
    const std::string_view csvRow = std::string_view(csv).substr(0, csv.size() - 2);
    FUZZ_CHECK(HasNoControls(csvRow));
    FUZZ_CHECK(IsWellFormedUtf8(tsv));
    FUZZ_CHECK(IsWellFormedUtf8(csv));

    SplitTsv(tsvRow, tsvFields);
    FUZZ_CHECK(tsvFields.size() == static_cast<std::size_t>(kSessionColumnCount));
    FUZZ_CHECK(ReadCsvRow(csvRow, csvFields));
    FUZZ_CHECK(csvFields.size() == tsvFields.size());
    for (const SessionColumn& column : SessionColumns()) {
        const std::string_view tsvField = tsvFields[static_cast<std::size_t>(column.id)];
        const std::string& csvField = csvFields[static_cast<std::size_t>(column.id)];
        FUZZ_CHECK(HasNoControls(tsvField));
        // The same text in both, blanks for the same control characters; a text that begins
        // like a formula guarded in CSV (a number, negative ones too, never is).
        const bool guarded = IsText(column) && BeginsLikeFormula(tsvField);
        FUZZ_CHECK(guarded ? csvField.size() == tsvField.size() + 1 && csvField[0] == '\'' &&
                                 std::string_view(csvField).substr(1) == tsvField
                           : csvField == tsvField);
        // Each field is its column's text with control characters as blanks: no longer, and
        // equal wherever the text has no control.
        text.clear();
        AppendFieldText(text, session, column);
        if (HasNoControls(text)) FUZZ_CHECK(tsvField == text);
        FUZZ_CHECK(tsvField.size() <= text.size());
    }
    if (codePage != 0) SetLogCodePage("auto");
    return 0;
}
