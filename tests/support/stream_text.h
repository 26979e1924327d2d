// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stream a test writes to in place of standard output or error, and its whole text.

#include <cstdio>
#include <string>

namespace mibrox::testing {

// A read-write stream on a file of its own in the system's temporary folder, removed with the
// object. The C library's tmpfile() is not used: under Wine, test programs running side by side
// may both be given the same name, and one of them gets no stream.
class TempStream {
public:
    TempStream();
    ~TempStream();
    TempStream(const TempStream&) = delete;
    TempStream& operator=(const TempStream&) = delete;

    std::FILE* get() const { return stream_; }
    // Everything written to the stream so far, read from its start; leaves it at its end.
    std::string text() const;

private:
    std::string path_;
    std::FILE* stream_ = nullptr;
};

}  // namespace mibrox::testing
