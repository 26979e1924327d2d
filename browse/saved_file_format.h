// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The formats a session list or a statistics tab is saved in, and which one a file name asks
// for: the extension typed wins over the type chosen in the save dialog, so a file named
// "list.csv" is CSV whatever type the dialog showed.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mibrox {

enum class SavedFormat { Tsv, Csv, Png };

struct SavedFormatInfo {
    SavedFormat format;
    std::string_view name;         // as the settings file keeps it
    std::string_view description;  // the save dialog's type entry (UTF-8), before its patterns
    // Lower case, without the dot; the first is given to a name typed without one, an empty
    // one ends the list.
    std::array<std::string_view, 2> extensions;
};

inline constexpr SavedFormatInfo kSavedFormats[] = {
    {SavedFormat::Tsv, "tsv", "Текст с табуляциями", {"tsv", "txt"}},
    {SavedFormat::Csv, "csv", "Таблица CSV", {"csv", ""}},
    {SavedFormat::Png, "png", "Рисунок PNG", {"png", ""}},
};

const SavedFormatInfo& SavedFormatOf(SavedFormat format);

// The format whose name is `name` (any letter case): a value read from the settings file.
std::optional<SavedFormat> SavedFormatNamed(std::string_view name);

// The extension of the file name at the end of `path` (after its last dot, not counting a dot
// that starts the name); empty when it has none.
std::string_view FileExtension(std::string_view path);

// The format the extension of `path` names, in any letter case; nullopt when it names none.
std::optional<SavedFormat> FormatOfExtension(std::string_view path);

struct SavedFile {
    std::string path;
    std::optional<SavedFormat> format;  // nullopt: the name asks for a format that cannot be written
};

// How a name typed in the save dialog is written, given the type `chosen` there and the
// formats the window can write: in the format its extension names; a name with another
// extension or none in `chosen`, a name without one getting `chosen`'s first extension.
// Refused (no format) when the extension names a format not among `writable`.
SavedFile DecideSavedFile(std::string_view typedPath, SavedFormat chosen, std::span<const SavedFormat> writable);

}  // namespace mibrox
