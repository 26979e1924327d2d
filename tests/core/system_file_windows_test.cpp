// SPDX-License-Identifier: GPL-3.0-or-later
// The read-only file on Windows: the system's error codes as file-layer codes, the warnings of
// real failures, sharing with the mailer (another process appending while the log is read),
// 64-bit sizes and windows-1251 paths.

#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/test_operator.h"
#include "core/log_line_reader.h"
#include "core/open_file_checked.h"
#include "core/read_only_file.h"
#include "core/windows_text.h"
#include "tests/hostile/mailer_log.h"
#include "tests/support/log_files.h"

using namespace mibrox;
using mibrox::testing::TempLog;
namespace fs = std::filesystem;

namespace {

// The system's text of a code as the file layer gives it: without the line end and full stop.
std::string SystemText(DWORD code) {
    wchar_t text[512] = {};
    const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                     512, nullptr);
    std::wstring wide(text, n);
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L'.')) wide.pop_back();
    return Utf8FromWide(wide);
}

// A folder of its own in the temporary folder; names in it are taken as the program's bytes.
class ScratchFolder {
public:
    ScratchFolder() : path_(TempLog("").path() + ".d") { fs::create_directory(path_); }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The file opened by another program with the given sharing, as long as this object lives.
class HeldFile {
public:
    HeldFile(const std::string& path, DWORD access, DWORD share)
        : handle_(::CreateFileW(WideFromAnsi(path).c_str(), access, share, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr)) {
        if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot hold " + path);
    }
    ~HeldFile() { release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    void release() {
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

// The mailer stand-in (mibrox_log_writer.exe beside this test) holding `log` open for
// appending, driven through its standard input and output.
class WriterProcess {
public:
    explicit WriterProcess(const std::string& log) {
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE childIn = nullptr;
        HANDLE childOut = nullptr;
        if (!::CreatePipe(&childIn, &toChild_, &inherit, 0) || !::CreatePipe(&fromChild_, &childOut, &inherit, 0))
            throw std::runtime_error("cannot create pipes");
        ::SetHandleInformation(toChild_, HANDLE_FLAG_INHERIT, 0);
        ::SetHandleInformation(fromChild_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childIn;
        startup.hStdOutput = childOut;
        startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
        std::wstring command = L"\"" + HelperPath() + L"\" \"" + WideFromAnsi(log) + L"\"";
        const bool started =
            ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process_);
        ::CloseHandle(childIn);
        ::CloseHandle(childOut);
        if (!started) throw std::runtime_error("cannot start mibrox_log_writer.exe");
        answer_ = readAnswer();
    }
    ~WriterProcess() {
        finish();
        ::CloseHandle(fromChild_);
        ::CloseHandle(process_.hThread);
        ::CloseHandle(process_.hProcess);
    }
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    // "open", or "error N" when the log could not be opened for writing.
    const std::string& openAnswer() const { return answer_; }

    // Appends `bytes`: whole CR LF lines, and a last piece without a line end.
    void append(const std::string& bytes) {
        std::size_t start = 0;
        while (start < bytes.size()) {
            const std::size_t end = bytes.find("\r\n", start);
            const std::string command =
                end == std::string::npos ? bytes.substr(start) + "\\c\n" : bytes.substr(start, end - start) + "\n";
            DWORD written = 0;
            ::WriteFile(toChild_, command.data(), static_cast<DWORD>(command.size()), &written, nullptr);
            const std::string answer = readAnswer();
            if (answer != "ok") throw std::runtime_error("the writer answered " + answer);
            start = end == std::string::npos ? bytes.size() : end + 2;
        }
    }

    // Closes the writer's input; it closes the log and ends.
    void finish() {
        if (toChild_ == nullptr) return;
        ::CloseHandle(toChild_);
        toChild_ = nullptr;
        ::WaitForSingleObject(process_.hProcess, 10000);
    }

private:
    static std::wstring HelperPath() {
        wchar_t self[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        return (fs::path(self).parent_path() / L"mibrox_log_writer.exe").native();
    }

    std::string readAnswer() {
        std::string line;
        char c = 0;
        DWORD n = 0;
        while (::ReadFile(fromChild_, &c, 1, &n, nullptr) && n == 1 && c != '\n') {
            if (c != '\r') line += c;
        }
        return line;
    }

    HANDLE toChild_ = nullptr;
    HANDLE fromChild_ = nullptr;
    PROCESS_INFORMATION process_{};
    std::string answer_;
};

// Sessions `first` to `first + count - 1`; a session is whole once the line after it is there.
std::string Sessions(int first, int count) {
    std::string text;
    for (int n = first; n < first + count; ++n) text += hostile::IncomingSession(n).text();
    return text + hostile::NoiseLine();
}

}  // namespace

TEST(WindowsFile, SystemErrorsMapToFileLayerCodes) {
    struct Case {
        DWORD systemError;
        int code;
        const char* description;
    };
    const Case cases[] = {
        {ERROR_FILE_NOT_FOUND, 2, "File Not Found"},
        {ERROR_PATH_NOT_FOUND, 3, "Path Not Found"},
        {ERROR_INVALID_DRIVE, 3, "Path Not Found"},
        {ERROR_TOO_MANY_OPEN_FILES, 4, "Too Many Open Files"},
        {ERROR_ACCESS_DENIED, 5, "Access Denied"},
        {ERROR_SHARING_VIOLATION, 32, "File Is Already Locked"},
        {ERROR_LOCK_VIOLATION, 32, "File Is Already Locked"},
    };
    for (const Case& c : cases) {
        const FileError error = FileErrorFromSystem(static_cast<int>(c.systemError));
        EXPECT_EQ(error.code, c.code) << c.systemError;
        EXPECT_EQ(error.description, c.description) << c.systemError;
        EXPECT_EQ(error.systemCode, 0) << c.systemError;
    }
    for (const DWORD other : {DWORD{ERROR_CRC}, DWORD{ERROR_NOT_READY}, DWORD{ERROR_INVALID_NAME}}) {
        const FileError error = FileErrorFromSystem(static_cast<int>(other));
        EXPECT_EQ(error.code, 90);
        EXPECT_EQ(error.systemCode, static_cast<int>(other));
        EXPECT_EQ(error.description, SystemText(other));
        ASSERT_FALSE(error.description.empty());
        EXPECT_NE(error.description.back(), '.');
        EXPECT_EQ(error.description.find('\n'), std::string::npos);
    }
}

// Each real failure gives its code and the warning text that names it, then the stop.
TEST(WindowsFile, FailuresGiveTheirCodeAndWarning) {
    ScratchFolder folder;
    TempLog log("x\r\n");
    const std::string lockedPath = folder / "LOCKED.LOG";
    // Another program holding the log without letting others read it.
    const HeldFile locked(lockedPath, GENERIC_WRITE, FILE_SHARE_WRITE);
    struct Case {
        std::string path;
        int code;
        std::string errorText;
    };
    const Case cases[] = {
        {folder / "MISSING.LOG", 2, "File Not Found (2)"},
        {folder / "NO-FOLDER\\LINE1.LOG", 3, "Path Not Found (3)"},
        {log.path() + "\\LINE1.LOG", 3, "Path Not Found (3)"},  // a file in the place of a folder
        {folder.path(), 90, "Is a folder (5)"},                 // a folder as the log
        {folder.path() + "\\", 90, "Is a folder (5)"},
        {lockedPath, 32, "File Is Already Locked (32)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ReadOnlyFile file;
        EXPECT_FALSE(file.open(c.path));
        EXPECT_EQ(file.lastError().code, c.code);
        TestOperator op;
        EXPECT_THROW(OpenFileChecked(file, c.path, false), ProgramStopped);
        ASSERT_EQ(op.boxes.size(), 2u);
        EXPECT_EQ(op.boxes[0].caption, "File Access Error");
        EXPECT_EQ(op.boxes[0].text, "File (" + c.path + ") could not be opened.  Error: " + c.errorText + ".");
        EXPECT_EQ(op.boxes[1].text, "Disk Error");
        EXPECT_FALSE(file.isOpen());
    }
    EXPECT_FALSE(fs::exists(folder / "MISSING.LOG"));  // never created
}

// A log locked at the first try is opened at the second, once the other program let go.
TEST(WindowsFile, SharingViolationIsTriedOnceMore) {
    ScratchFolder folder;
    const std::string path = folder / "LINE1.LOG";
    HeldFile locked(path, GENERIC_WRITE, 0);
    ReadOnlyFile file;
    int attempts = 0;
    TestOperator op;
    OpenChecked(
        [&] {
            ++attempts;
            file.open(path);
            locked.release();
            return file.lastError();
        },
        path, false);
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(file.isOpen());
    EXPECT_TRUE(op.boxes.empty());
}

// The mailer holds its log open for writing, sharing reading and writing; the scan reads it
// while the mailer appends, and a line is delivered only once its end is written.
TEST(WindowsFile, LogIsReadWhileTheMailerAppends) {
    ScratchFolder folder;
    const std::string path = folder / "LINE1.LOG";
    WriterProcess mailer(path);
    ASSERT_EQ(mailer.openAnswer(), "open");
    mailer.append(hostile::NoiseLine() + Sessions(1, 400));  // several stretches of 64 KiB; the scan
                                                             // passes over the first line

    SessionList sessions;
    TestOperator op;
    hostile::ScanLogFile(path, sessions, 0);
    EXPECT_TRUE(op.boxes.empty());
    ASSERT_EQ(sessions.count(), 400u);
    EXPECT_EQ(hostile::DifferenceFrom(sessions.entry(400), hostile::IncomingSession(400)), "");

    ReadOnlyFile file;
    ASSERT_TRUE(file.open(path));
    const ByteCount before = file.size();
    LogLineReader reader(file);
    reader.seek(before + 1);
    reader.setWholeLinesOnly(true);
    const std::string next = hostile::IncomingSession(401).text();
    mailer.append(next.substr(0, 10));
    EXPECT_FALSE(reader.readNextLine());  // the line has no end yet
    mailer.append(next.substr(10));
    ASSERT_TRUE(reader.readNextLine());
    EXPECT_EQ(reader.linePosition(), before + 1);
    EXPECT_EQ(reader.lineByteCount(), static_cast<ByteCount>(next.find("\r\n") + 2));
    EXPECT_EQ(file.size(), before + static_cast<ByteCount>(next.size()));
    file.close();

    mailer.append(Sessions(402, 2));
    SessionList again;
    hostile::ScanLogFile(path, again, 0);
    ASSERT_EQ(again.count(), 403u);
    EXPECT_EQ(hostile::DifferenceFrom(again.entry(401), hostile::IncomingSession(401)), "");
    EXPECT_EQ(hostile::DifferenceFrom(again.entry(403), hostile::IncomingSession(403)), "");
    EXPECT_TRUE(op.boxes.empty());
}

// While the log is open here, the mailer can open it for writing, and rename or delete it.
TEST(WindowsFile, OpenLogLeavesTheMailerFree) {
    ScratchFolder folder;
    const std::string path = folder / "LINE1.LOG";
    std::ofstream(path, std::ios::binary) << hostile::IncomingSession(1).text();
    ReadOnlyFile file;
    ASSERT_TRUE(file.open(path));
    {
        WriterProcess mailer(path);
        ASSERT_EQ(mailer.openAnswer(), "open");
        mailer.append(hostile::NoiseLine());
    }
    EXPECT_EQ(file.size(),
              static_cast<ByteCount>(hostile::IncomingSession(1).text().size() + hostile::NoiseLine().size()));
    const std::string renamed = folder / "LINE1.OLD";
    EXPECT_TRUE(::MoveFileW(WideFromAnsi(path).c_str(), WideFromAnsi(renamed).c_str()));
    EXPECT_TRUE(::DeleteFileW(WideFromAnsi(renamed).c_str()));
    char first[2] = {};
    EXPECT_EQ(file.readAt(1, first, 1), 1);  // still readable through the open handle
    EXPECT_EQ(first[0], '^');
}

// Sizes and positions past 4 GiB (a sparse file, nothing is written in between).
TEST(WindowsFile, SizesAndPositionsAreSixtyFourBits) {
    ScratchFolder folder;
    const std::string path = folder / "BIG.LOG";
    const ByteCount tail = (ByteCount{5} << 30) + 7;
    { const HeldFile created(path, GENERIC_WRITE, 0); }
    {
        const HANDLE big = ::CreateFileW(WideFromAnsi(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(big, INVALID_HANDLE_VALUE);
        DWORD ignored = 0;
        ::DeviceIoControl(big, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
        LARGE_INTEGER at{};
        at.QuadPart = tail;
        ::SetFilePointerEx(big, at, nullptr, FILE_BEGIN);
        DWORD written = 0;
        ::WriteFile(big, "END\r\n", 5, &written, nullptr);
        ::CloseHandle(big);
    }
    ReadOnlyFile file;
    ASSERT_TRUE(file.open(path));
    EXPECT_EQ(file.size(), tail + 5);
    char bytes[8] = {};
    EXPECT_EQ(file.readAt(tail + 1, bytes, sizeof bytes), 5);
    EXPECT_EQ(std::string(bytes, 3), "END");
    EXPECT_EQ(file.readAt(tail + 6, bytes, sizeof bytes), 0);
    file.close();
    fs::remove(path);
}

// A log path from the settings file is windows-1251 bytes; the file's name is Cyrillic.
TEST(WindowsFile, PathsAreWindows1251) {
    ScratchFolder folder;
    const std::wstring wideName =
        L"\u041b\u0438\u043d\u0438\u044f \u2116"
        L"1.LOG";  // "Линия №1.LOG"
    const std::string ansiName =
        "\xcb\xe8\xed\xe8\xff \xb9"
        "1.LOG";
    EXPECT_EQ(WideFromAnsi(ansiName), wideName);
    EXPECT_EQ(AnsiFromWide(wideName), ansiName);
    {
        const HANDLE created = ::CreateFileW((WideFromAnsi(folder.path()) + L"\\" + wideName).c_str(), GENERIC_WRITE, 0,
                                             nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(created, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ::WriteFile(created, "abc", 3, &written, nullptr);
        ::CloseHandle(created);
    }
    ReadOnlyFile file;
    ASSERT_TRUE(file.open(folder / ansiName)) << file.lastError().description;
    EXPECT_EQ(file.size(), 3);
}
