// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's whole-file access on Windows. Paths are the program's windows-1251 bytes.

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "config/atomic_file.h"
#include "config/rewrite_in_place.h"
#include "config/rewrite_trailer.h"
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

OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

// Writes `content` at `offset` (the file grows when that is past its end).
bool WriteAll(HANDLE file, std::string_view content, std::uint64_t offset = 0) {
    std::size_t done = 0;
    while (done < content.size()) {
        const DWORD portion = static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 20));
        DWORD written = 0;
        OVERLAPPED at = At(offset + done);
        if (!::WriteFile(file, content.data() + done, portion, &written, &at) || written == 0) return false;
        done += written;
    }
    return true;
}

// The file's whole content from its start.
bool ReadAll(HANDLE file, std::string& content) {
    content.clear();
    char chunk[16 * 1024];
    for (;;) {
        DWORD n = 0;
        OVERLAPPED at = At(content.size());
        if (!::ReadFile(file, chunk, sizeof chunk, &n, &at)) {
            if (::GetLastError() == ERROR_HANDLE_EOF) return true;
            content.clear();
            return false;
        }
        if (n == 0) return true;
        content.append(chunk, n);
    }
}

bool Stamp(HANDLE file, BY_HANDLE_FILE_INFORMATION& stamp) { return ::GetFileInformationByHandle(file, &stamp) != 0; }

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

bool SameStamp(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.nFileSizeHigh == b.nFileSizeHigh && a.nFileSizeLow == b.nFileSizeLow &&
           a.ftLastWriteTime.dwLowDateTime == b.ftLastWriteTime.dwLowDateTime &&
           a.ftLastWriteTime.dwHighDateTime == b.ftLastWriteTime.dwHighDateTime;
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

class WindowsRewritableFile final : public RewritableFile {
public:
    explicit WindowsRewritableFile(HANDLE file) : file_(file) {}

    bool readAll(std::string& bytes) override { return noted(ReadAll(file_, bytes)); }
    bool writeAt(std::uint64_t offset, std::string_view bytes) override {
        return noted(WriteAll(file_, bytes, offset));
    }
    // Writing the trailer past the end has made the file that long, its room taken on the disk.
    bool reserve(std::uint64_t) override { return true; }
    bool sync() override { return noted(::FlushFileBuffers(file_) != 0); }
    bool cut(std::uint64_t size) override {
        FILE_END_OF_FILE_INFO end{};
        end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
        return noted(::SetFileInformationByHandle(file_, FileEndOfFileInfo, &end, sizeof end) != 0);
    }
    std::string failure() const override { return SystemErrorText(error_); }

private:
    bool noted(bool done) {
        if (!done) error_ = ::GetLastError();
        return done;
    }

    HANDLE file_;
    DWORD error_ = 0;
};

// The file open for a rewrite in place: for reading and writing, shared for reading only, so
// that another rewrite or a reader's settling cannot open it meanwhile. `wait`: for up to two
// seconds while another program holds it so.
HANDLE OpenForRewrite(const fs::path& target, bool wait) {
    for (int attempt = 0;; ++attempt) {
        const HANDLE file = ::CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_SHARING_VIOLATION || !wait || attempt == 100)
            return file;
        ::Sleep(20);
    }
}

// Finishes or undoes a rewrite in place that was stopped, when the file `read` (open for
// reading) still names may be written and no rewrite is running.
void SettleStoppedRewrite(const fs::path& path, HANDLE read) {
    FileHandle file(OpenForRewrite(path, false));
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    if (!file.valid() || !Stamp(file.get(), a) || !Stamp(read, b) || !SameFile(a, b)) return;
    WindowsRewritableFile rewritable(file.get());
    std::string bytes;
    if (rewritable.readAll(bytes)) SettleRewrite(rewritable, bytes);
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
    BY_HANDLE_FILE_INFORMATION stamp{};
    Stamp(file.get(), stamp);
    // Read again when the file changed meanwhile: another program may be rewriting it in place.
    for (int attempt = 0;; ++attempt) {
        BY_HANDLE_FILE_INFORMATION after{};
        if (!ReadAll(file.get(), content)) return {FileReadResult::Failed, LastReason()};
        if (!Stamp(file.get(), after) || SameStamp(stamp, after) || attempt == 3) break;
        stamp = after;
    }
    if (const auto trailer = FindRewriteTrailer(content)) {
        SettleStoppedRewrite(WideFromAnsi(path), file.get());
        content = content.substr(trailer->textOffset, trailer->textLength);
    }
    return {FileReadResult::Read, {}};
}

FileWrite RewriteFileInPlace(const std::string& path, const std::string& content) {
    FileHandle file(OpenForRewrite(fs::path(WideFromAnsi(path)), true));
    if (!file.valid()) return Failed(LastReason());
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) return Failed("not a regular file");
    WindowsRewritableFile rewritable(file.get());
    RewriteResult rewrite = RewriteInPlace(rewritable, content);
    if (!rewrite.written) return Failed(std::move(rewrite.failure));
    if (!file.close()) return Failed(LastReason());
    return {true, {}};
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
        if (hadFile) return RewriteFileInPlace(path, content);
        return Failed(noTemporary);
    }
    return ReplaceThroughTemporary(file, temporary, target, content);
}

}  // namespace mibrox
