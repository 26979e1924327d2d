// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/stream_text.h"

#include <filesystem>
#include <random>
#include <stdexcept>

namespace mibrox::testing {

// Gives a test a real C stream on a uniquely named temporary file and reads back what was written.
// Rewinding lets reading follow writing, and reading up to end of file lets the test write again
// afterwards.
std::string TempStream::text() const {
    std::rewind(stream_);
    std::string text;
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream_)) > 0;) text.append(buffer, n);
    return text;
}

TempStream::TempStream() {
    std::random_device random;
    path_ = (std::filesystem::temp_directory_path() /
             ("mibrox-stream-" + std::to_string(random()) + std::to_string(random())))
                .string();
    stream_ = std::fopen(path_.c_str(), "w+b");
    if (stream_ == nullptr) throw std::runtime_error("cannot create a temporary stream " + path_);
}

TempStream::~TempStream() {
    // Closed first, since Windows may refuse to delete an open file.
    std::fclose(stream_);
    std::remove(path_.c_str());
}

}  // namespace mibrox::testing
