// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>
#include <io.h>

#include <algorithm>
#include <string>

#include "app/console_text.h"
#include "core/windows_text.h"

namespace mibrox {
namespace {

// Characters per WriteConsoleW: older consoles refuse a write beyond their 64 KiB buffer.
constexpr std::size_t kConsolePiece = 8192;

bool WriteToConsole(HANDLE console, std::wstring_view text) {
    while (!text.empty()) {
        std::size_t piece = std::min(text.size(), kConsolePiece);
        // A surrogate pair stays in one piece.
        if (piece < text.size() && text[piece - 1] >= 0xD800 && text[piece - 1] <= 0xDBFF) --piece;
        DWORD written = 0;
        if (!::WriteConsoleW(console, text.data(), static_cast<DWORD>(piece), &written, nullptr) || written == 0)
            return false;
        text.remove_prefix(std::min<std::size_t>(written, text.size()));
    }
    return true;
}

}  // namespace

bool WriteStreamText(std::FILE* stream, std::string_view utf8) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode))
        return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
    // What the stream holds still goes first.
    std::fflush(stream);
    return WriteToConsole(handle, WideFromUtf8(utf8));
}

}  // namespace mibrox
