// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/session_table_model.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "browse/session_row_text.h"
#include "common/ui/ansi_text.h"

namespace mibrox {
namespace {

// Serves session records to Qt views, computing each cell when a view asks for it. order_ turns a
// shown row into a 1-based list entry, and the row lookups, cell texts and find callbacks depend
// on that translation. setColumnFormat() fills looks_, which data() and headerData() then read for
// alignment, header text and colours. When the list is refilled, reload() resets the views; when
// just the order changes, setOrder() moves their held indexes to the new rows.
Qt::Alignment QtAlignment(ColumnAlignment alignment) {
    switch (alignment) {
        case ColumnAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
        case ColumnAlignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
        case ColumnAlignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Text that gives no colour value yields an invalid QColor, which data() later passes on as an
// empty QVariant.
QColor ColourOf(const std::string& text) {
    const std::optional<std::uint32_t> value = ReadColourValue(text);
    if (!value) return {};
    const RgbColour rgb = RgbFromColourValue(*value);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

}  // namespace

// looks_ gets its full size here, so data() and headerData() can index it before a format is set.
// The list is held by reference and has to outlive the model.
SessionTableModel::SessionTableModel(const SessionList& sessions, QObject* parent)
    : QAbstractTableModel(parent), sessions_(sessions), looks_(ColumnCount) {}

void SessionTableModel::setColumnFormat(const ColumnFormat& format) {
    // Format columns beyond ColumnCount are ignored.
    const int given = std::min(ColumnCount, static_cast<int>(format.columns.size()));
    for (int i = 0; i < given; ++i) {
        const ColumnLayout& column = format.columns[static_cast<std::size_t>(i)];
        ColumnLook& look = looks_[static_cast<std::size_t>(i)];
        look.alignment = QtAlignment(column.alignment);
        look.header = FromAnsi(column.header);
        // A header without an alignment of its own follows its column.
        look.headerAlignment = QtAlignment(column.headerAlignment.value_or(column.alignment));
        const ColumnColours colours = column.colours.value_or(ColumnColours{});
        look.foreground = ColourOf(colours.foreground);
        look.background = ColourOf(colours.background);
        look.selectedForeground = ColourOf(colours.selectedForeground);
        look.selectedBackground = ColourOf(colours.selectedBackground);
    }
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    // With no rows, index(-1, ...) would be invalid, so nothing is announced.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

// A reset makes the views drop their current row and selection, since old indexes may no longer
// mean the same sessions.
void SessionTableModel::reload(RowOrder order) {
    beginResetModel();
    order_ = std::move(order);
    endResetModel();
}

void SessionTableModel::setOrder(RowOrder order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> entries;
    entries.reserve(static_cast<std::size_t>(before.size()));
    // Must run before order_ is replaced: entryOfRow() still has to answer for the old rows.
    for (const QModelIndex& index : before) entries.push_back(entryOfRow(index.row()));
    order_ = std::move(order);
    // Indexes held by the views (the current row) stay on their sessions.
    if (!before.isEmpty()) {
        // Inverts the order in one pass instead of searching for each index. With order_ {2, 0,
        // 1}, rows 0 to 2 show entries 3, 1, 2, so rowOf becomes {1, 2, 0} and an index on entry 3
        // moves to row 0. The order must hold positions below count().
        std::vector<int> rowOf(sessions_.count());
        for (int row = 0; row < rowCount(); ++row) rowOf[entryOfRow(row) - 1] = row;
        QModelIndexList after;
        for (qsizetype i = 0; i < before.size(); ++i)
            after.push_back(index(rowOf[entries[static_cast<std::size_t>(i)] - 1], before[i].column()));
        // Old and new indexes are paired by position, so `after` must keep the sequence of
        // `before`.
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::size_t SessionTableModel::entryOfRow(int row) const {
    const auto i = static_cast<std::size_t>(row);
    // order_ holds 0-based positions, hence the + 1. A row past its end falls back to the list's
    // own order.
    return order_.empty() || i >= order_.size() ? i + 1 : std::size_t{order_[i]} + 1;
}

// Undoes entryOfRow() by a linear search through order_; entry 0 also gives -1.
int SessionTableModel::rowOfEntry(std::size_t entry) const {
    if (entry < 1 || entry > sessions_.count()) return -1;
    if (order_.empty()) return static_cast<int>(entry - 1);
    const auto place = std::find(order_.begin(), order_.end(), static_cast<std::uint32_t>(entry - 1));
    return place == order_.end() ? -1 : static_cast<int>(place - order_.begin());
}

// A table's cells have no children, so a valid parent has no rows.
int SessionTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(sessions_.count());
}

int SessionTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString SessionTableModel::cellText(const SessionRecord& s, int column) {
    if (column < 0 || column >= ColumnCount) return {};
    std::string text;
    AppendShownFieldText(text, s, ColumnOf(column));
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::size_t SessionTableModel::sessionOfRow(int row) const { return entryOfRow(row) - 1; }

// Items are numbered in list order and only the third function looks at order_, so an item keeps
// its number when the rows are sorted. The functions capture `this` and must not be used after the
// model is gone.
ListTexts SessionTableModel::findTexts() const {
    return {
        [this] { return sessions_.count(); },
        [this](std::size_t item, std::string& out) { AppendShownRowText(out, sessions_.entry(item + 1)); },
        [this](std::size_t row) { return sessionOfRow(static_cast<int>(row)); },
    };
}

QVariant SessionTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount) return {};
    const ColumnLook& look = looks_[static_cast<std::size_t>(index.column())];
    switch (role) {
        case Qt::DisplayRole: return cellText(sessionAt(index.row()), index.column());
        case Qt::TextAlignmentRole: return static_cast<int>(look.alignment.toInt());
        // An empty QVariant, unlike an invalid colour, leaves the choice to the view's palette.
        case Qt::ForegroundRole: return look.foreground.isValid() ? QVariant(look.foreground) : QVariant();
        case Qt::BackgroundRole: return look.background.isValid() ? QVariant(look.background) : QVariant();
        case SelectedForegroundRole:
            return look.selectedForeground.isValid() ? QVariant(look.selectedForeground) : QVariant();
        case SelectedBackgroundRole:
            return look.selectedBackground.isValid() ? QVariant(look.selectedBackground) : QVariant();
        default: return {};
    }
}

QVariant SessionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers go to the base class, which numbers the rows from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    const ColumnLook& look = looks_[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return look.header;
    if (role == Qt::TextAlignmentRole) return static_cast<int>(look.headerAlignment.toInt());
    return {};
}

}  // namespace mibrox
