// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics tables, one row each in kStatisticsTables: the headless export's --table
// name, the statistics window's tab and the name it offers for saving, the columns that name a
// row, the figures after them and where the rows come from. The export, the window's tabs,
// its saving and its tables all read this one table; texts shown are UTF-8.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace mibrox {

// A table's id: its place in kStatisticsTables.
enum class StatisticsTable { Daily, Hourly, Nodes, Lines };

// Where a table's rows come from: every calendar day, the hours of the day, the remote
// addresses, the lines.
enum class StatisticsRows { Days, Hours, Nodes, Lines };

// What a column that names a row shows.
enum class NameField { Date, Hour, Address, Sysop, LineName };

struct NameColumn {
    std::string_view field;   // the field name in a saved or exported header
    std::string_view header;  // the window's column header
    NameField shows;
};

// The figures a row may have after its name columns, in this order; a table has the first
// `figures` of them.
enum class Figure { Sessions, Completed, Aborted, Sent, Received, Cps, First, Last, FilesReceived, FilesSent };

enum class FigureKind { Count, Bytes, Date };

struct FigureColumn {
    Figure figure;
    std::string_view field;   // the field name in a saved or exported header
    std::string_view header;  // the window's column header
    FigureKind kind;
};

inline constexpr FigureColumn kFigureColumns[] = {
    {Figure::Sessions, "sessions", "Сеансов", FigureKind::Count},
    {Figure::Completed, "completed", "Завершено", FigureKind::Count},
    {Figure::Aborted, "aborted", "Прервано", FigureKind::Count},
    {Figure::Sent, "sent", "Отправлено", FigureKind::Bytes},
    {Figure::Received, "received", "Принято", FigureKind::Bytes},
    {Figure::Cps, "cps", "CPS", FigureKind::Count},
    {Figure::First, "first", "Первый", FigureKind::Date},
    {Figure::Last, "last", "Последний", FigureKind::Date},
    {Figure::FilesReceived, "filesreceived", "Файлов принято", FigureKind::Count},
    {Figure::FilesSent, "filessent", "Файлов отправлено", FigureKind::Count},
};

struct StatisticsTableKind {
    StatisticsTable id;
    std::string_view exportName;  // --table=NAME
    std::string_view savedName;   // the file name the window's "Сохранить…" offers
    std::string_view tab;         // the window's tab, "&" before its key letter
    std::span<const NameColumn> names;
    std::size_t figures;  // how many of kFigureColumns follow the names
    StatisticsRows rows;
};

inline constexpr NameColumn kDayName[] = {{"date", "Дата", NameField::Date}};
inline constexpr NameColumn kHourName[] = {{"hour", "Час", NameField::Hour}};
inline constexpr NameColumn kNodeNames[] = {{"address", "Адрес", NameField::Address},
                                            {"sysop", "Сисоп", NameField::Sysop}};
inline constexpr NameColumn kLineName[] = {{"line", "Линия", NameField::LineName}};

inline constexpr StatisticsTableKind kStatisticsTables[] = {
    {StatisticsTable::Daily, "daily", "statistics-days", "По &дням", kDayName, 5, StatisticsRows::Days},
    {StatisticsTable::Hourly, "hourly", "statistics-hours", "По &часам", kHourName, 3, StatisticsRows::Hours},
    {StatisticsTable::Nodes, "nodes", "statistics-nodes", "&Узлы", kNodeNames, 10, StatisticsRows::Nodes},
    {StatisticsTable::Lines, "lines", "statistics-lines", "&Линии", kLineName, 8, StatisticsRows::Lines},
};

constexpr bool StatisticsTablesInOrder() {
    for (std::size_t i = 0; i < std::size(kStatisticsTables); ++i)
        if (static_cast<std::size_t>(kStatisticsTables[i].id) != i ||
            kStatisticsTables[i].figures > std::size(kFigureColumns))
            return false;
    for (std::size_t i = 0; i < std::size(kFigureColumns); ++i)
        if (static_cast<std::size_t>(kFigureColumns[i].figure) != i) return false;
    return true;
}
static_assert(StatisticsTablesInOrder(), "each table and figure at the place of its id");

constexpr const StatisticsTableKind& StatisticsTableOf(StatisticsTable table) {
    return kStatisticsTables[static_cast<std::size_t>(table)];
}

// Whether the table's figures count the sessions' files.
constexpr bool CountsFiles(StatisticsTable table) {
    return StatisticsTableOf(table).figures > static_cast<std::size_t>(Figure::FilesReceived);
}

// The table that --table=`name` names; nullopt for any other name.
constexpr std::optional<StatisticsTable> StatisticsTableNamed(std::string_view name) {
    for (const StatisticsTableKind& kind : kStatisticsTables)
        if (kind.exportName == name) return kind.id;
    return std::nullopt;
}

}  // namespace mibrox
