#include "tests/support/stream_text.h"

namespace mibrox::testing {

std::string ReadStream(std::FILE* stream) {
    std::rewind(stream);
    std::string text;
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) text.append(buffer, n);
    return text;
}

}  // namespace mibrox::testing
