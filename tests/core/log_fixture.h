#pragma once
// Helpers for log tests: a temporary log file with given bytes, and log lines laid out as the
// mailer writes them (mark, date, time, message from column 24, CR LF).

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/records.h"

namespace mibrox::testing {

class TempLog {
public:
    explicit TempLog(std::string_view bytes) {
        char name[] = "/tmp/mibrox-log-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0) throw std::runtime_error("cannot create a temporary log");
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        path_ = name;
    }
    ~TempLog() { ::unlink(path_.c_str()); }
    TempLog(const TempLog&) = delete;
    TempLog& operator=(const TempLog&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// "<mark> <date> <time> <message>\r\n": date in columns 3-13, time 15-22, message from 24.
inline std::string LogLine(char mark, std::string_view date, std::string_view time, std::string_view message) {
    std::string line(1, mark);
    line += ' ';
    line += date;
    line += ' ';
    line += time;
    line += ' ';
    line += message;
    line += "\r\n";
    return line;
}

// Every field of a session, readable in a failure message.
inline std::string DescribeSession(const SessionRecord& s) {
    std::ostringstream out;
    out << s.logPointer << '|' << s.date << '|' << s.time << '|' << s.sessionTime << '|' << s.send << '|' << s.reseved
        << '|' << s.cps << '|' << s.logCount << '|' << s.line.padded() << '|' << s.type.padded() << '|'
        << s.protocol.padded() << '|' << s.address.padded() << '|' << s.sysop.padded() << '|' << s.status.padded();
    return out.str();
}

}  // namespace mibrox::testing
