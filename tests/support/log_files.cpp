// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/log_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace mibrox::testing {

// Builds stamped log lines and keeps a throwaway log file on disk for tests. A test joins LogLine
// results, hands the bytes to TempLog and opens its path; append adds more bytes later, and the
// destructor deletes the file.
std::string LogLine(char mark, std::string_view date, std::string_view time, std::string_view message) {
    std::string line(1, mark);
    line.append(" ").append(date).append(" ").append(time).append(" ").append(message).append("\r\n");
    return line;
}

TempLog::TempLog(std::string_view bytes) {
    std::random_device random;
    path_ =
        (std::filesystem::temp_directory_path() / ("mibrox-log-" + std::to_string(random()) + std::to_string(random())))
            .string();
    // Binary mode keeps CR LF pairs as given. A failed open also shows up as a failed write.
    std::ofstream out(path_, std::ios::binary);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw std::runtime_error("cannot create a temporary log");
}

TempLog::~TempLog() { std::remove(path_.c_str()); }

void TempLog::append(std::string_view bytes) const {
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace mibrox::testing
