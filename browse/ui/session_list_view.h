#pragma once
// The list box of the two session lists: a table view over a SessionTableModel laid out by a
// column-format string (widths in dialog units, headers, alignment, indents, right-edge lines,
// resizable columns). Double-click and Enter raise one signal; rows are counted from 1.
// Several rows may be selected; the commands work on the current row, and Ctrl+C copies the
// selected rows as tab-separated text with a header line.

#include <QTableView>
#include <string>
#include <vector>

#include "browse/column_format.h"
#include "browse/session_columns.h"
#include "core/records.h"

namespace mibrox {

class SessionTableModel;
class SessionCellDelegate;

class SessionListView final : public QTableView {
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

    // The selected rows in list order as tab-separated text (browse/session_row_text.h), after
    // the header line of the field names; empty when nothing is selected.
    QString selectedRowsText() const;

    SessionTableModel& sessionModel() { return *model_; }
    // Tells the view that the list was refilled.
    void reload();

signals:
    // Double-click on a row, or Enter.
    void rowChosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyParsedFormat(const ColumnFormat& format);

    const SessionList& sessions_;
    SessionListKind list_;
    SessionTableModel* model_;
    SessionCellDelegate* delegate_ = nullptr;
    std::string builtInFormat_;
    ColumnFormat format_;
    std::vector<int> appliedPixelWidths_;  // as set from format_, to tell a dragged width
};

}  // namespace mibrox
