// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/windows_text.h"

#include <windows.h>

namespace mibrox {
namespace {

// Converts between a byte code page and UTF-16 by calling Windows twice: once without a buffer to
// learn the length, then into a string of that size. Lengths are passed explicitly, so no
// terminator is needed or counted. The public conversions only choose the code page, and system
// error texts leave through the same path as UTF-8.
std::string NarrowFromWide(unsigned codePage, std::wstring_view text) {
    // The system call treats a length of 0 as an error, so empty text returns before it.
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int size = ::WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(codePage, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::wstring WideFromNarrow(unsigned codePage, std::string_view bytes) {
    if (bytes.empty()) return {};
    const int length = static_cast<int>(bytes.size());
    const int size = ::MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(codePage, 0, bytes.data(), length, text.data(), size);
    return text;
}

}  // namespace

std::wstring WideFromAnsi(std::string_view bytes) { return WideFromNarrow(kAnsiCodePage, bytes); }

std::wstring WideFromUtf8(std::string_view text) { return WideFromNarrow(CP_UTF8, text); }

std::string AnsiFromWide(std::wstring_view text) { return NarrowFromWide(kAnsiCodePage, text); }

std::string Utf8FromWide(std::wstring_view text) { return NarrowFromWide(CP_UTF8, text); }

std::string SystemErrorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // The system allocated this buffer, so its text is copied before LocalFree releases it.
    std::wstring text(buffer, length);
    ::LocalFree(buffer);
    while (!text.empty() &&
           (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' || text.back() == L'.'))
        text.pop_back();
    // A code the system has no text for leaves nothing: 12345 gives "System error 12345".
    if (text.empty()) return "System error " + std::to_string(code);
    return Utf8FromWide(text);
}

}  // namespace mibrox
