// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/file_table.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "browse/text_find.h"
#include "browse/ui/statistics_text.h"
#include "common/ascii_text.h"
#include "common/log_code_page.h"
#include "common/ui/ansi_text.h"
#include "common/ui/log_text.h"
#include "core/pictures.h"

namespace mibrox {
namespace {

// Whether `a` comes before `b` by `column`, ascending.
bool Earlier(const FileRow& a, const FileRow& b, int column) {
    const SessionRecord& s = *a.session;
    const SessionRecord& t = *b.session;
    // Each case is a strict "less than" that is false for equal values, as std::stable_sort
    // requires. The session and file of both rows are read without a null test, so every row must
    // have them.
    switch (column) {
        // The only column with a second key: files of one date are ordered by time.
        case FileDateColumn: return s.date != t.date ? s.date < t.date : s.time < t.time;
        case FileTimeColumn: return s.time < t.time;
        case FileLineColumn: return s.line < t.line;
        case FileAddressColumn: return s.address < t.address;
        case FileSysopColumn: return s.sysop < t.sysop;
        case FileDirectionColumn: return a.file->direction < b.file->direction;
        case FileSizeColumn: return a.file->size < b.file->size;
        case FilePartColumn: return a.file->part < b.file->part;
        // The name column would count as equal here, but order() hands it to sortByName() and
        // never asks this function about it.
        default: return false;
    }
}

}  // namespace

FileTableModel::FileTableModel(std::vector<FileRow> rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rows)) {
    // order() has to run before filter(), which walks sorted_. With passes_ still empty, the new
    // model shows all rows in session order.
    order(-1, Qt::AscendingOrder);
    filter();
}

int FileTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int FileTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kFileWindowColumnCount;
}

QVariant FileTableModel::data(const QModelIndex& index, int role) const {
    // The row test guards shownRow(), which indexes shown_ unchecked. An unexpected column needs
    // no test: it ends in the default case with an empty value.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        const bool right = column == FileSizeColumn || column == FileDateColumn || column == FileTimeColumn;
        return static_cast<int>((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) return {};
    const FileRow& row = shownRow(index.row());
    const SessionRecord& session = *row.session;
    switch (column) {
        case FileDateColumn: return ShortDateText(session.date);
        case FileTimeColumn: return QString::fromLatin1(FormatTimeT4(session.time));
        case FileLineColumn: return FromAnsi(session.line.clipped());
        case FileAddressColumn: return DecodeLogText(session.address.clipped());
        case FileSysopColumn: return DecodeLogText(session.sysop.clipped());
        case FileDirectionColumn:
            return row.file->direction == FileDirection::Sent ? QStringLiteral("Отправлен") : QStringLiteral("Принят");
        case FileNameColumn: return DecodeLogText(row.name());
        case FileSizeColumn: return QString::number(row.file->size);
        case FilePartColumn: return row.file->part ? QStringLiteral("да") : QString();
        default: return {};
    }
}

QVariant FileTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The section is range-tested before FileColumns() is indexed; whatever fails a test, row
    // headers included, gets the base class's answer.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(FileColumns()[static_cast<std::size_t>(section)].header);
}

// Views keep the selection and the current cell as persistent indexes, which a sort must carry to
// the rows' new positions. Each is turned into its file's place in rows_, which no sort changes,
// and after the reordering back into a shown row: place 7, shown in row 0 before, may come back as
// row 4.
void FileTableModel::sort(int column, Qt::SortOrder order) {
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<std::uint32_t> places;
    // placeOf() reads shown_, so the places must be collected before order() and filter() rewrite
    // it.
    for (const QModelIndex& index : before) places.push_back(placeOf(index.row()));
    this->order(column, order);
    filter();
    QModelIndexList after;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const int row = shownPlace(places[i]);
        after.push_back(row < 0 ? QModelIndex() : this->index(row, before[static_cast<int>(i)].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

// Every sort starts again from the session order, so ties fall back to that order and not to the
// one of the column clicked before.
void FileTableModel::order(int column, Qt::SortOrder direction) {
    sorted_.resize(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) sorted_[i] = static_cast<std::uint32_t>(i);
    if (column < 0 || column >= kFileWindowColumnCount) return;
    const bool descending = direction == Qt::DescendingOrder;
    if (column == FileNameColumn) {
        sortByName(descending);
        return;
    }
    // Descending swaps the operands instead of negating the result, because a negated "less" would
    // be true for equal rows, which the sort does not allow. Sizes 5, 9, 5 at places 0, 1, 2 give
    // 0, 2, 1 ascending and 1, 0, 2 descending.
    std::stable_sort(sorted_.begin(), sorted_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return descending ? Earlier(rows_[b], rows_[a], column) : Earlier(rows_[a], rows_[b], column);
    });
}

void FileTableModel::sortByName(bool descending) {
    // Names compare in their shown text with letter case ignored: each key is made once into one
    // buffer, and its first eight bytes as a number decide most comparisons.
    struct Key {
        std::uint64_t prefix;
        // An offset and not a view, because the buffer may move in memory while names are still
        // being added.
        std::uint32_t at;
        std::uint32_t row;
    };
    std::string buffer;
    std::vector<Key> keys(rows_.size());
    std::vector<std::uint32_t> ends(rows_.size());
    std::string text;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const std::string_view name = rows_[i].name();
        const auto at = static_cast<std::uint32_t>(buffer.size());
        // Only names with bytes outside ASCII pay for the decoding to UTF-8. An empty name passes
        // this test too and gets an empty key, the first in ascending order.
        if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            for (const char c : name) buffer += AsciiLower(c);
        } else {
            text.clear();
            AppendLogTextUtf8(text, name);
            AppendFoldedUtf8(buffer, text);
        }
        // The first byte goes to the top of the number, so that numbers compare as the texts do,
        // and a short name is filled up with zeros: "ab" gives 0x6162000000000000, below "abc"
        // with 0x6162630000000000. The buffer still ends with this name here, so the size test
        // stops at the name's own end.
        std::uint64_t prefix = 0;
        for (std::size_t b = 0; b < 8; ++b)
            prefix = prefix << 8 | (at + b < buffer.size() ? static_cast<unsigned char>(buffer[at + b]) : 0);
        keys[i] = {prefix, at, static_cast<std::uint32_t>(i)};
        ends[i] = static_cast<std::uint32_t>(buffer.size());
    }
    const auto textOf = [&](const Key& k) { return std::string_view(buffer).substr(k.at, ends[k.row] - k.at); };
    // Equal names keep the session order in both directions.
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.prefix != b.prefix) return descending ? a.prefix > b.prefix : a.prefix < b.prefix;
        const int order = textOf(a).compare(textOf(b));
        if (order != 0) return descending ? order > 0 : order < 0;
        // std::sort is not stable, so the row number has to decide last.
        return a.row < b.row;
    });
    for (std::size_t i = 0; i < keys.size(); ++i) sorted_[i] = keys[i].row;
}

// Must follow every change of sorted_ or passes_, since both results derive from them. With
// sorted_ {2, 0, 1} and passes_ {true, false, true}, shown_ becomes {2, 0} and shownAt_ {1, -1,
// 0}.
void FileTableModel::filter() {
    shown_.clear();
    if (passes_.empty()) {
        shown_ = sorted_;
    } else {
        for (const std::uint32_t place : sorted_)
            if (passes_[place]) shown_.push_back(place);
    }
    shownAt_.assign(rows_.size(), -1);
    for (std::size_t i = 0; i < shown_.size(); ++i) shownAt_[shown_[i]] = static_cast<int>(i);
}

void FileTableModel::setMask(const NameMask& mask) {
    // A reset makes the view drop its selection and current row; the caller has to restore them.
    beginResetModel();
    // Each name is matched once, in the order of all rows; a sort then keeps the same rows.
    passes_.clear();
    // An empty mask leaves passes_ empty, which filter() takes as "show all".
    if (!mask.empty()) {
        passes_.resize(rows_.size());
        std::string text;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            text.clear();
            AppendLogTextUtf8(text, rows_[i].name());
            passes_[i] = mask.matches(text);
        }
    }
    filter();
    endResetModel();
}

// A place beyond the last row gives -1 as well, the same answer as for a hidden file.
int FileTableModel::shownPlace(std::uint32_t all) const { return all < shownAt_.size() ? shownAt_[all] : -1; }

FileTotals FileTableModel::totals() const {
    FileTotals totals;
    for (const std::uint32_t place : shown_) {
        const SessionFile& file = *rows_[place].file;
        const auto size = static_cast<std::uint64_t>(file.size);
        // Any direction other than Sent counts as received.
        if (file.direction == FileDirection::Sent) {
            ++totals.sent;
            totals.sentBytes += size;
        } else {
            ++totals.received;
            totals.receivedBytes += size;
        }
    }
    return totals;
}

// The numbers in `rows` are shown rows and must be below rowCount(), as shownRow() does not check
// them.
std::string FileTableModel::rowsText(const std::vector<int>& rows, TextFormat format) const {
    std::string text(TextStart(format));
    FileRowWriter writer(text, format);
    writer.header();
    for (const int row : rows) writer.row(shownRow(row));
    return text;
}

FileListView::FileListView(FileTableModel* model, QWidget* parent) : RowListView(parent), model_(model) {
    setModel(model);
    keepRowsOfOneHeight();
    // Switching sorting on sorts at once by the header's indicator. It is therefore set to no
    // column first, which keeps the session order on opening.
    setSortingEnabled(false);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSectionsClickable(true);
    setSortingEnabled(true);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit rowChosen();
    });
}

QString FileListView::rowsText(const std::vector<int>& rows) const {
    return QString::fromStdString(model_->rowsText(rows, TextFormat::Tsv));
}

void FileListView::keyPressEvent(QKeyEvent* event) {
    // Enter is used up here when a row is current; otherwise the base class gets it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit rowChosen();
        return;
    }
    RowListView::keyPressEvent(event);
}

}  // namespace mibrox
