#pragma once
// Streams a test writes to in place of standard output or error, and their whole text.

#include <cstdio>
#include <string>

namespace mibrox::testing {

// Everything in `stream` from its start; leaves it at its end.
std::string ReadStream(std::FILE* stream);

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
    // Everything written to the stream so far.
    std::string text() const { return ReadStream(stream_); }

private:
    std::string path_;
    std::FILE* stream_ = nullptr;
};

}  // namespace mibrox::testing
