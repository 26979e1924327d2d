// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/saved_file_format.h"

#include <algorithm>

#include "common/ascii_text.h"

namespace mibrox {
namespace {

// Settles in which format and under what path a save is written, by matching names against the
// format table. DecideSavedFile asks FormatOfExtension first, which cuts the extension out with
// FileExtension and looks it up, ignoring ASCII letter case; the chosen type counts only when that
// finds nothing. The functions share no state, and the view FileExtension returns points into the
// caller's path.
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

const SavedFormatInfo& SavedFormatOf(SavedFormat format) {
    for (const SavedFormatInfo& info : kSavedFormats)
        if (info.format == format) return info;
    return kSavedFormats[0];
}

std::optional<SavedFormat> SavedFormatNamed(std::string_view name) {
    for (const SavedFormatInfo& info : kSavedFormats)
        if (SameLetters(info.name, name)) return info.format;
    return std::nullopt;
}

std::string_view FileExtension(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // A leading dot is part of the name, so ".csv" has no extension; "list." passes this test but
    // yields an empty one as well.
    if (dot == std::string_view::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

std::optional<SavedFormat> FormatOfExtension(std::string_view path) {
    const std::string_view extension = FileExtension(path);
    if (extension.empty()) return std::nullopt;
    for (const SavedFormatInfo& info : kSavedFormats)
        for (const std::string_view known : info.extensions)
            if (!known.empty() && SameLetters(known, extension)) return info.format;
    return std::nullopt;
}

SavedFile DecideSavedFile(std::string_view typedPath, SavedFormat chosen, std::span<const SavedFormat> writable) {
    SavedFile file{std::string(typedPath), chosen};
    if (const std::optional<SavedFormat> named = FormatOfExtension(typedPath)) {
        const bool canWrite = std::find(writable.begin(), writable.end(), *named) != writable.end();
        file.format = canWrite ? named : std::nullopt;
        return file;
    }
    if (FileExtension(typedPath).empty()) {
        // A typed "list." already has its dot, so it becomes "list.csv" and not "list..csv".
        if (!file.path.ends_with('.')) file.path += '.';
        file.path += SavedFormatOf(chosen).extensions[0];
    }
    return file;
}

}  // namespace mibrox
