// SPDX-License-Identifier: GPL-3.0-or-later
// Checks that the scan target's dictionary holds every word of the body-line marker table, as
// the entry the dictionary writer makes of it: the words are taken from the table's source, and
// a change to how the table is written must not leave them out.
//   mibrox_scan_dictionary_check DICT

#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "core/line_markers.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mibrox_scan_dictionary_check DICT\n";
        return 2;
    }
    std::ifstream dict(argv[1], std::ios::binary);
    std::set<std::string> entries;
    for (std::string line; std::getline(dict, line);) entries.insert(line);
    int missing = 0;
    for (const mibrox::MarkerWord& marker : mibrox::kBodyLineMarkers) {
        const std::string entry = "\"" + std::string(marker.word) + "\"";
        if (entries.count(entry) == 0) {
            std::cerr << argv[1] << " lacks the marker word " << entry << "\n";
            ++missing;
        }
    }
    return missing == 0 && !entries.empty() ? 0 : 1;
}
