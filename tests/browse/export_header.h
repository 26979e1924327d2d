// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The header line of the export's expected rows (tests/data/export/expected.tsv), the one list of
// the session columns' text names the tests compare with.

#include <fstream>
#include <string>

namespace mibrox::testing {

// The field names of the export's header, tab-separated, without the line end.
inline std::string ExportHeaderLine() {
    std::ifstream in(std::string(MIBROX_TEST_DATA) + "/export/expected.tsv", std::ios::binary);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace mibrox::testing
