// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/open_error_text.h"

#include "common/ascii_text.h"
#include "common/code_pages.h"

namespace mibrox {
namespace {

// On Windows the program's paths are windows-1251 bytes (the file layer opens them so);
// elsewhere they are the file system's own bytes, UTF-8 as a rule.
std::string FileNameText(std::string_view path) {
#ifdef _WIN32
    return ToUtf8(path, CodePage::Windows1251);
#else
    std::string text;
    while (!path.empty()) {
        const std::size_t length = ReadUtf8Character(path).length;
        text += length > 0 ? path.substr(0, length) : std::string_view("\xEF\xBF\xBD");
        path.remove_prefix(length > 0 ? length : 1);
    }
    return text;
#endif
}

}  // namespace

std::string OpenErrorText(std::string_view description, std::string_view path, std::string_view lineName) {
    return std::string(Trim(description)) + " : " + FileNameText(path) + " (" +
           ToUtf8(lineName, CodePage::Windows1251) + ")";
}

}  // namespace mibrox
