#include "common/log_code_page.h"

#include <algorithm>
#include <optional>

#include "common/ascii_text.h"
#include "common/codepage_guess.h"

namespace mibrox {
namespace {

// Set at start-up and by the export, before any log text is read.
std::optional<CodePage> forcedCodePage;

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(), [](char a, char b) {
        return AsciiLower(a) == b;
    });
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
    return forcedCodePage ? *forcedCodePage : GuessCodePage(bytes).codePage;
}

void AppendLogTextUtf8(std::string& out, std::string_view bytes) { AppendUtf8(out, bytes, LogTextCodePage(bytes)); }

}  // namespace mibrox
