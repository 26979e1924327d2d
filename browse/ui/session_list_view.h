// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list box of the two session lists: a row list over a SessionTableModel laid out by a
// column-format string (widths in dialog units, headers, alignment, indents, right-edge lines,
// resizable columns). Double-click and Enter raise one signal. Ctrl+C copies the selected rows
// as tab-separated text with a header line, in the order shown.
//
// A click on a column's header sorts the list by that column, a second click reverses it, a
// third gives back the date-and-time order (browse/session_order.h); the header shows the
// arrow. The current row stays current and in view. Rows are counted from 1 as the list holds
// them (date and time), whatever the order shown: "row 5" is the list's fifth session. A right
// click, the Menu key or Shift+F10 opens the row menu on the row (it becomes current first).
//
// Every column is at least as wide as its header and as the widest text it can show in the
// list's font (free texts excepted), whatever width the format gives it. The width the list has
// beyond its columns goes to the columns of free text (line, protocol, address, sysop), each up
// to its widest text in the list, in proportion to what each lacks when there is not enough;
// what is left stays empty at the right. A column of free text whose width the operator set (by
// dragging it, or a stored width other than the built-in one) keeps that width. None of this
// changes the format: only a width the operator drags is written back. A cell cut short shows
// its whole text as its tooltip.

#include <QSize>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "browse/column_format.h"
#include "browse/session_columns.h"
#include "browse/session_order.h"
#include "browse/text_index.h"
#include "browse/ui/row_list_view.h"
#include "core/records.h"

class QMenu;

namespace mibrox {

class SessionTableModel;
class IndentDelegate;

class SessionListView final : public RowListView {
    Q_OBJECT

public:
    // `list` tells the built-in layout (browse/session_columns.h).
    SessionListView(const SessionList& sessions, SessionListKind list, QWidget* parent = nullptr);

    // Applies a stored format (windows-1251 bytes) as ListLayoutFromStored reads it: an
    // unreadable one gives the built-in layout, one of another number of columns the built-in
    // layout with the stored widths of the columns it has.
    void applyFormat(const std::string& ansiFormat);
    // The built-in format as windows-1251 bytes, the default of the stored key.
    const std::string& builtInFormat() const { return builtInFormat_; }
    // The format in force with the widths the operator gave the columns (windows-1251 bytes).
    std::string currentFormat() const;

    // The highlighted row, 1-based; 0 when the list is empty or no row is highlighted.
    int currentRowNumber() const;
    // Highlights row `row` (1-based) and scrolls to it; 0 clears the selection.
    void setCurrentRowNumber(int row);
    // The place (0-based) in the order shown of row `row` (1-based); -1 when there is none.
    int shownPlaceOf(int row) const;

    // The column the list is sorted by; none: date-and-time order.
    const std::optional<ColumnSort>& columnSort() const { return sort_; }
    void setColumnSort(const std::optional<ColumnSort>& sort);
    // The rows in the order shown, as the session model gives them (SessionTableModel::sessionAt).
    const SessionTableModel& sessionModel() const { return *model_; }

    // The menu the row menu keys and the right click open.
    void setRowMenu(QMenu* menu) { rowMenu_ = menu; }

    // The narrowest a column may be, in pixels: its header and its widest text, measured when
    // the format was applied.
    int minimumColumnWidth(int column) const;
    // The width at which the list shows every column whole, its frame and vertical scroll bar
    // included: the columns of free text as wide as their widest text.
    int wholeWidth() const;

    // Tells the view that the list was refilled.
    void reload();
    // The rows' shown texts as the find bar takes them.
    ListTexts findTexts() const;

signals:
    // Double-click on a row, or Enter.
    void rowChosen();
    // The list is shown in another order.
    void columnSortChanged();

protected:
    // The rows as tab-separated text (browse/session_row_text.h) after the header line of the
    // field names.
    QString rowsText(const std::vector<int>& rows) const override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // One column's widths in pixels.
    struct ColumnRoom {
        int laidOut = 0;             // the format's width, at least the minimum
        int minimum = 0;             // its header and widest text
        int wanted = 0;              // a column of free text: its widest text in the list; else laidOut
        bool shares = false;         // takes a part of the spare width
        std::optional<int> dragged;  // the width the operator gave it in this view
        int width() const { return dragged.value_or(laidOut); }
        // The most it takes of the spare width.
        int widest() const { return shares && !dragged ? std::max(width(), wanted) : width(); }
    };

    void applyParsedFormat(const ColumnFormat& format);
    // The width the cells of `column` need to show the widest of `texts` whole; 0 for none.
    int cellsWidth(int column, const QStringList& texts) const;
    int measureMinimumWidth(int column) const;
    int measureWantedWidth(int column) const;
    void measureFreeTexts();
    void columnResized(int column, int newWidth);
    // Sets the columns' widths: each its own, the spare width of the list shared out.
    void layOut();
    RowOrder orderOf(const std::optional<ColumnSort>& sort) const;
    void showRowMenu(const QPoint& where);

    const SessionList& sessions_;
    SessionListKind list_;
    SessionTableModel* model_;
    IndentDelegate* delegate_ = nullptr;
    std::string builtInFormat_;
    ColumnFormat format_;
    std::vector<ColumnRoom> rooms_;  // per column of format_
    bool layingOut_ = false;         // the view itself is setting widths
    std::optional<ColumnSort> sort_;
    QMenu* rowMenu_ = nullptr;
};

// The first size of a window that shows `list` across its inside: `units` (dialog units), or
// wider to show every column whole as far as the screen's width allows.
QSize FirstListWindowSize(const QWidget& window, QSize units, const SessionListView& list);

}  // namespace mibrox
