// SPDX-License-Identifier: GPL-3.0-or-later
// The format of a saved file: the extension typed wins over the type chosen in the dialog, a
// name without an extension gets the chosen type's, and a format the window cannot write is
// refused; the formats' names as the settings file keeps them.

#include "browse/saved_file_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mibrox {
namespace {

constexpr SavedFormat kListFormats[] = {SavedFormat::Tsv, SavedFormat::Csv};
constexpr SavedFormat kChartFormats[] = {SavedFormat::Png, SavedFormat::Csv, SavedFormat::Tsv};

TEST(SavedFileFormat, TheExtensionTypedWinsOverTheTypeChosen) {
    struct Case {
        const char* typed;
        SavedFormat chosen;
        std::span<const SavedFormat> writable;
        std::string path;  // empty: as typed
        std::optional<SavedFormat> format;
    };
    using enum SavedFormat;
    // clang-format off
    const Case cases[] = {
        {"/home/u/list.csv",      Tsv, kListFormats,  "", Csv},
        {"/home/u/list.CSV",      Tsv, kListFormats,  "", Csv},
        {"/home/u/list.tsv",      Csv, kListFormats,  "", Tsv},
        {"/home/u/list.txt",      Csv, kListFormats,  "", Tsv},
        {"/home/u/list.Txt",      Csv, kListFormats,  "", Tsv},
        {"/home/u/list",          Csv, kListFormats,  "/home/u/list.csv", Csv},
        {"/home/u/list",          Tsv, kListFormats,  "/home/u/list.tsv", Tsv},
        {"/home/u/list.",         Csv, kListFormats,  "/home/u/list.csv", Csv},
        {"/home/u/list.2026",     Csv, kListFormats,  "", Csv},   // another extension: the type chosen
        {"/home/u/week.12.dat",   Tsv, kListFormats,  "", Tsv},
        {"/home/u/list.png",      Tsv, kListFormats,  "", std::nullopt},  // a list is no picture
        {"/home/u/reports.csv/x", Tsv, kListFormats,  "/home/u/reports.csv/x.tsv", Tsv},  // the folder's dot
        {"/home/u/.hidden",       Csv, kListFormats,  "/home/u/.hidden.csv", Csv},
        {"/tmp/days.png",         Csv, kChartFormats, "", Png},
        {"/tmp/days.PNG",         Tsv, kChartFormats, "", Png},
        {"/tmp/days.csv",         Png, kChartFormats, "", Csv},
        {"/tmp/days",             Png, kChartFormats, "/tmp/days.png", Png},
        {"/tmp/days.txt",         Png, kChartFormats, "", Tsv},
    };
    // clang-format on
    for (const Case& c : cases) {
        const SavedFile file = DecideSavedFile(c.typed, c.chosen, c.writable);
        EXPECT_EQ(file.path, c.path.empty() ? c.typed : c.path) << c.typed;
        EXPECT_EQ(file.format, c.format) << c.typed;
    }
}

TEST(SavedFileFormat, EveryExtensionNamesItsFormatAndTheFirstIsGivenToABareName) {
    for (const SavedFormatInfo& info : kSavedFormats) {
        EXPECT_EQ(SavedFormatNamed(info.name), info.format);
        EXPECT_EQ(&SavedFormatOf(info.format), &info);
        for (const std::string_view extension : info.extensions)
            if (!extension.empty()) {
                EXPECT_EQ(FormatOfExtension("x." + std::string(extension)), info.format);
            }
        const SavedFormat only[] = {info.format};
        EXPECT_EQ(DecideSavedFile("x", info.format, only).path, "x." + std::string(info.extensions[0]));
    }
    EXPECT_EQ(SavedFormatNamed("CSV"), SavedFormat::Csv);
    EXPECT_EQ(SavedFormatNamed("xls"), std::nullopt);
    EXPECT_EQ(SavedFormatNamed(""), std::nullopt);
}

}  // namespace
}  // namespace mibrox
