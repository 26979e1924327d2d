// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of text fields in TSV and CSV: quoting, control characters as blanks, the formula guard
// of the CSV; and a session as such a row, field by field.

#include "browse/text_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browse/session_columns.h"
#include "browse/session_row_text.h"
#include "common/code_pages.h"
#include "common/log_code_page.h"

namespace mibrox {
namespace {

std::string Row(const std::vector<std::string>& fields, TextFormat format) {
    std::string out;
    TextRowWriter writer(out, format);
    for (const std::string& f : fields) writer.field(f);
    writer.endRow();
    return out;
}

TEST(TextRows, FieldsAreQuotedOrCleanedAsEachFormatNeeds) {
    struct Case {
        const char* name;
        std::string field;
        std::string tsv;
        std::string csv;
    };
    // clang-format off
    const Case cases[] = {
        {"plain", {"plain"}, "plain", "plain"},
        {"comma", {"a,b"}, "a,b", "\"a,b\""},
        {"quotes", {"say \"hi\""}, "say \"hi\"", "\"say \"\"hi\"\"\""},
        {"line break", {"two\r\nlines"}, "two  lines", "two  lines"},
        {"tab", {"tab\there"}, "tab here", "tab here"},
        {"empty", {""}, "", ""},
        {"terminal commands", {"Evil \x1b]0;PWNED\x07 \x1b[2J"}, "Evil  ]0;PWNED   [2J", "Evil  ]0;PWNED   [2J"},
        {"NUL and DEL", {std::string("a\0b\x7F" "c", 5)}, "a b c", "a b c"},
        {"every C0 byte", {std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x0B\x0C\x0E\x0F\x10\x1F", 14)},
         std::string(14, ' '), std::string(14, ' ')},
        {"C1 control U+0098", {"x\xC2\x98y"}, "x y", "x y"},
        {"first C1 control U+0080", {"x\xC2\x80y"}, "x y", "x y"},
        {"last C1 control U+009F", {"x\xC2\x9Fy"}, "x y", "x y"},
        {"C1 CSI at the start", {"\xC2\x9B" "2J"}, " 2J", " 2J"},
        {"no-break space kept", {"x\xC2\xA0y"}, "x\xC2\xA0y", "x\xC2\xA0y"},
        {"U+00BF kept", {"x\xC2\xBFy"}, "x\xC2\xBFy", "x\xC2\xBFy"},
        {"Cyrillic kept", {"Сергей Волков"}, "Сергей Волков", "Сергей Волков"},
        {"C2 at the end", {"x\xC2"}, "x\xC2", "x\xC2"},
        {"formula guarded", {"=HYPERLINK(\"x\")"}, "=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"plus guarded", {"+7 495"}, "+7 495", "'+7 495"},
        {"minus guarded", {"-2+3"}, "-2+3", "'-2+3"},
        {"at guarded", {"@SUM(A1)"}, "@SUM(A1)", "'@SUM(A1)"},
        {"status guarded", {"+E"}, "+E", "'+E"},
        {"aborted status guarded", {"-R"}, "-R", "'-R"},
        {"guarded and quoted", {"-a,b"}, "-a,b", "\"'-a,b\""},
        {"guard after blank not needed", {" =1"}, " =1", " =1"},
        {"formula sign later not guarded", {"2:5020/52@fidonet"}, "2:5020/52@fidonet", "2:5020/52@fidonet"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Row({{"first"}, c.field, {"last"}}, TextFormat::Tsv), "first\t" + c.tsv + "\tlast\n");
        EXPECT_EQ(Row({{"first"}, c.field, {"last"}}, TextFormat::Csv), "first," + c.csv + ",last\r\n");
    }
}

TEST(TextRows, RowsFollowOneAnother) {
    // The text already there must survive, since the writer appends and never clears.
    std::string out = "kept";
    TextRowWriter writer(out, TextFormat::Csv);
    writer.field("a");
    writer.endRow();
    // Two empty fields leave just one comma. It also shows that endRow starts the count of fields
    // anew: otherwise the second row would begin with a separator.
    writer.field("");
    writer.field("");
    writer.endRow();
    EXPECT_EQ(out, "kepta\r\n,\r\n");
}

// A session with a value in each of the fourteen columns. Its texts are raw windows-1251 bytes, as
// in a log, so writing a row also exercises the conversion to UTF-8.
SessionRecord Sample() {
    SessionRecord s;
    s.line = "\xCB\xE8\xED\xE8\xFF 1";  // "Линия 1" in windows-1251
    s.date = DayFromCivil(2026, 12, 21);
    s.time = ClockFromTime(10, 0, 0);
    // Hundredths of a second: 14.99 seconds go out as 14, cut off and not rounded.
    s.sessionTime = 1499;
    s.type = "IN";
    s.protocol = "ZedZap (Zmodem/8K)";
    s.address = "2:463/68";
    s.sysop = "\xD1\xE5\xF0\xE3\xE5\xE9 \xC2\xEE\xEB\xEA\xEE\xE2";  // "Сергей Волков" in windows-1251
    // The largest 32-bit value, which would come out as -1 if it passed through a signed type on
    // the way.
    s.send = 4294967295u;
    s.reseved = 1000;
    s.cps = 4000000000u;  // a speed beyond 16 bits goes out in full
    s.status = "-NR";
    s.logCount = 15;
    s.logPointer = 1006;
    return s;
}

TEST(SessionRows, EachColumnIsOneField) {
    std::string out;
    SessionRowWriter rows(out, TextFormat::Tsv);
    // The header is a row of its own, with its own line end, and has to be written before the
    // first session.
    rows.header();
    rows.row(Sample());
    EXPECT_EQ(out,
              "line\tdate\ttime\tduration\ttype\tprotocol\taddress\tsysop\tsent\treceived\tcps\tstatus\tlogcount\t"
              "logpointer\n"
              "Линия 1\t2026-12-21\t10:00:00\t14\tIN\tZedZap (Zmodem/8K)\t2:463/68\tСергей Волков\t4294967295\t1000\t"
              "4000000000\t-NR\t15\t1006\n");
}

TEST(SessionRows, EmptyDateAndTimeAndWholeSeconds) {
    // Fields not set here keep their defaults, which is how the empty date, line and speed below
    // come about.
    SessionRecord s;
    s.sessionTime = 4599;  // 45.99 seconds
    s.time = 1;            // midnight itself is a time, not "no time"
    s.sysop = "BBS User";
    // Reads s by reference, so it sees the values set above. Each call starts with an empty string
    // because AppendFieldText adds to what is there.
    const auto text = [&](int id) {
        std::string out;
        AppendFieldText(out, s, ColumnOf(id));
        return out;
    };
    EXPECT_EQ(text(DateColumn), "");
    EXPECT_EQ(text(TimeColumn), "00:00:00");
    EXPECT_EQ(text(DurationColumn), "45");
    EXPECT_EQ(text(SysopColumn), "BBS User");
    EXPECT_EQ(text(LineColumn), "");
    // An unset number is written as 0, whereas an unset text leaves the field empty.
    EXPECT_EQ(text(CpsColumn), "0");
}

// What a remote chose for its name and the mailer copied raw: control bytes become blanks in
// both formats, a formula start is guarded in the CSV, the status's too.
TEST(SessionRows, RemoteTextsCannotCommandTerminalsOrSpreadsheets) {
    SessionRecord s = Sample();
    s.sysop = std::string("Evil \x1b]0;PWNED\x07 \x1b[2J", 20);
    s.address = std::string("2:1/1\0x", 7);
    s.protocol = "=cmd|' /C calc'!A0";
    s.status = "+E";
    // The fields of one row (none of them holds the separator), by column.
    const auto fields = [&](TextFormat format) {
        std::string row;
        SessionRowWriter(row, format).row(s);
        const std::string end = format == TextFormat::Csv ? "\r\n" : "\n";
        EXPECT_TRUE(row.ends_with(end)) << row;
        row.resize(row.size() - std::min(row.size(), end.size()));
        std::vector<std::string> split(1);
        for (const char c : row) {
            if (c == (format == TextFormat::Csv ? ',' : '\t')) split.emplace_back();
            else split.back() += c;
        }
        EXPECT_EQ(split.size(), std::size_t{kSessionColumnCount}) << row;
        split.resize(kSessionColumnCount);
        return split;
    };
    const std::vector<std::string> tsv = fields(TextFormat::Tsv);
    EXPECT_EQ(tsv[ProtocolColumn], "=cmd|' /C calc'!A0");
    EXPECT_EQ(tsv[AddressColumn], "2:1/1 x");
    EXPECT_EQ(tsv[SysopColumn], "Evil  ]0;PWNED   [2J");
    EXPECT_EQ(tsv[StatusColumn], "+E");
    const std::vector<std::string> csv = fields(TextFormat::Csv);
    EXPECT_EQ(csv[ProtocolColumn], "'=cmd|' /C calc'!A0");
    EXPECT_EQ(csv[AddressColumn], "2:1/1 x");
    EXPECT_EQ(csv[SysopColumn], "Evil  ]0;PWNED   [2J");
    EXPECT_EQ(csv[StatusColumn], "'+E");
    for (int column = 0; column < kSessionColumnCount; ++column) {
        if (column == ProtocolColumn || column == StatusColumn) continue;
        EXPECT_EQ(csv[column], tsv[column]) << ColumnOf(column).textName;  // nothing else to guard
    }
    // windows-1251 leaves byte 0x98 unassigned and reads it as the C1 control U+0098: a blank.
    s.sysop = "\xD1\xE5\xF0\xE3\xE5\xE9\x98\xC2\xEE\xEB\xEA\xEE\xE2";  // "Сергей", 0x98, "Волков"
    EXPECT_EQ(fields(TextFormat::Tsv)[SysopColumn], "Сергей Волков");
    EXPECT_EQ(fields(TextFormat::Csv)[SysopColumn], "Сергей Волков");
    s.line = "-Line";
    s.sysop = "@home";
    const std::vector<std::string> guarded = fields(TextFormat::Csv);
    EXPECT_EQ(guarded[LineColumn], "'-Line");
    EXPECT_EQ(guarded[SysopColumn], "'@home");
}

TEST(SessionRows, LogTextsAreReadInTheGuessedOrTheForcedCodePage) {
    const SessionRecord s = Sample();
    std::string guessed;
    AppendFieldText(guessed, s, ColumnOf(SysopColumn));
    // The setting belongs to the whole program and not to a record, so it is put back to "auto"
    // before the checks. Left at cp866, it would change how later tests read their texts.
    SetLogCodePage("cp866");
    std::string forced;
    AppendFieldText(forced, s, ColumnOf(SysopColumn));
    std::string line;
    AppendFieldText(line, s, ColumnOf(LineColumn));  // settings text: always windows-1251
    SetLogCodePage("auto");
    EXPECT_EQ(guessed, "Сергей Волков");
    // The bytes are really windows-1251, so cp866 turns them into other letters. The expected text
    // is computed from the same bytes instead of being spelled out.
    EXPECT_EQ(forced, ToUtf8(s.sysop.clipped(), CodePage::Cp866));
    EXPECT_EQ(line, "Линия 1");
}

// A list row as the lists show it: pictures instead of the text rows' forms, blanks for 0, texts
// cut to their column's picture, every control character as a visible symbol.
TEST(ShownRowText, IsWhatTheListsShow) {
    SessionRecord s = Sample();
    s.sysop = "Tab\there \x1B[31m\x7F";  // a remote's terminal commands
    s.reseved = 0;
    s.protocol = "Hydra 0123456789012345678901234567890";  // longer than its column's 30 characters
    std::string row;
    AppendShownRowText(row, s);
    EXPECT_EQ(row,
              "Линия 1\n21-DEC-26\n10:00:00\n00:00:14\nIN\nHydra 012345678901234567890123\n2:463/68\n"
              "Tab\u2409here \u241B[31m\u2421\n4294967295\n\n4000000000\n-NR\n");
    // The one byte windows-1251 leaves unassigned is a C1 control: U+FFFD.
    s.line = "A\x98Z";
    std::string line;
    AppendShownFieldText(line, s, ColumnOf(LineColumn));
    EXPECT_EQ(line, "A\uFFFDZ");
}

}  // namespace
}  // namespace mibrox
