// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/session_list_view.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>

#include "browse/session_row_text.h"
#include "browse/ui/indent_delegate.h"
#include "browse/ui/session_table_model.h"
#include "browse/ui/widest_cell_text.h"
#include "common/ui/dialog_units.h"

namespace mibrox {
namespace {

// Room between a text and the line at the column's right edge.
constexpr int kTextMargin = 2;

// Sets `flag` for the lifetime of the object.
class ScopedFlag {
public:
    // The earlier value is kept because scopes nest: applyParsedFormat() holds layingOut_ while
    // the layOut() it calls sets it again. The inner object puts back true, so the flag drops only
    // when the outer one goes.
    explicit ScopedFlag(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = before_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool before_;
};

// Room a window manager's frame takes beside a window, in dialog units on each side.
constexpr int kFrameUnits = 4;

// Widens `widths` into the room beyond their sum, each towards its `wanted` width (never
// beyond it): all of them in full when the room allows, else each in proportion to what it
// lacks.
void ShareSpareWidth(std::vector<int>& widths, const std::vector<int>& wanted, int room) {
    // With widths 50 and 100, wanted 60 and 120 and a room of 160, the columns lack 10 and 20 and
    // the spare is 10. Rounding down gives 10*10/30 = 3 and 20*10/30 = 6; the last pixel goes to
    // the first column, so the result is 54 and 106.
    std::int64_t lacking = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) lacking += std::max(0, wanted[i] - widths[i]);
    const std::int64_t spare = room - std::accumulate(widths.begin(), widths.end(), std::int64_t{0});
    if (spare <= 0 || lacking == 0) return;
    std::int64_t given = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const std::int64_t lack = std::max(0, wanted[i] - widths[i]);
        const std::int64_t share = spare >= lacking ? lack : lack * spare / lacking;
        widths[i] += static_cast<int>(share);
        given += share;
    }
    // The pixels the rounding down left go one each to the columns still short.
    for (std::size_t i = 0; i < widths.size() && given < std::min(spare, lacking); ++i) {
        // One pass is enough. A share rounded down loses less than a pixel and stays below what
        // its column lacks, so the pixels left are fewer than the columns still short.
        if (widths[i] >= wanted[i]) continue;
        ++widths[i];
        ++given;
    }
}

}  // namespace

SessionListView::SessionListView(const SessionList& sessions, SessionListKind list, QWidget* parent)
    : RowListView(parent),
      sessions_(sessions),
      list_(list),
      model_(new SessionTableModel(sessions, this)),
      builtInFormat_(BuiltInListFormat(list)) {
    setModel(model_);
    delegate_ = new IndentDelegate(this);
    setItemDelegate(delegate_);
    setSortingEnabled(false);

    // Every row has the same height, so a list of any length scrolls without measuring rows.
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    const int rowHeight = fontMetrics().height() + 2;
    rows->setMinimumSectionSize(rowHeight);
    rows->setDefaultSectionSize(rowHeight);

    QHeaderView* columns = horizontalHeader();
    columns->setStretchLastSection(false);
    columns->setSectionsMovable(false);
    columns->setHighlightSections(false);
    columns->setMinimumSectionSize(1);  // each column's own minimum is kept below
    // This signal comes for widths the code sets as well as for the operator's drags;
    // columnResized() tells them apart by layingOut_.
    connect(columns, &QHeaderView::sectionResized, this,
            [this](int column, int, int newWidth) { columnResized(column, newWidth); });
    columns->setSectionsClickable(true);
    columns->setSortIndicatorShown(false);
    connect(columns, &QHeaderView::sectionClicked, this, [this](int column) {
        if (column < kListColumnCount) setColumnSort(NextSortOnClick(sort_, column));
    });

    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit rowChosen();
    });

    applyFormat(builtInFormat_);
}

void SessionListView::applyFormat(const std::string& ansiFormat) {
    applyParsedFormat(ListLayoutFromStored(ansiFormat, list_));
}

int SessionListView::minimumColumnWidth(int column) const {
    const std::size_t i = static_cast<std::size_t>(column);
    return column >= 0 && i < rooms_.size() ? rooms_[i].minimum : 0;
}

int SessionListView::wholeWidth() const {
    int columns = 0;
    for (const ColumnRoom& room : rooms_) columns += room.widest();
    return columns + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

// No text, or only empty ones, gives 0 without indent and margin, so that the header or the
// minimum decides in the callers. A widest text of 60 pixels with an indent of 4 needs 60 + 4 + 2
// = 66.
int SessionListView::cellsWidth(int column, const QStringList& texts) const {
    int widest = 0;
    for (const QString& text : texts) widest = std::max(widest, fontMetrics().horizontalAdvance(text));
    return widest > 0 ? widest + delegate_->indentPixels(column) + kTextMargin : 0;
}

int SessionListView::measureMinimumWidth(int column) const {
    return std::max(cellsWidth(column, WidestCellCandidates(column)), horizontalHeader()->sectionSizeHint(column));
}

// Reads the column's minimum from rooms_, so that must be measured first; applyParsedFormat()
// calls measureFreeTexts() only after its loop has filled the minimums.
int SessionListView::measureWantedWidth(int column) const {
    return std::max(cellsWidth(column, DistinctCellTexts(sessions_, column)), minimumColumnWidth(column));
}

void SessionListView::measureFreeTexts() {
    for (std::size_t i = 0; i < rooms_.size(); ++i) {
        ColumnRoom& room = rooms_[i];
        room.wanted = room.shares ? measureWantedWidth(static_cast<int>(i)) : room.laidOut;
    }
}

void SessionListView::applyParsedFormat(const ColumnFormat& format) {
    // Held to the end: changing the model's columns and the resize modes can make the header
    // report sizes, and columnResized() would record them as widths the operator dragged.
    const ScopedFlag layingOut(layingOut_);
    format_ = format;
    model_->setColumnFormat(format_);
    const DialogUnits units(*this);
    QHeaderView* columns = horizontalHeader();
    std::vector<int> indentPixels;
    std::vector<bool> rightBorders;
    for (const ColumnLayout& column : format_.columns) {
        indentPixels.push_back(units.toPixelsX(column.indent.value_or(0)));
        rightBorders.push_back(column.rightBorder);
    }
    delegate_->setLayout(std::move(indentPixels), std::move(rightBorders));

    const ColumnFormat builtIn = BuiltInListLayout(list_);
    // Fresh rooms drop the dragged widths. They live on only if currentFormat() was read before
    // and its result is what is applied now.
    rooms_.assign(format_.columns.size(), ColumnRoom{});
    for (std::size_t i = 0; i < format_.columns.size(); ++i) {
        const ColumnLayout& column = format_.columns[i];
        const int section = static_cast<int>(i);
        ColumnRoom& room = rooms_[i];
        room.minimum = measureMinimumWidth(section);
        room.laidOut = std::max(units.toPixelsX(column.width), room.minimum);
        // A stored width equal to the built-in one counts as not chosen by the operator, so the
        // column may grow. The comparison is in dialog units, before the minimum is applied, so a
        // column widened to its minimum still shares.
        room.shares = section < kListColumnCount && ColumnOf(section).freeText && i < builtIn.columns.size() &&
                      column.width == builtIn.columns[i].width;
        columns->setSectionResizeMode(section, column.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
    }
    measureFreeTexts();
    layOut();
    viewport()->update();
}

void SessionListView::columnResized(int column, int newWidth) {
    if (layingOut_ || column < 0 || static_cast<std::size_t>(column) >= rooms_.size()) return;
    ColumnRoom& room = rooms_[static_cast<std::size_t>(column)];
    // A drag below the minimum is kept as the minimum, and layOut() then puts the section back:
    // with a minimum of 40, a drag to 25 ends at 40. Having `dragged` set also takes the column
    // out of the sharing, which leaves its part of the spare width to the others.
    room.dragged = std::max(newWidth, room.minimum);
    layOut();
}

void SessionListView::layOut() {
    std::vector<int> widths;
    std::vector<int> wanted;
    // Starts from each column's own width, not the one on screen, so repeated layouts do not add
    // up and a narrower view takes the shared pixels back.
    for (const ColumnRoom& room : rooms_) {
        widths.push_back(room.width());
        wanted.push_back(room.widest());
    }
    ShareSpareWidth(widths, wanted, viewport()->width());
    const ScopedFlag layingOut(layingOut_);
    for (std::size_t i = 0; i < widths.size(); ++i)
        if (columnWidth(static_cast<int>(i)) != widths[i]) setColumnWidth(static_cast<int>(i), widths[i]);
}

bool SessionListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize) layOut();
    return RowListView::viewportEvent(event);
}

std::string SessionListView::currentFormat() const {
    ColumnFormat format = format_;
    const DialogUnits units(*this);
    // Only dragged widths are converted back. Pixels a column got from its minimum or from the
    // spare width stay out of the format, which would otherwise change with the font and the
    // window.
    for (std::size_t i = 0; i < format.columns.size() && i < rooms_.size(); ++i)
        if (rooms_[i].dragged)
            format.columns[i].width = std::clamp(units.fromPixelsX(*rooms_[i].dragged), 0, kMaxColumnWidth);
    return WriteColumnFormat(format);
}

int SessionListView::currentRowNumber() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? static_cast<int>(model_->entryOfRow(current.row())) : 0;
}

int SessionListView::shownPlaceOf(int row) const { return model_->rowOfEntry(static_cast<std::size_t>(row)); }

void SessionListView::setCurrentRowNumber(int row) {
    // Rows below 1 are caught before shownPlaceOf() casts to an unsigned type, where a negative
    // row would become a huge one.
    const int place = row < 1 ? -1 : shownPlaceOf(row);
    if (place < 0) {
        clearSelection();
        setCurrentIndex({});
        return;
    }
    const QModelIndex index = model_->index(place, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index, QAbstractItemView::PositionAtCenter);
}

QString SessionListView::rowsText(const std::vector<int>& rows) const {
    std::string text;
    SessionRowWriter writer(text, TextFormat::Tsv);
    writer.header();
    // `rows` are places in the order shown, which sessionAt() takes, not the 1-based row numbers
    // used elsewhere in this class.
    for (const int row : rows) writer.row(model_->sessionAt(row));
    return QString::fromStdString(text);
}

void SessionListView::reload() {
    // The order is worked out anew because a sorted order made for the old contents does not fit
    // the refilled list. Longer texts may have come, so the free-text columns are measured again;
    // the minimums and dragged widths stand.
    model_->reload(orderOf(sort_));
    measureFreeTexts();
    layOut();
}

ListTexts SessionListView::findTexts() const { return model_->findTexts(); }

RowOrder SessionListView::orderOf(const std::optional<ColumnSort>& sort) const {
    return sort ? SortedRows(sessions_, *sort) : RowOrder{};
}

void SessionListView::setColumnSort(const std::optional<ColumnSort>& sort) {
    if (sort == sort_) return;
    // Read before the order changes: afterwards the same place in the view may hold another
    // session. If session 5 stood first, this gives 5, and setCurrentRowNumber(5) finds its new
    // place.
    const int current = currentRowNumber();
    sort_ = sort;
    model_->setOrder(orderOf(sort_));
    QHeaderView* columns = horizontalHeader();
    columns->setSortIndicatorShown(sort_.has_value());
    if (sort_)
        columns->setSortIndicator(
            sort_->column, sort_->direction == SortDirection::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // The rows of a selection are scattered by the new order: the current row alone stays
    // highlighted, in the middle of the view.
    setCurrentRowNumber(current);
    emit columnSortChanged();
}

void SessionListView::contextMenuEvent(QContextMenuEvent* event) {
    if (!rowMenu_) return;
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex index = indexAt(event->pos());
        if (!index.isValid()) return;
        // A click on one of the selected rows keeps them (for "Копировать"); another row is
        // highlighted alone.
        const auto keep = selectionModel()->isRowSelected(index.row(), {}) ? QItemSelectionModel::NoUpdate
                                                                           : QItemSelectionModel::ClearAndSelect;
        selectionModel()->setCurrentIndex(index, keep | QItemSelectionModel::Rows);
        showRowMenu(viewport()->mapToGlobal(event->pos()));
        return;
    }
    showRowMenu({});
}

void SessionListView::showRowMenu(const QPoint& where) {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    QPoint at = where;
    // From the keyboard, the menu opens under the current row.
    if (at.isNull()) {
        // visualRect() is relative to the viewport, so the row is scrolled into view first;
        // otherwise the menu could open away from the list.
        scrollTo(current);
        const QRect row = visualRect(model_->index(current.row(), 0));
        at = viewport()->mapToGlobal(row.bottomLeft() + QPoint(fontMetrics().averageCharWidth(), 0));
    }
    rowMenu_->exec(at);
}

void SessionListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        showRowMenu({});
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit rowChosen();
        event->accept();
        return;
    }
    RowListView::keyPressEvent(event);
}

QSize FirstListWindowSize(const QWidget& window, QSize units, const SessionListView& list) {
    const DialogUnits du(window);
    QSize size = du.toPixels(units);
    int whole = list.wholeWidth();
    // The cap leaves room for the frame on both sides, and the max below keeps the window at least
    // as wide as `units` asks. With 870 pixels from `units`, 1100 for the whole list and 1010
    // allowed by the screen, the window starts 1010 wide.
    if (const QScreen* screen = window.screen())
        whole = std::min(whole, screen->availableGeometry().width() - 2 * du.toPixelsX(kFrameUnits));
    size.setWidth(std::max(size.width(), whole));
    return size;
}

}  // namespace mibrox
