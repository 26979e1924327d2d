// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "app/program_arguments.h"
#include "core/windows_text.h"

namespace mibrox {
namespace {

// The first character of `text` that windows-1251 has no byte for, as "U+2665 (♥)".
std::string FirstCharacterWithoutByte(std::wstring_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested as one character, since neither half converts alone.
        const std::size_t units = IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() ? 2 : 1;
        const std::wstring_view character = text.substr(i, units);
        // Set by the call when it had to use the default character; as best-fit look-alikes are
        // turned off, a merely similar letter counts as missing too.
        BOOL usedDefault = FALSE;
        char bytes[8];
        ::WideCharToMultiByte(kAnsiCodePage, WC_NO_BEST_FIT_CHARS, character.data(), static_cast<int>(units), bytes,
                              sizeof bytes, nullptr, &usedDefault);
        if (!usedDefault) {
            i += units - 1;
            continue;
        }
        // Joins a pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        const unsigned codePoint = units == 2 ? 0x10000 + ((character[0] - 0xD800u) << 10) + (character[1] - 0xDC00u)
                                              : static_cast<unsigned>(character[0]);
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", codePoint);
        return std::string(name) + " (" + Utf8FromWide(character) + ")";
    }
    return {};
}

}  // namespace

ProgramArguments ReadProgramArguments(int, char**) {
    ProgramArguments result;
    int count = 0;
    // The pointers and strings share one block, so a single LocalFree releases them once the
    // arguments are copied.
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide) return result;
    for (int i = 1; i < count; ++i) {
        const std::wstring_view argument = wide[i];
        const std::string missing = FirstCharacterWithoutByte(argument);
        // Only the first such argument is told. The loop still converts the others, and
        // ReadProgramOptions lets this error replace the parser's own.
        if (!missing.empty() && result.error.empty())
            result.error = "the argument '" + Utf8FromWide(argument) + "' holds " + missing +
                           ", which has no windows-1251 form: rename the file or give it another way";
        result.arguments.push_back(AnsiFromWide(argument));
    }
    ::LocalFree(wide);
    return result;
}

}  // namespace mibrox
