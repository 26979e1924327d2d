// SPDX-License-Identifier: GPL-3.0-or-later
// The short copy: every length a log line's name can have, from every alignment, gives the
// source's bytes and leaves the bytes around the copy as they were.

#include "core/short_copy.h"

#include <gtest/gtest.h>

#include <string>

namespace mibrox {
namespace {

TEST(ShortCopy, CopiesEveryLengthAndNothingBeyond) {
    std::string source(300, ' ');
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>('A' + i % 26);
    for (std::size_t at = 0; at < 16; ++at) {
        for (std::size_t n = 0; n <= 255; ++n) {
            std::string target(300, '#');
            CopyShort(target.data() + at, source.data() + at, n);
            EXPECT_EQ(target.substr(at, n), source.substr(at, n)) << "length " << n << " at " << at;
            EXPECT_EQ(target.substr(0, at), std::string(at, '#')) << "length " << n << " at " << at;
            EXPECT_EQ(target.substr(at + n), std::string(300 - at - n, '#')) << "length " << n << " at " << at;
        }
    }
}

}  // namespace
}  // namespace mibrox
