// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files window's table: the files of a session list, one row each, in session order and
// file order until a header is clicked; then sorted by that column (stable, so rows that are
// equal there keep their order), ascending or descending. A name filter shows only the files
// whose names match it. The view is a RowListView: Ctrl+C copies the selected rows as the
// export's files table writes them, with its header line; Enter or a double-click chooses a row.

#include <QAbstractTableModel>
#include <cstdint>
#include <string>
#include <vector>

#include "browse/file_rows.h"
#include "browse/name_mask.h"
#include "browse/ui/row_list_view.h"

namespace mibrox {

// The figures of the rows shown.
struct FileTotals {
    std::uint64_t received = 0;
    std::uint64_t receivedBytes = 0;
    std::uint64_t sent = 0;
    std::uint64_t sentBytes = 0;
};

class FileTableModel final : public QAbstractTableModel {
public:
    FileTableModel(std::vector<FileRow> rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A column below 0 gives the session order back.
    void sort(int column, Qt::SortOrder order) override;

    // Shows only the files whose names match `mask`, in the order in force.
    void setMask(const NameMask& mask);
    // Row `row` (0-based) as shown.
    const FileRow& shownRow(int row) const { return rows_[shown_[static_cast<std::size_t>(row)]]; }
    // Where the file of `row`'s place among all rows is shown; -1 when the filter hides it.
    int shownPlace(std::uint32_t all) const;
    std::uint32_t placeOf(int row) const { return shown_[static_cast<std::size_t>(row)]; }
    FileTotals totals() const;
    // The shown rows' text as the export writes it, with the header line.
    std::string rowsText(const std::vector<int>& rows, TextFormat format) const;

private:
    // The order of all rows for a column (rows_'s own order for -1).
    void order(int column, Qt::SortOrder direction);
    void sortByName(bool descending);
    // shown_ and shownAt_: the rows of sorted_ that passes_ lets through.
    void filter();

    std::vector<FileRow> rows_;          // in session order, then file order
    std::vector<std::uint32_t> sorted_;  // all rows in the order in force
    std::vector<std::uint32_t> shown_;   // those the mask lets through, in that order
    std::vector<int> shownAt_;           // for each of all rows its place in shown_, or -1
    std::vector<bool> passes_;           // for each of all rows whether the mask lets it through; empty: no mask
};

class FileListView final : public RowListView {
    Q_OBJECT

public:
    explicit FileListView(FileTableModel* model, QWidget* parent = nullptr);

signals:
    void rowChosen();

protected:
    QString rowsText(const std::vector<int>& rows) const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    FileTableModel* model_;
};

}  // namespace mibrox
