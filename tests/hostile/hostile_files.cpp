// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/hostile/hostile_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace mibrox::hostile {
namespace {

// Prepares scratch files for tests and runs checks that need fewer rights or a time limit. The
// file writers share one open-and-write path and throw on failure, while reading or stamping a
// missing file gives an empty or zero value. Both child runners go through RunInChild: a setup
// step runs in the forked child, then the check, and the text returns over a pipe, so a changed
// user id or pending alarm ends with the child.
constexpr uid_t kNobody = 65534;

// One write may take only part of the bytes, so the loop goes on from `done`. An interrupted call
// is repeated; a return of 0 counts as failure, or the loop could spin forever.
void WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("cannot write a scratch file");
        done += static_cast<std::size_t>(n);
    }
}

void WriteTo(const std::string& path, std::string_view bytes, int flags) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
    if (fd < 0) throw std::runtime_error("cannot open the scratch file " + path);
    WriteAll(fd, bytes);
    ::close(fd);
}

}  // namespace

TempFolder::TempFolder() {
    // mkdtemp replaces the X's in place, so the pattern must be a writable string; afterwards it
    // holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "mibrox-hostile-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern;
    // Reachable by the unprivileged user of RunAsNobody.
    ::chmod(path_.c_str(), 0755);
}

TempFolder::~TempFolder() {
    std::error_code error;
    // A folder gets its owner rights back before increment() descends into it; a 0555 folder would
    // otherwise refuse removal of its entries. Links are skipped because permissions() follows
    // them and would change a target outside the tree.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory(error) && !it->is_symlink(error))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

void WriteWholeFile(const std::string& path, std::string_view bytes) { WriteTo(path, bytes, O_TRUNC); }

void AppendToFile(const std::string& path, std::string_view bytes) { WriteTo(path, bytes, O_APPEND); }

std::string ReadWholeFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

FileStamp StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    // Both time parts become one number: 2 s and 5 ns give 2000000005.
    return {static_cast<long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec, st.st_mode};
}

bool RunningAsRoot() { return ::geteuid() == 0; }

// Runs `check` in a child process, after `prepare` there; the child's text comes back
// through a pipe.
std::string RunInChild(const std::function<std::string()>& prepare, const std::function<std::string()>& check) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "cannot create a pipe";
    const pid_t child = ::fork();
    if (child < 0) return "cannot fork";
    if (child == 0) {
        ::close(pipeFds[0]);
        std::string result = prepare();
        // Text from `prepare` means the setup failed, so the check is skipped and that text
        // becomes the result.
        if (result.empty()) {
            try {
                result = check();
            } catch (const std::exception& e) {
                result = std::string("exception: ") + e.what();
            }
        }
        WriteAll(pipeFds[1], result);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string result;
    char buffer[512];
    // Reading ends at 0, which comes only when no write end is open, hence the parent's close
    // above. Draining before waitpid keeps a child with more text than the pipe holds from
    // blocking forever.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        result.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return "the check did not end";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the check in the child process failed";
    return result;
}

std::string RunAsNobody(const std::function<std::string()>& check) {
    return RunInChild(
        [] {
            // The order matters: once setuid has given up root, the groups and gid could no longer
            // be changed.
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                return std::string("cannot become the unprivileged user");
            return std::string();
        },
        check);
}

std::string RunWithHangGuard(int seconds, const std::function<std::string()>& check) {
    return RunInChild(
        [seconds] {
            ::alarm(static_cast<unsigned>(seconds));
            return std::string();
        },
        check);
}

std::vector<int> OpenFlagsOf(const std::string& path) {
    std::vector<int> flags;
    // The links in /proc/self/fd show resolved paths, so `path` is resolved too before comparing.
    const std::string wanted = std::filesystem::weakly_canonical(path).string();
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) return flags;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string fd = entry->d_name;
        if (fd == "." || fd == "..") continue;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(("/proc/self/fd/" + fd).c_str(), target, sizeof target - 1);
        if (n <= 0 || std::string(target, static_cast<std::size_t>(n)) != wanted) continue;
        std::ifstream info("/proc/self/fdinfo/" + fd);
        for (std::string key; info >> key;) {
            if (key == "flags:") {
                std::string octal;
                info >> octal;
                // The kernel prints the flags in octal: "02001" becomes 1025.
                flags.push_back(static_cast<int>(std::stol(octal, nullptr, 8)));
                break;
            }
        }
    }
    ::closedir(dir);
    return flags;
}

}  // namespace mibrox::hostile
