// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/system_file.h"

namespace mibrox {
namespace {

// Whether the folder of `path` exists (a missing file there is "File Not Found", a missing
// folder "Path Not Found").
bool FolderExists(const std::string& path) {
    // The folder is what precedes the last slash: "logs/a.log" gives "logs" and "/a.log" gives
    // "/", where the cut alone would leave an empty path. A path without a slash lies in the
    // current folder, taken to exist.
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return true;
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

FileError FileErrorFromSystem(int systemError) {
    int code = kFileSystemError;
    switch (systemError) {
        case ENOENT: code = kFileNotFound; break;
        case ENOTDIR: code = kPathNotFound; break;
        case EMFILE:
        case ENFILE: code = kTooManyOpenFiles; break;
        case EACCES:
        case EPERM: code = kAccessDenied; break;
        case EISDIR: return FolderGivenAsFile(EISDIR);
        default: break;
    }
    // Mapped errors carry 0 as their system number; the errno value and its strerror text go along
    // only with the general code.
    if (code != kFileSystemError) return {code, FileErrorDescription(code), 0};
    return {kFileSystemError, std::strerror(systemError), systemError};
}

FileError OpenSystemFile(const std::string& path, SystemFile& file) {
    // Non-blocking, so that a pipe without a writer cannot hold the open.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Saved first, since the stat in FolderExists can overwrite errno. ENOENT with the folder
        // missing is passed on as ENOTDIR, which maps to kPathNotFound.
        const int error = errno;
        return FileErrorFromSystem(error == ENOENT && !FolderExists(path) ? ENOTDIR : error);
    }
    struct stat st {};
    // A read-only open succeeds on a directory, so it is refused here. When fstat fails, st is
    // still zeroed, S_ISDIR is false and errno is reported; it is read before close can change it.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return FileErrorFromSystem(error);
    }
    const bool regular = S_ISREG(st.st_mode);
    if (regular) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file = {fd, regular};
    return {};
}

// The duplicate shares the open file description, file offset included; ReadSystemFile passes its
// own offset to pread, so reads on two threads do not move each other's place.
FileError ReopenSystemFile(const SystemFile& file, SystemFile& copy) {
    const int fd = ::fcntl(static_cast<int>(file.handle), F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return FileErrorFromSystem(errno);
    copy = {fd, file.regular};
    return {};
}

void CloseSystemFile(SystemFile& file) {
    if (file.handle != kNoSystemFile) ::close(static_cast<int>(file.handle));
    // Resetting the handle makes a second close do nothing, rather than close a descriptor number
    // the system has since reused.
    file = {};
}

ByteCount SystemFileSize(const SystemFile& file) {
    struct stat st {};
    if (::fstat(static_cast<int>(file.handle), &st) != 0) return 0;
    return static_cast<ByteCount>(st.st_size);
}

void AdviseSequentialReading(const SystemFile& file) {
    if (file.handle != kNoSystemFile && file.regular)
        ::posix_fadvise(static_cast<int>(file.handle), 0, 0, POSIX_FADV_SEQUENTIAL);
}

FileIdentity SystemFileIdentity(const SystemFile& file) {
    struct stat st {};
    if (::fstat(static_cast<int>(file.handle), &st) != 0) return {};
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// A read interrupted by a signal is repeated; error is written only when -1 is returned.
std::ptrdiff_t ReadSystemFile(const SystemFile& file, ByteCount offset, char* buffer, std::size_t n, FileError& error) {
    for (;;) {
        const ssize_t got = ::pread(static_cast<int>(file.handle), buffer, n, static_cast<off_t>(offset));
        if (got >= 0) return got;
        if (errno == EINTR) continue;
        error = FileErrorFromSystem(errno);
        return -1;
    }
}

}  // namespace mibrox
