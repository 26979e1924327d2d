/*
 * Joins the trimmed error description, the path and the line name into one UTF-8 message. The path
 * is checked character by character, since file names may hold bytes that are not valid UTF-8.
 */
#include "common/open_error_text.h"

#include "common/ascii_text.h"
#include "common/code_pages.h"

namespace mibrox {
namespace {

std::string FileNameText(std::string_view path) {
    std::string text;
    while (!path.empty()) {
        const std::size_t length = ReadUtf8Character(path).length;
        text += length > 0 ? path.substr(0, length) : std::string_view("\xEF\xBF\xBD");
        // Skips just one byte after a failure, so valid characters that follow are kept.
        path.remove_prefix(length > 0 ? length : 1);
    }
    return text;
}

}  // namespace

std::string OpenErrorText(std::string_view description, std::string_view path, std::string_view lineName) {
    return std::string(Trim(description)) + " : " + FileNameText(path) + " (" +
           ToUtf8(lineName, CodePage::Windows1251) + ")";
}

}  // namespace mibrox
