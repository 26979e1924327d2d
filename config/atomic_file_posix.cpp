// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's whole-file access on POSIX systems.

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "config/atomic_file.h"
#include "config/rewrite_in_place.h"
#include "config/rewrite_trailer.h"

namespace mibrox {
namespace {

namespace fs = std::filesystem;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // True when the descriptor was closed without an error.
    bool close() {
        if (fd_ < 0) return true;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

std::string SystemReason(int error) { return std::strerror(error); }

// The reason a file of this kind cannot be read or written as a settings file.
std::string NotRegularReason(mode_t mode) { return S_ISDIR(mode) ? SystemReason(EISDIR) : "not a regular file"; }

FileWrite Failed(std::string reason) { return {false, std::move(reason)}; }

bool WriteAll(int fd, std::string_view content, off_t offset = 0) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::pwrite(fd, content.data() + done, content.size() - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file that a write must replace: the target of a symbolic link, else the path itself.
fs::path ReplacedFile(const std::string& path) {
    std::error_code error;
    const fs::path given(path);
    if (fs::is_symlink(given, error)) {
        fs::path target = fs::weakly_canonical(given, error);
        if (!error) return target;
    }
    return given;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

void SyncFolder(const fs::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) ::fsync(fd.get());
}

// Temporary files are ".NAME.XXXXXX" beside the file, the X being mkstemp's letters and
// digits. The write that owns one holds an exclusive lock on it while it lives, and the system
// drops the lock when that process ends, however it ends.
std::string TemporaryPrefix(const fs::path& target) {
    std::string prefix = ".";
    prefix.append(target.filename().string()).append(".");
    return prefix;
}

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) return false;
    for (const char c : name.substr(prefix.size())) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) return false;
    }
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// True when `path` still names the file open as `fd`.
bool StillNamed(int fd, const std::string& path) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && SameFile(open, named);
}

// Removes our own temporary files that no running write holds: those of writes that were
// killed. Each is locked before it is removed, so a write still running keeps its own.
void RemoveLeftovers(const fs::path& folder, const fs::path& target) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::string prefix = TemporaryPrefix(target);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name, prefix)) continue;
        const std::string path = (folder / entry->d_name).string();
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) continue;
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        FileDescriptor leftover(fd);
        if (!leftover.valid() || ::flock(leftover.get(), LOCK_EX | LOCK_NB) != 0) continue;
        if (StillNamed(leftover.get(), path)) ::unlink(path.c_str());
    }
    ::closedir(dir);
}

// A new temporary file beside the target, locked by this write; invalid with errno set when
// none can be created.
FileDescriptor CreateTemporary(const fs::path& folder, const fs::path& target, std::string& path) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        path = (folder / (TemporaryPrefix(target) + "XXXXXX")).string();
        FileDescriptor fd(::mkstemp(path.data()));
        if (!fd.valid()) return fd;
        // Where the system has no locks, no clean-up can take the file either.
        if (::flock(fd.get(), LOCK_EX) != 0 || StillNamed(fd.get(), path)) return fd;
        // Another write's clean-up took the new file before it was locked: a fresh one.
    }
    errno = EAGAIN;
    return FileDescriptor(-1);
}

FileWrite ReplaceThroughTemporary(FileDescriptor file, const std::string& temporary, const fs::path& target,
                                  mode_t mode, const std::string& content) {
    const bool written = ::fchmod(file.get(), mode) == 0 && WriteAll(file.get(), content) && ::fsync(file.get()) == 0;
    int failure = errno;
    bool replaced = false;
    if (written) {
        replaced = file.close() && ::rename(temporary.c_str(), target.c_str()) == 0;
        failure = errno;
    }
    if (!replaced) {
        ::unlink(temporary.c_str());
        return Failed(SystemReason(failure));
    }
    SyncFolder(target.has_parent_path() ? target.parent_path() : fs::path("."));
    return {true, {}};
}

// The file's whole content from its start.
bool ReadAll(int fd, std::string& content) {
    content.clear();
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t n = ::pread(fd, chunk, sizeof chunk, static_cast<off_t>(content.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            content.clear();
            return false;
        }
        if (n == 0) return true;
        content.append(chunk, static_cast<std::size_t>(n));
    }
}

bool SameStamp(const struct stat& a, const struct stat& b) {
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

class PosixRewritableFile final : public RewritableFile {
public:
    explicit PosixRewritableFile(int fd) : fd_(fd) {}

    bool readAll(std::string& bytes) override { return noted(ReadAll(fd_, bytes)); }
    bool writeAt(std::uint64_t offset, std::string_view bytes) override {
        return noted(WriteAll(fd_, bytes, static_cast<off_t>(offset)));
    }
    bool reserve(std::uint64_t size) override {
        const int reserved = ::posix_fallocate(fd_, 0, static_cast<off_t>(size));
        if (reserved == 0 || reserved == EOPNOTSUPP || reserved == EINVAL) return true;
        error_ = reserved;
        return false;
    }
    bool sync() override { return noted(::fsync(fd_) == 0); }
    bool cut(std::uint64_t size) override { return noted(::ftruncate(fd_, static_cast<off_t>(size)) == 0); }
    std::string failure() const override { return SystemReason(error_); }

private:
    bool noted(bool done) {
        if (!done) error_ = errno;
        return done;
    }

    int fd_;
    int error_ = 0;
};

// Takes the lock that rewrites in place and readers settling a stopped one hold on the file;
// `wait`: for up to two seconds while another process holds it. True also where the system has
// no locks.
bool LockForRewrite(int fd, bool wait) {
    for (int attempt = 0;; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return errno == ENOLCK || errno == EOPNOTSUPP;
        if (!wait || attempt == 100) return false;
        ::usleep(20 * 1000);
    }
}

// A regular file open for reading and writing, locked for a rewrite in place; invalid with
// `failure` set when it cannot be.
FileDescriptor OpenForRewrite(const fs::path& target, bool wait, std::string& failure) {
    FileDescriptor fd(::open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0) {
        failure = SystemReason(errno);
        return FileDescriptor(-1);
    }
    if (!S_ISREG(status.st_mode)) {
        failure = NotRegularReason(status.st_mode);
        return FileDescriptor(-1);
    }
    if (!LockForRewrite(fd.get(), wait)) {
        failure = "another program is writing it";
        return FileDescriptor(-1);
    }
    return fd;
}

// Finishes or undoes a rewrite in place that was stopped, when the file `read` (open for
// reading) still names may be written and no rewrite is running.
void SettleStoppedRewrite(const std::string& path, int read) {
    std::string ignored;
    FileDescriptor fd = OpenForRewrite(path, false, ignored);
    struct stat a {};
    struct stat b {};
    if (!fd.valid() || ::fstat(fd.get(), &a) != 0 || ::fstat(read, &b) != 0 || !SameFile(a, b)) return;
    PosixRewritableFile file(fd.get());
    std::string bytes;
    if (file.readAll(bytes)) SettleRewrite(file, bytes);
}

}  // namespace

FileRead ReadWholeFile(const std::string& path, std::string& content) {
    content.clear();
    // Without blocking: opening a FIFO for reading would wait for a writer.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT || errno == ENOTDIR) return {FileReadResult::Missing, {}};
        return {FileReadResult::Failed, SystemReason(errno)};
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return {FileReadResult::Failed, SystemReason(errno)};
    if (!S_ISREG(status.st_mode)) return {FileReadResult::Failed, NotRegularReason(status.st_mode)};
    if (status.st_size > 0) content.reserve(static_cast<std::size_t>(status.st_size));
    // Read again when the file changed meanwhile: another process may be rewriting it in place.
    for (int attempt = 0;; ++attempt) {
        struct stat after {};
        if (!ReadAll(fd.get(), content)) return {FileReadResult::Failed, SystemReason(errno)};
        if (::fstat(fd.get(), &after) != 0 || SameStamp(status, after) || attempt == 3) break;
        status = after;
    }
    if (const auto trailer = FindRewriteTrailer(content)) {
        SettleStoppedRewrite(path, fd.get());
        content = content.substr(trailer->textOffset, trailer->textLength);
    }
    return {FileReadResult::Read, {}};
}

FileWrite RewriteFileInPlace(const std::string& path, const std::string& content) {
    std::string failure;
    FileDescriptor fd = OpenForRewrite(ReplacedFile(path), true, failure);
    if (!fd.valid()) return Failed(failure);
    PosixRewritableFile file(fd.get());
    RewriteResult rewrite = RewriteInPlace(file, content);
    if (!rewrite.written) return Failed(std::move(rewrite.failure));
    if (!fd.close()) return Failed(SystemReason(errno));
    return {true, {}};
}

FileWrite ReplaceFileContent(const std::string& path, const std::string& content) {
    const fs::path target = ReplacedFile(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return Failed(error.message());

    struct stat old {};
    const bool hadFile = ::stat(target.c_str(), &old) == 0;
    if (hadFile && !S_ISREG(old.st_mode)) return Failed(NotRegularReason(old.st_mode));

    RemoveLeftovers(folder, target);
    std::string temporary;
    FileDescriptor fd = CreateTemporary(folder, target, temporary);
    if (!fd.valid()) {
        const int noTemporary = errno;
        if (hadFile) return RewriteFileInPlace(target.string(), content);
        return Failed(SystemReason(noTemporary));
    }
    return ReplaceThroughTemporary(std::move(fd), temporary, target, hadFile ? (old.st_mode & 07777) : NewFileMode(),
                                   content);
}

}  // namespace mibrox
