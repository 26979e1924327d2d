// SPDX-License-Identifier: GPL-3.0-or-later
// The export's files table over one small log per kind of file line: a row per file in session
// order, then file order, each joining its session's row of the sessions table by the log
// position; CSV with the byte order mark and formula-like names guarded.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/code_pages.h"
#include "tests/app/export_run.h"
#include "tests/support/file_line_logs.h"
#include "tests/support/log_files.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

using Row = std::vector<std::string>;

// The ini is a function-local static, written on the first call and shared by the later ones. The
// log goes last, as a plain path, so the export takes it from the command line and needs no
// configured line. A case with viewDays 0 passes no /D option and is left with the ini's Days=0.
ExportResult Export(const FileLineLog& c, const std::string& log, const std::string& format, const char* table) {
    static const TempLog ini("[Common]\r\nDays=0\r\n");
    std::vector<std::string> arguments = {"--export=" + format, "--table=" + std::string(table), "--ini=" + ini.path(),
                                          "--today=2026-12-22"};
    if (c.viewDays != 0) arguments.push_back("/D=" + std::to_string(c.viewDays));
    arguments.push_back(log);
    return RunExportOn(arguments);
}

}  // namespace

TEST(ExportFiles, EachFileJoinsItsSessionByTheLogPosition) {
    const Row header = {"date", "time", "line", "address", "sysop", "direction", "name", "size", "part", "logpointer"};
    for (const FileLineLog& c : FileLineLogs()) {
        SCOPED_TRACE(c.name);
        // One temporary log serves both exports below. The log positions they give can be compared
        // only because both read the same file.
        const TempLog log(c.log);
        const ExportResult files = Export(c, log.path(), "tsv", "files");
        ASSERT_EQ(files.exitCode, 0) << files.err;
        const std::vector<Row> rows = Rows(files.out, '\t');
        const std::vector<Row> sessions = Rows(Export(c, log.path(), "tsv", "sessions").out, '\t');
        // The extra row is the header. Stopping here on a wrong count also keeps rows[0] and
        // rows[i + 1] below within range.
        ASSERT_EQ(rows.size(), c.files.size() + 1);
        EXPECT_EQ(rows[0], header);
        std::map<std::string, Row> sessionAt;  // by logpointer, the sessions table's last field
        std::vector<std::string> pointers;
        // Starts at 1 to pass over the header. The vector keeps the session order, so that a case
        // can name its session by a zero-based index, while the map finds the whole row by its
        // position text.
        for (std::size_t i = 1; i < sessions.size(); ++i) {
            sessionAt[sessions[i].back()] = sessions[i];
            pointers.push_back(sessions[i].back());
        }
        for (std::size_t i = 0; i < c.files.size(); ++i) {
            const Row& row = rows[i + 1];
            const ExpectedFile& want = c.files[i];
            // The fixed field numbers below go up to 9, so a row without all ten fields has to end
            // the test here.
            ASSERT_EQ(row.size(), header.size());
            ASSERT_LT(want.session, pointers.size());
            EXPECT_EQ(row[9], pointers[want.session]);
            const Row& session = sessionAt[row[9]];
            // date, time, line, address and sysop as the sessions table has them.
            EXPECT_EQ(Row(row.begin(), row.begin() + 2), Row(session.begin() + 1, session.begin() + 3));
            // The line name is the third field of a files row but the first of a sessions row, so
            // it falls outside the two ranges compared.
            EXPECT_EQ(row[2], session[0]);
            EXPECT_EQ(Row(row.begin() + 3, row.begin() + 5), Row(session.begin() + 6, session.begin() + 8));
            EXPECT_EQ(row[5], want.direction == FileDirection::Sent ? "sent" : "received");
            // The expected name is held in windows-1251 bytes, while the export writes UTF-8.
            EXPECT_EQ(row[6], ToUtf8(want.name, CodePage::Windows1251));
            EXPECT_EQ(row[7], std::to_string(want.size));
            EXPECT_EQ(row[8], want.part ? "1" : "0");
        }
    }
}

TEST(ExportFiles, CsvBeginsWithTheByteOrderMarkAndGuardsFormulas) {
    const FileLineLog names = FileLineLogs()[6];
    // The case is picked by its index, so this stops the test if the table of logs is reordered.
    ASSERT_EQ(std::string(names.name), "names with blanks and Cyrillic letters");
    const TempLog log(names.log);
    const std::string csv = Export(names, log.path(), "csv", "files").out;
    const std::string bom = "\xEF\xBB\xBF";
    ASSERT_EQ(csv.substr(0, bom.size()), bom);
    // The mark's three bytes are cut off first, or they would stick to the first header field and
    // the comparison with the TSV would fail.
    std::vector<Row> rows = Rows(csv.substr(bom.size()), ',');
    std::vector<Row> tsv = Rows(Export(names, log.path(), "tsv", "files").out, '\t');
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1][6], "Andrey's photos.zip");
    EXPECT_EQ(rows[2][6], "Отчёт за год.txt");
    EXPECT_EQ(rows[3][6], "'=1+2.txt");
    // The guarded name is the one cell meant to differ. With the TSV's text put in its place, the
    // whole tables can be compared at once.
    rows[3][6] = tsv[3][6];
    EXPECT_EQ(rows, tsv);
}
