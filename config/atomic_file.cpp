/*
 * Reads a file whole, and replaces one by filling a temporary file in the same folder and renaming
 * it over the target. The order matters: the content is flushed before the rename, so the name
 * leads to the old bytes or to all the new ones, and the folder is flushed last to make the rename
 * itself durable.
 */
#include "config/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace mibrox {
namespace {

namespace fs = std::filesystem;

// Closes its descriptor on every way out of a function. Copying is barred because a second owner
// would close the number again, when it may already belong to another file.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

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

bool WriteAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take fewer bytes than asked: if 10 of 25 go through, the next round sends
        // the 15 from offset 10.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file that a write must replace: the target of a symbolic link, else the path itself.
fs::path ReplacedFile(const std::string& path) {
    std::error_code error;
    const fs::path given(path);
    if (fs::is_symlink(given, error)) {
        // Renaming over the link's own path would replace the link and leave its target unchanged.
        fs::path target = fs::weakly_canonical(given, error);
        if (!error) return target;
    }
    return given;
}

mode_t NewFileMode() {
    // The mask can only be read by setting it, so it is put back at once; a mask of 022 gives mode
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

void SyncFolder(const fs::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) ::fsync(fd.get());
}

}  // namespace

FileReadResult ReadWholeFile(const std::string& path, std::string& content) {
    content.clear();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        return errno == ENOENT || errno == ENOTDIR ? FileReadResult::Missing
                                                   : FileReadResult::Failed;
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return FileReadResult::Failed;
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            content.clear();
            return FileReadResult::Failed;
        }
        if (n == 0) return FileReadResult::Read;
        content.append(chunk.data(), static_cast<std::size_t>(n));
    }
}

bool ReplaceFileAtomically(const std::string& path, const std::string& content) {
    const fs::path target = ReplacedFile(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return false;

    struct stat old {};
    const bool hadFile = ::stat(target.c_str(), &old) == 0;
    if (hadFile && !S_ISREG(old.st_mode)) return false;

    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    FileDescriptor fd(::mkstemp(temporary.data()));
    if (!fd.valid()) return false;

    // mkstemp creates the file for its owner alone, so the mode has to be set explicitly.
    const mode_t mode = hadFile ? (old.st_mode & 07777) : NewFileMode();
    const bool written = ::fchmod(fd.get(), mode) == 0 && WriteAll(fd.get(), content) &&
                         ::fsync(fd.get()) == 0;
    // Closing comes first in the test so that it happens even after a failed write, and an error
    // it reports still prevents the rename.
    if (!fd.close() || !written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace mibrox
