// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The section and key names the settings fuzz targets write under, taken from the input.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <string>

namespace mibrox::fuzzing {

struct Name {
    std::string section;
    std::string key;
};

// A name the program could use, from at most `length` input bytes: no line ends, no leading
// blank, nothing that makes the line a section or comment line, and for a key no '='.
inline std::string TakeName(FuzzedDataProvider& input, bool isKey, std::size_t length) {
    std::string name;
    for (const char c : input.ConsumeRandomLengthString(length)) {
        if (c == '\r' || c == '\n' || c == ']' || (isKey && c == '=')) continue;
        if (name.empty() && (c == ' ' || c == '\t' || c == '[' || c == ';')) continue;
        name += c;
    }
    return name;
}

}  // namespace mibrox::fuzzing
