#pragma once
// The rows of a session list as a table model: reads the session records in place (no copy),
// the lists' columns of the column table (browse/session_columns.h) with their display
// pictures, and their alignment, header and colours from the list's column format (the view's
// IndentDelegate draws the indents and the selected colours). Control characters in texts show
// as visible placeholders.

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <vector>

#include "browse/column_format.h"
#include "browse/session_columns.h"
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
    // Tells the views that the list was refilled.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text a cell shows (browse/session_row_text.h).
    static QString cellText(const SessionRecord& session, int column);
    // The session a row shows, 0-based in the list: the one place where the rows' order is
    // told.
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
};

}  // namespace mibrox
