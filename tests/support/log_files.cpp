#include "tests/support/log_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace mibrox::testing {

std::string LogLine(char mark, std::string_view date, std::string_view time, std::string_view message) {
    std::string line(1, mark);
    line.append(" ").append(date).append(" ").append(time).append(" ").append(message).append("\r\n");
    return line;
}

TempLog::TempLog(std::string_view bytes) {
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

TempLog::~TempLog() { ::unlink(path_.c_str()); }

}  // namespace mibrox::testing
