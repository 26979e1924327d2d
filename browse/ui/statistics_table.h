// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The node and line tables of the statistics window: one row per remote address (address,
// last sysop, figures, first and last date) or per line, sortable by any column (received
// bytes, most first, at the start); Ctrl+C copies the selected rows as tab-separated text after
// a header line, as the session lists do; double-click or Enter chooses a row.

#include <QAbstractTableModel>
#include <vector>

#include "browse/statistics_rows.h"
#include "browse/ui/row_list_view.h"

class QSortFilterProxyModel;

namespace mibrox {

class PartyTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int SortRole = Qt::UserRole + 1;  // the number or text a column sorts by

    // `table` is one whose rows are nodes or lines.
    PartyTableModel(const std::vector<PartyFigures>& parties, StatisticsTable table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const PartyFigures& party(int row) const { return parties_[static_cast<std::size_t>(row)]; }
    StatisticsTable table() const { return kind_.id; }
    // The column of received bytes.
    int receivedColumn() const;

private:
    QVariant cell(const PartyFigures& party, int column, int role) const;

    const std::vector<PartyFigures>& parties_;
    const StatisticsTableKind& kind_;
    int textColumns_;      // its name columns: address and sysop, or the line name
    bool fourDigitYears_;  // the dates span more than one century
};

class PartyTableView final : public RowListView {
    Q_OBJECT

public:
    // The width that shows every column whole, with the vertical scroll bar and the frame.
    int wholeWidth() const;
    PartyTableView(const std::vector<PartyFigures>& parties, StatisticsTable table, QWidget* parent = nullptr);

    // The party of a row as shown (0-based), after sorting.
    const PartyFigures& shownParty(int row) const;

signals:
    void partyChosen(const mibrox::PartyFigures& party);

protected:
    // The rows in the order shown, after the header line of the field names.
    QString rowsText(const std::vector<int>& rows) const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PartyTableModel* model_;
    QSortFilterProxyModel* sorted_;
};

}  // namespace mibrox
