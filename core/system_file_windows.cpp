// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/system_file.h"
#include "core/windows_text.h"

namespace mibrox {
namespace {

// Others may go on reading, writing, renaming and deleting the file while it is open here.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE HandleOf(const SystemFile& file) { return reinterpret_cast<HANDLE>(file.handle); }

// `path` as the system call takes it. Without the "\\?\" form Windows refuses a path of
// MAX_PATH characters or more unless long paths are enabled for the machine; a long path from a
// drive or a share that holds no "." or ".." step (the form takes none) is given in that form.
std::wstring SystemPath(const std::string& path) {
    std::wstring wide = WideFromAnsi(path);
    if (wide.size() < MAX_PATH) return wide;
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    const std::wstring steps = L"\\" + wide + L"\\";
    if (steps.find(L"\\.\\") != std::wstring::npos || steps.find(L"\\..\\") != std::wstring::npos) return wide;
    if (wide.size() > 2 && wide[1] == L':' && wide[2] == L'\\') return L"\\\\?\\" + wide;
    if (wide.size() > 2 && wide[0] == L'\\' && wide[1] == L'\\' && wide[2] != L'?' && wide[2] != L'.')
        return L"\\\\?\\UNC\\" + wide.substr(2);
    return wide;
}

SystemFile FileOf(HANDLE handle) {
    return {reinterpret_cast<SystemFileHandle>(handle), ::GetFileType(handle) == FILE_TYPE_DISK};
}

}  // namespace

FileError FileErrorFromSystem(int systemError) {
    int code = kFileSystemError;
    switch (static_cast<DWORD>(systemError)) {
        case ERROR_FILE_NOT_FOUND: code = kFileNotFound; break;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE: code = kPathNotFound; break;
        case ERROR_TOO_MANY_OPEN_FILES: code = kTooManyOpenFiles; break;
        case ERROR_ACCESS_DENIED: code = kAccessDenied; break;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: code = kFileIsAlreadyLocked; break;
        default: break;
    }
    if (code != kFileSystemError) return {code, FileErrorDescription(code), 0};
    return {kFileSystemError, SystemErrorText(static_cast<DWORD>(systemError)), systemError};
}

FileError OpenSystemFile(const std::string& path, SystemFile& file) {
    // Read only and never created. A folder cannot be opened without backup semantics: the
    // system refuses it with ERROR_ACCESS_DENIED, told as a folder. Logs are read from start to
    // end (a session's lines too), so the system may read further ahead.
    const std::wstring wide = SystemPath(path);
    const HANDLE handle = ::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        const DWORD attributes = ::GetFileAttributesW(wide.c_str());
        if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return FolderGivenAsFile(static_cast<int>(error));
        return FileErrorFromSystem(static_cast<int>(error));
    }
    file = FileOf(handle);
    return {};
}

FileError ReopenSystemFile(const SystemFile& file, SystemFile& copy) {
    // A file object of its own, so that reads on several threads do not queue on one.
    const HANDLE handle = ::ReOpenFile(HandleOf(file), GENERIC_READ, kShareAll, 0);
    if (handle == INVALID_HANDLE_VALUE) return FileErrorFromSystem(static_cast<int>(::GetLastError()));
    copy = {reinterpret_cast<SystemFileHandle>(handle), file.regular};
    return {};
}

void CloseSystemFile(SystemFile& file) {
    if (file.handle != kNoSystemFile) ::CloseHandle(HandleOf(file));
    file = {};
}

ByteCount SystemFileSize(const SystemFile& file) {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(HandleOf(file), &size)) return 0;
    return static_cast<ByteCount>(size.QuadPart);
}

// Windows takes this hint only when a file is opened: OpenSystemFile gives it.
void AdviseSequentialReading(const SystemFile&) {}

FileIdentity SystemFileIdentity(const SystemFile& file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(HandleOf(file), &info)) return {};
    return {info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

std::ptrdiff_t ReadSystemFile(const SystemFile& file, ByteCount offset, char* buffer, std::size_t n, FileError& error) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
    DWORD got = 0;
    if (::ReadFile(HandleOf(file), buffer, wanted, &got, &at)) return static_cast<std::ptrdiff_t>(got);
    const DWORD failure = ::GetLastError();
    if (failure == ERROR_HANDLE_EOF) return 0;
    error = FileErrorFromSystem(static_cast<int>(failure));
    return -1;
}

}  // namespace mibrox
