#include "config/ini_file.h"

#include "common/ascii_text.h"
#include "config/atomic_file.h"
#include "config/ini_text.h"

namespace mibrox {
namespace {

std::string_view LimitValue(std::string_view value) {
    return TrimEnd(TrimEnd(value, kBlankOrTab).substr(0, kIniValueLimit), kBlankOrTab);
}

// A value cannot hold a line end: the text up to the first one is written.
std::string_view SingleLine(std::string_view value) {
    return value.substr(0, value.find_first_of("\r\n"));
}

}  // namespace

std::string ReadIniString(const std::string& file, std::string_view section, std::string_view key,
                          std::string_view defaultValue) {
    std::string text;
    if (ReadWholeFile(file, text) == FileReadResult::Read) {
        const auto value = FindIniValue(text, NormaliseIniName(section), NormaliseIniName(key));
        if (value) return std::string(LimitValue(*value));
    }
    return std::string(LimitValue(defaultValue));
}

bool WriteIniString(const std::string& file, std::string_view section, std::string_view key,
                    std::string_view value) {
    const std::string_view sectionName = NormaliseIniName(section);
    const std::string_view keyName = NormaliseIniName(key);
    if (sectionName.empty() || keyName.empty()) return false;
    std::string text;
    // An unreadable file is not replaced: its other keys would be lost.
    if (ReadWholeFile(file, text) == FileReadResult::Failed) return false;
    const std::string_view stored = LimitValue(SingleLine(value));
    return ReplaceFileAtomically(file, SetIniValue(text, sectionName, keyName, stored));
}

}  // namespace mibrox
