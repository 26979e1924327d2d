// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless export run on a command line as a test gives it, with temporary files for its
// standard output and error streams.

#include <string>
#include <vector>

namespace mibrox::testing {

struct ExportResult {
    int exitCode;
    std::string out;
    std::string err;
};

// Expects `arguments` to parse without an error.
ExportResult RunExportOn(const std::vector<std::string>& arguments);

// The lines of an export's text (LF or CR LF ends) split into their fields at `separator`;
// a field is not unquoted.
std::vector<std::vector<std::string>> Rows(const std::string& text, char separator = '\t');

}  // namespace mibrox::testing
