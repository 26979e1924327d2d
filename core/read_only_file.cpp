#include "core/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace mibrox {
namespace {

// Whether the folder of `path` exists (a missing file there is "File Not Found", a missing
// folder "Path Not Found").
bool FolderExists(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return true;
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string FileErrorDescription(int code) {
    switch (code) {
        case 0: return {};
        case kFileNotFound: return "File Not Found";
        case kPathNotFound: return "Path Not Found";
        case kTooManyOpenFiles: return "Too Many Open Files";
        case kAccessDenied: return "Access Denied";
        case kFileIsAlreadyLocked: return "File Is Already Locked";
        case kFileNotOpen: return "File Not Open";
        case kInvalidFilename: return "Invalid Filename";
        case kKeyFileMustBeRebuilt: return "Key File Must Be Rebuilt";
        case kInvalidRecordDeclaration: return "Invalid Record Declaration";
        case kFileAlreadyOpen: return "File Already Open";
        case kFileSystemError: return "File System Error";
        default: return "Unknown Error";
    }
}

FileError FileErrorFromSystem(int systemError) {
    int code = kFileSystemError;
    switch (systemError) {
        case ENOENT: code = kFileNotFound; break;
        case ENOTDIR: code = kPathNotFound; break;
        case EMFILE:
        case ENFILE: code = kTooManyOpenFiles; break;
        case EACCES:
        case EPERM:
        case EISDIR: code = kAccessDenied; break;
        default: break;
    }
    if (code != kFileSystemError) return {code, FileErrorDescription(code), 0};
    return {kFileSystemError, std::strerror(systemError), systemError};
}

ReadOnlyFile::~ReadOnlyFile() { close(); }

bool ReadOnlyFile::open(const std::string& path) {
    clearError();
    if (isOpen()) return true;  // "File Already Open" counts as success
    if (path.empty() || path.find('\0') != std::string::npos) {
        setError(kInvalidFilename, FileErrorDescription(kInvalidFilename));
        return false;
    }
    // Non-blocking, so that a pipe without a writer cannot hold the open.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        lastError_ = error == ENOENT && !FolderExists(path) ? FileErrorFromSystem(ENOTDIR) : FileErrorFromSystem(error);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        lastError_ = FileErrorFromSystem(error);
        return false;
    }
    regular_ = S_ISREG(st.st_mode);
    if (regular_) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    path_ = path;
    return true;
}

bool ReadOnlyFile::openInMemory(std::shared_ptr<const std::string> bytes, std::string name) {
    clearError();
    if (isOpen()) return true;  // "File Already Open" counts as success
    if (!bytes) {
        setError(kInvalidFilename, FileErrorDescription(kInvalidFilename));
        return false;
    }
    memory_ = std::move(bytes);
    path_ = std::move(name);
    return true;
}

bool ReadOnlyFile::openSameFileAs(const ReadOnlyFile& other) {
    clearError();
    if (isOpen() || !other.isOpen()) return false;
    if (other.memory_) {
        memory_ = other.memory_;
        path_ = other.path_;
        return true;
    }
    const int fd = ::fcntl(other.fd_, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        lastError_ = FileErrorFromSystem(errno);
        return false;
    }
    fd_ = fd;
    regular_ = other.regular_;
    path_ = other.path_;
    return true;
}

void ReadOnlyFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    memory_.reset();
    path_.clear();
}

ByteCount ReadOnlyFile::size() const {
    if (memory_) return static_cast<ByteCount>(memory_->size());
    if (fd_ < 0 || !regular_) return 0;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return 0;
    return static_cast<ByteCount>(st.st_size);
}

FileIdentity ReadOnlyFile::identity() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return {};
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::ptrdiff_t ReadOnlyFile::readAt(BytePosition position, char* buffer, std::size_t n) {
    if (!isOpen()) {
        setError(kFileNotOpen, FileErrorDescription(kFileNotOpen));
        return -1;
    }
    if (position < 1) position = 1;
    if (memory_) {
        const std::size_t size = memory_->size();
        const std::size_t at = static_cast<std::size_t>(std::min<BytePosition>(position - 1, static_cast<BytePosition>(size)));
        const std::size_t count = std::min(n, size - at);
        if (count > 0) std::memcpy(buffer, memory_->data() + at, count);
        return static_cast<std::ptrdiff_t>(count);
    }
    // A device or a pipe has no end that could be waited for: it reads as empty.
    if (!regular_) return 0;
    for (;;) {
        const ssize_t got = ::pread(fd_, buffer, n, static_cast<off_t>(position - 1));
        if (got >= 0) return got;
        if (errno == EINTR) continue;
        lastError_ = FileErrorFromSystem(errno);
        return -1;
    }
}

void ReadOnlyFile::setError(int code, std::string description, int systemCode) {
    lastError_ = {code, std::move(description), systemCode};
}

}  // namespace mibrox
