// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/export_run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/export_sessions.h"
#include "config/command_line.h"
#include "tests/support/stream_text.h"

namespace mibrox::testing {

ExportResult RunExportOn(const std::vector<std::string>& arguments) {
    const ProgramOptions options = ParseProgramOptions(arguments);
    // An EXPECT and not an ASSERT, because gtest's fatal assertions work only in functions that
    // return void.
    EXPECT_EQ(options.error, "");
    const TempStream out;
    const TempStream err;
    ExportResult r;
    r.exitCode = RunExport(options, out.get(), err.get(), false);
    r.out = out.text();
    r.err = err.text();
    return r;
}

std::vector<std::vector<std::string>> Rows(const std::string& text, char separator) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> row;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, separator)) row.push_back(field);
        // getline gives no field after a final separator, so the empty last field is added by
        // hand: "a,b," split at ',' gives "a" and "b" from the loop and "" from here. An empty
        // line stays a row without fields.
        if (!line.empty() && line.back() == separator) row.emplace_back();
        rows.push_back(row);
    }
    return rows;
}

}  // namespace mibrox::testing
