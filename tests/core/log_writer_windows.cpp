// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the mailer on Windows: holds a log open for writing as the mailer does
// (sharing only reading and writing) and appends what it is told, so that tests read a log
// that another process is writing.
//
//   mibrox_log_writer LOG   opens or creates LOG, answers "open" (or "error N"), then appends
//                           each line read from standard input, with "\n" turned back into
//                           CR LF and "\c" ending a write without a line end, answering "ok"
//                           after each; it closes LOG at the end of its input.

#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

std::wstring WideArgument(const char* text) {
    const int size = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), size);
    wide.pop_back();
    return wide;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mibrox_log_writer LOG\n");
        return 2;
    }
    const HANDLE log =
        ::CreateFileW(WideArgument(argv[1]).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) {
        std::printf("error %lu\n", ::GetLastError());
        return 1;
    }
    std::printf("open\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::string bytes = line;
        if (bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\\c") == 0) bytes.resize(bytes.size() - 2);
        else bytes += "\r\n";
        DWORD written = 0;
        const bool ok = ::WriteFile(log, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                        written == bytes.size();
        if (ok) std::printf("ok\n");
        else std::printf("error %lu\n", ::GetLastError());
        std::fflush(stdout);
    }
    ::CloseHandle(log);
    return 0;
}
