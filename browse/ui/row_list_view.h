// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list of whole rows that behaves as a list box: the row with the focus is always the
// highlighted row. Every key and click that moves the focus selects that row alone (Ctrl as
// well); Shift extends a block from the row where it began, and the row with the focus is in it.
// Home and End go to the first and the last row, as Ctrl+Home and Ctrl+End do. Ctrl+C puts the
// selected rows on the clipboard as the subclass writes them; with nothing selected the
// clipboard keeps what it had.

#include <QTableView>
#include <vector>

namespace mibrox {

class RowListView : public QTableView {
public:
    explicit RowListView(QWidget* parent = nullptr);

    // The selected rows as the text Ctrl+C copies; empty when nothing is selected.
    QString selectedRowsText() const;
    // Ctrl+C: the selected rows onto the clipboard.
    void copySelectedRows() const;

protected:
    // The text of `rows` (0-based, in list order, at least one).
    virtual QString rowsText(const std::vector<int>& rows) const = 0;
    // Hides the row numbers and gives every row the font's height and a little room, so that a
    // list of any length scrolls without measuring rows.
    void keepRowsOfOneHeight();

    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace mibrox
