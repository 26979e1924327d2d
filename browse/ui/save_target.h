// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where and how a list or a statistics tab is saved: the file asked for in the save dialog,
// which opens in the folder saved to last and with the type used last for that kind of save;
// the file is written in the format its extension names, else in the type chosen. Folder and
// types are kept in section SaveAs of the settings file.

#include <QString>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "browse/saved_file_format.h"

class QWidget;

namespace mibrox {

// A kind of save: the formats it offers (the first is the default) and the key of section
// SaveAs that keeps the type used last.
struct SaveKind {
    std::string_view typeKey;
    std::span<const SavedFormat> formats;
};

inline constexpr SavedFormat kListFormats[] = {SavedFormat::Tsv, SavedFormat::Csv};
inline constexpr SavedFormat kChartFormats[] = {SavedFormat::Png, SavedFormat::Csv, SavedFormat::Tsv};
inline constexpr SavedFormat kTableFormats[] = {SavedFormat::Csv, SavedFormat::Tsv};
inline constexpr SaveKind kListSave{"ListType", kListFormats};
inline constexpr SaveKind kChartSave{"ChartType", kChartFormats};
inline constexpr SaveKind kTableSave{"TableType", kTableFormats};

struct SaveTarget {
    QString path;
    SavedFormat format;
};

// Asks for the file, offering `fileName` (without extension; empty: none) with the extension of
// the type chosen first, in the folder saved to last (the home folder at first). A name whose extension names a format
// this kind cannot write is told in a box and the dialog opens again on it. nullopt when the operator cancelled. The
// folder and the type of the file chosen are stored for the next time.
std::optional<SaveTarget> ChooseSaveTarget(QWidget* parent, const QString& title, const QString& fileName,
                                           const SaveKind& kind);

// The save dialog's entry of a format: "Таблица CSV (*.csv)".
QString SaveFilterText(SavedFormat format);

// Writes `text` into the file at `path`, replacing what it held; false when not all of it was
// written.
bool WriteSavedText(const QString& path, std::string_view text);

// Tells in a warning box with `caption` that the file at `path` could not be written.
void TellNotWritten(const QString& path, const std::string& caption);

}  // namespace mibrox
