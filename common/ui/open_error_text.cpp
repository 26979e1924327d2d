/*
 * Builds one line, "description : path (line name)": the path and the line name are each converted
 * from their own encoding to UTF-8, while the description only loses its outer blanks.
 */
#include "common/ui/open_error_text.h"

#include "common/ui/ansi_text.h"

namespace mibrox {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

std::string OpenErrorText(std::string_view description, std::string_view path, std::string_view lineName) {
    return std::string(Trim(description)) + " : " + FromFileName(path).toStdString() + " (" +
           FromAnsi(lineName).toStdString() + ")";
}

}  // namespace mibrox
