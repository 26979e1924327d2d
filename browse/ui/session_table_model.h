// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of a session list as a table model: reads the session records in place (no copy),
// the lists' columns of the column table (browse/session_columns.h) with their display
// pictures, and their alignment, header and colours from the list's column format (the view's
// IndentDelegate draws the indents and the selected colours). Control characters in texts show
// as visible placeholders. The rows are the list's entries in the order shown: date and time as
// the list holds them, or the row order of a sorted column (browse/session_order.h).

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <vector>

#include "browse/column_format.h"
#include "browse/session_columns.h"
#include "browse/session_order.h"
#include "browse/text_index.h"
#include "browse/ui/indent_delegate.h"
#include "core/records.h"

namespace mibrox {

class SessionTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    using enum SessionColumnId;  // the columns: LineColumn, DateColumn, ...
    static constexpr int ColumnCount = kListColumnCount;
    enum Role {
        SelectedForegroundRole = kSelectedForegroundRole,  // QColor when the format sets one
        SelectedBackgroundRole = kSelectedBackgroundRole,
    };

    explicit SessionTableModel(const SessionList& sessions, QObject* parent = nullptr);

    // Alignment, headers (windows-1251 bytes) and colours of the columns, from the format's
    // columns in order; columns the format has none for keep theirs.
    void setColumnFormat(const ColumnFormat& format);
    // Tells the views that the list was refilled, now shown in `order` (empty: the list's own).
    void reload(RowOrder order = {});

    // Shows the rows in `order` (empty: the list's own order); the views are told of a new layout.
    void setOrder(RowOrder order);
    const RowOrder& order() const { return order_; }
    // The list's entry (1-based) shown in `row` (0-based), and the row (0-based) an entry is
    // shown in; -1 when there is none.
    std::size_t entryOfRow(int row) const;
    int rowOfEntry(std::size_t entry) const;
    // The session shown in `row` (0-based, one of the rows).
    const SessionRecord& sessionAt(int row) const { return sessions_.entry(entryOfRow(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text a cell shows (browse/session_row_text.h).
    static QString cellText(const SessionRecord& session, int column);
    // The session a row shows, 0-based in the list, as the find counts them.
    std::size_t sessionOfRow(int row) const;
    // The rows' shown texts as a find takes them: a session is an item.
    ListTexts findTexts() const;

private:
    struct ColumnLook {
        Qt::Alignment alignment = Qt::AlignLeft;
        QString header;
        Qt::Alignment headerAlignment = Qt::AlignLeft;
        QColor foreground;  // invalid: the default
        QColor background;
        QColor selectedForeground;
        QColor selectedBackground;
    };

    const SessionList& sessions_;
    std::vector<ColumnLook> looks_;
    RowOrder order_;
};

}  // namespace mibrox
