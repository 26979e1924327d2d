// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers the log tests of several suites share: log lines laid out as the mailer writes them
// (mark, date, time, message from column 24, CR LF), and a temporary log file with given bytes.

#include <string>
#include <string_view>

namespace mibrox::testing {

// "<mark> <date> <time> <message>\r\n": date in columns 3-13, time 15-22, message from 24.
std::string LogLine(char mark, std::string_view date, std::string_view time, std::string_view message);

// A file with the given bytes in the system's temporary folder, removed with the object.
class TempLog {
public:
    explicit TempLog(std::string_view bytes);
    ~TempLog();
    TempLog(const TempLog&) = delete;
    TempLog& operator=(const TempLog&) = delete;

    const std::string& path() const { return path_; }
    // Appends bytes through a handle of its own, as the mailer does while a log is read.
    void append(std::string_view bytes) const;

private:
    std::string path_;
};

}  // namespace mibrox::testing
