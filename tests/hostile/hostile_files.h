// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scratch files and folders for the hostile-input tests: a temporary folder removed with all
// it holds (permissions restored first), whole-file reads and writes, file stamps, and a way
// to run a check as an unprivileged user when the tests run as root.

#include <sys/stat.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mibrox::hostile {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

void WriteWholeFile(const std::string& path, std::string_view bytes);
void AppendToFile(const std::string& path, std::string_view bytes);
std::string ReadWholeFileBytes(const std::string& path);

// Size, modification time (nanoseconds) and mode of a file; a missing file gives all 0.
struct FileStamp {
    long long size = 0;
    long long mtimeNanoseconds = 0;
    mode_t mode = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);

bool RunningAsRoot();

// Runs `check` in a child process as the unprivileged user "nobody" (uid and gid 65534), so
// that file permissions apply even when the tests run as root. `check` returns an empty text
// when it holds, else what went wrong; the result is that text, or why the child failed.
std::string RunAsNobody(const std::function<std::string()>& check);

// Runs `check` in a child process that is killed when it has not finished after `seconds`, so
// that a check that would hang fails instead. The result is as for RunAsNobody.
std::string RunWithHangGuard(int seconds, const std::function<std::string()>& check);

// The open flags (O_RDONLY, O_WRONLY, O_RDWR and the rest) of this process's descriptors that
// refer to `path`, read from /proc/self/fdinfo.
std::vector<int> OpenFlagsOf(const std::string& path);

}  // namespace mibrox::hostile
