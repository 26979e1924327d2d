#pragma once
// The whole text of a stream a test wrote to, such as a temporary file standing in for
// standard output.

#include <cstdio>
#include <string>

namespace mibrox::testing {

// Everything in `stream` from its start; leaves it at its end.
std::string ReadStream(std::FILE* stream);

}  // namespace mibrox::testing
