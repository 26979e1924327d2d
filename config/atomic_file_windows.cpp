// The settings file's whole-file access on Windows. Paths are the program's windows-1251 bytes.

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "config/atomic_file.h"
#include "core/windows_text.h"

namespace mibrox {
namespace {

namespace fs = std::filesystem;

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // True when the handle was closed without an error.
    bool close() {
        if (!valid()) return true;
        const bool closed = ::CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

std::string LastReason() { return SystemErrorText(::GetLastError()); }

FileWrite Failed(std::string reason) { return {false, std::move(reason)}; }

bool WriteAll(HANDLE file, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const DWORD portion = static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 20));
        DWORD written = 0;
        if (!::WriteFile(file, content.data() + done, portion, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

// Temporary files are ".NAME.<number>.tmp" beside the file. The write that owns one holds it
// open without sharing while it lives, and the system closes it when that process ends,
// however it ends.
std::wstring TemporaryPrefix(const fs::path& target) { return L"." + target.filename().native() + L"."; }

// Removes the temporary files of writes that were killed; a running write's own file cannot be
// deleted while it holds it open.
void RemoveLeftovers(const fs::path& folder, const fs::path& target) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((folder / (TemporaryPrefix(target) + L"*.tmp")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ::DeleteFileW((folder / found.cFileName).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// A new, empty file beside the target with the given attributes, opened by nobody else until
// it takes the target's place; INVALID_HANDLE_VALUE with the last error set when none can be
// created.
HANDLE CreateTemporary(const fs::path& folder, const fs::path& target, DWORD attributes, fs::path& temporary) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = folder / (TemporaryPrefix(target) + std::to_wstring(random()) + L".tmp");
        const HANDLE file =
            ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

// The temporary file is renamed over the target in one step. (ReplaceFileW would also keep the
// old file's security, but where it fails it may leave a backup file of its own behind.)
FileWrite ReplaceThroughTemporary(FileHandle& file, const fs::path& temporary, const fs::path& target,
                                  const std::string& content) {
    const bool replaced =
        WriteAll(file.get(), content) && ::FlushFileBuffers(file.get()) && file.close() &&
        ::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (replaced) return {true, {}};
    const std::string reason = LastReason();
    file.close();
    ::DeleteFileW(temporary.c_str());
    return Failed(reason);
}

// Rewrites an existing file where it is. Its new size is reserved first, so a full disk stops
// the write before any byte has changed.
FileWrite RewriteInPlace(const fs::path& target, const std::string& content) {
    FileHandle file(::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return Failed(LastReason());
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) return Failed(LastReason());
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(content.size());
    if (end.QuadPart > size.QuadPart &&
        (!::SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) || !::SetEndOfFile(file.get())))
        return Failed(LastReason());
    const LARGE_INTEGER start{};
    if (!::SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN) || !WriteAll(file.get(), content) ||
        !::SetEndOfFile(file.get()) || !::FlushFileBuffers(file.get()) || !file.close())
        return Failed(LastReason());
    return {true, {}};
}

}  // namespace

FileRead ReadWholeFile(const std::string& path, std::string& content) {
    content.clear();
    FileHandle file(::CreateFileW(WideFromAnsi(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {FileReadResult::Missing, {}};
        return {FileReadResult::Failed, SystemErrorText(error)};
    }
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) return {FileReadResult::Failed, "not a regular file"};
    char chunk[16 * 1024];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(file.get(), chunk, sizeof chunk, &n, nullptr)) {
            content.clear();
            return {FileReadResult::Failed, LastReason()};
        }
        if (n == 0) return {FileReadResult::Read, {}};
        content.append(chunk, n);
    }
}

FileWrite ReplaceFileContent(const std::string& path, const std::string& content) {
    const fs::path target(WideFromAnsi(path));
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(L".");
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return Failed(error.message());

    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool hadFile = attributes != INVALID_FILE_ATTRIBUTES;
    if (hadFile && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return Failed(SystemErrorText(ERROR_DIRECTORY));

    RemoveLeftovers(folder, target);
    // The new file keeps the old one's attributes (hidden, say); a read-only file is not replaced.
    const DWORD kept = hadFile ? attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                               FILE_ATTRIBUTE_NOT_CONTENT_INDEXED)
                               : 0;
    fs::path temporary;
    FileHandle file(CreateTemporary(folder, target, kept ? kept : FILE_ATTRIBUTE_NORMAL, temporary));
    if (!file.valid()) {
        const std::string noTemporary = LastReason();
        if (hadFile) return RewriteInPlace(target, content);
        return Failed(noTemporary);
    }
    return ReplaceThroughTemporary(file, temporary, target, content);
}

}  // namespace mibrox
