// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ini_file.h"

#include "common/ascii_text.h"
#include "config/atomic_file.h"
#include "config/ini_text.h"

namespace mibrox {
namespace {

// Each call loads the whole file into memory and works on that text: a read looks the key up with
// FindIniValue, a write edits it with SetIniValue and replaces the file. Names are normalised
// first because both functions expect that. Values read and defaults share one cut, trimmed again
// afterwards because cutting at 1023 bytes can expose a blank.
std::string_view LimitValue(std::string_view value) {
    return TrimEnd(TrimEnd(value, kBlankOrTab).substr(0, kIniValueLimit), kBlankOrTab);
}

}  // namespace

std::string ReadIniString(const std::string& file, std::string_view section, std::string_view key,
                          std::string_view defaultValue) {
    std::string text;
    if (ReadWholeFile(file, text).result == FileReadResult::Read) {
        const auto value = FindIniValue(text, NormaliseIniName(section), NormaliseIniName(key));
        if (value) return std::string(LimitValue(*value));
    }
    return std::string(LimitValue(defaultValue));
}

IniWrite WriteIniString(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value) {
    const std::string_view sectionName = NormaliseIniName(section);
    const std::string_view keyName = NormaliseIniName(key);
    if (sectionName.empty() || keyName.empty()) return {false, "no section or key name"};
    std::string text;
    // An unreadable file is not replaced: its other keys would be lost.
    const FileRead read = ReadWholeFile(file, text);
    // A missing file does not stop here: the edit starts from an empty text and yields just the
    // section line and the key.
    if (read.result == FileReadResult::Failed) return {false, read.failure};
    const FileWrite write = ReplaceFileContent(file, SetIniValue(text, sectionName, keyName, IniValueToStore(value)));
    return {write.written, write.failure};
}

}  // namespace mibrox
