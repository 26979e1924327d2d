// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/row_list_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace mibrox {
namespace {

// Keeps focus and highlight together by changing what QTableView does at three points: which
// selection a key or click makes, where Home and End lead, and what a press on empty space does.
// The base class asks selectionCommand for both keys and clicks, and the modifiers are read from
// the event, or taken as none when it is null or of another type. Copying gathers the row numbers
// and leaves their text to the subclass.
Qt::KeyboardModifiers ModifiersOf(const QEvent* event) {
    if (!event) return {};
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: return static_cast<const QInputEvent*>(event)->modifiers();
        default: return {};
    }
}

}  // namespace

RowListView::RowListView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    // Tab then leaves the list for the next widget instead of walking through the cells.
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

QString RowListView::selectedRowsText() const {
    // There is no selection model until a model is set.
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    if (selected.isEmpty()) return {};
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(selected.size()));
    for (const QModelIndex& index : selected) rows.push_back(index.row());
    // The selection may list rows in another order, while rowsText expects list order: 7, 5, 6
    // becomes 5, 6, 7.
    std::sort(rows.begin(), rows.end());
    return rowsText(rows);
}

QItemSelectionModel::SelectionFlags RowListView::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    const Qt::KeyboardModifiers modifiers = ModifiersOf(event);
    // Ctrl alone would move the focus without the highlight, or take the highlight off it.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::ShiftModifier))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    // Shift, with or without Ctrl, comes here and extends the block in Qt's usual way.
    return QTableView::selectionCommand(index, event);
}

QModelIndex RowListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    if (cursorAction != MoveHome && cursorAction != MoveEnd) return QTableView::moveCursor(cursorAction, modifiers);
    // The first or the last row, in the column the focus is in: the list does not scroll sideways.
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    // Without rows there is no last row: rows - 1 would be -1.
    if (rows == 0) return {};
    // With no current index column() is -1, which becomes column 0.
    const int column = std::max(currentIndex().column(), 0);
    return model()->index(cursorAction == MoveHome ? 0 : rows - 1, column, rootIndex());
}

void RowListView::keepRowsOfOneHeight() {
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The height is taken from the font at the time of the call, so a later font change needs
    // another call.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void RowListView::copySelectedRows() const {
    const QString text = selectedRowsText();
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void RowListView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        // Handled before the base class, whose own copy takes just the current cell.
        copySelectedRows();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void RowListView::mousePressEvent(QMouseEvent* event) {
    // A click below the last row would take the highlight off the row with the focus.
    if (!indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

}  // namespace mibrox
