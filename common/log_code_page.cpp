// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/log_code_page.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "common/ascii_text.h"
#include "common/codepage_guess.h"

namespace mibrox {
namespace {

// Set at start-up and by the export, before any log text is read.
std::optional<CodePage> forcedCodePage;

// The guesses for the texts met last, by a hash of their bytes: a log names the same remotes
// over and over. A guess depends on the bytes alone, so an entry is never stale; each thread
// keeps its own.
class RememberedGuesses {
public:
    CodePage guess(std::string_view bytes) {
        if (bytes.size() > kLongest) return GuessCodePage(bytes).codePage;
        std::uint32_t hash = 2166136261u;  // FNV-1a
        for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        Entry& entry = entries_[hash % kEntries];
        if (entry.length != bytes.size() || std::memcmp(entry.bytes, bytes.data(), bytes.size()) != 0) {
            entry.length = static_cast<std::uint8_t>(bytes.size());
            std::memcpy(entry.bytes, bytes.data(), bytes.size());
            entry.page = GuessCodePage(bytes).codePage;
        }
        return entry.page;
    }

private:
    static constexpr std::size_t kLongest = 32;
    static constexpr std::size_t kEntries = 512;
    struct Entry {
        std::uint8_t length = 0xFF;  // no text yet
        char bytes[kLongest];
        CodePage page;
    };
    Entry entries_[kEntries];
};

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
                      [](char a, char b) { return AsciiLower(a) == b; });
}

std::optional<CodePage> CodePageFromSetting(std::string_view value) {
    value = Trim(value);
    if (EqualsIgnoringCase(value, "windows-1251")) return CodePage::Windows1251;
    if (EqualsIgnoringCase(value, "cp866")) return CodePage::Cp866;
    if (EqualsIgnoringCase(value, "koi8-r")) return CodePage::Koi8r;
    return std::nullopt;
}

}  // namespace

void SetLogCodePage(std::string_view settingValue) { forcedCodePage = CodePageFromSetting(settingValue); }

CodePage LogTextCodePage(std::string_view bytes) {
    if (forcedCodePage) return *forcedCodePage;
    if (IsAscii(bytes)) return CodePage::Windows1251;  // every code page reads it alike
    thread_local RememberedGuesses remembered;
    return remembered.guess(bytes);
}

void AppendLogTextUtf8(std::string& out, std::string_view bytes) { AppendUtf8(out, bytes, LogTextCodePage(bytes)); }

char* WriteLogTextUtf8(char* out, std::string_view bytes) { return WriteUtf8(out, bytes, LogTextCodePage(bytes)); }

}  // namespace mibrox
