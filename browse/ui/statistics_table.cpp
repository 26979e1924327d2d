// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/statistics_table.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <algorithm>

#include "browse/ui/statistics_text.h"
#include "common/ui/ansi_text.h"
#include "common/ui/log_text.h"

namespace mibrox {
namespace {

// Whether the parties' dates need four-digit years to read in order.
bool FourDigitYearsFor(const std::vector<PartyFigures>& parties) {
    DayNumber first = 0;
    DayNumber last = 0;
    for (const PartyFigures& party : parties) {
        // Day 0 stands for no date, so a party without one must not become the earliest; `first`
        // also starts at 0 and takes the first real date it meets. If every party is undated, both
        // stay 0 and two-digit years are kept.
        if (party.first != 0 && (first == 0 || party.first < first)) first = party.first;
        last = std::max(last, party.last);
    }
    return NeedsFourDigitYears(first, last);
}

// cell() asks with either the display or the sort role. The two differ only for an empty address,
// which shows a label but sorts as empty text, so the label's wording has no say in the order.
QString NameText(const PartyFigures& party, NameField field, int role) {
    switch (field) {
        case NameField::LineName: return FromAnsi(party.key);
        case NameField::Sysop: return DecodeLogText(party.sysop);
        case NameField::Address:
            if (party.key.empty())
                return role == PartyTableModel::SortRole ? QString() : QStringLiteral("(без адреса)");
            return DecodeLogText(party.key);
        case NameField::Date:
        case NameField::Hour: break;
    }
    return {};
}

}  // namespace

// `parties` is kept by reference, not copied, so the vector must outlive the model and stay
// unchanged. The header declares kind_ before textColumns_, and that order matters because
// textColumns_ is computed from it.
PartyTableModel::PartyTableModel(const std::vector<PartyFigures>& parties, StatisticsTable table, QObject* parent)
    : QAbstractTableModel(parent),
      parties_(parties),
      kind_(StatisticsTableOf(table)),
      textColumns_(static_cast<int>(kind_.names.size())),
      fourDigitYears_(FourDigitYearsFor(parties)) {}

int PartyTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(parties_.size());
}

int PartyTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : textColumns_ + static_cast<int>(kind_.figures);
}

// Figure::Received serves as a position in kFigureColumns, so the enumerators must keep the order
// of that array.
int PartyTableModel::receivedColumn() const { return textColumns_ + static_cast<int>(Figure::Received); }

QVariant PartyTableModel::data(const QModelIndex& index, int role) const {
    // party() indexes the vector without a check, so rows past the end are turned away here.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    return cell(party(index.row()), index.column(), role);
}

QVariant PartyTableModel::cell(const PartyFigures& party, int column, int role) const {
    if (column < textColumns_) {
        if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
        if (role != Qt::DisplayRole && role != SortRole) return {};
        return NameText(party, kind_.names[static_cast<std::size_t>(column)].shows, role);
    }
    // Figures follow the names: with two name columns, column 2 is kFigureColumns[0].
    const FigureColumn& figure = kFigureColumns[static_cast<std::size_t>(column - textColumns_)];
    const qulonglong value = FigureValue(figure.figure, FiguresOf(party));
    switch (role) {
        // The raw number sorts correctly where the shown text would not: 1536 bytes come after
        // 512, though "1.5 KiB" precedes "512 B" as text.
        case SortRole: return value;
        case Qt::TextAlignmentRole: return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::DisplayRole:
            switch (figure.kind) {
                case FigureKind::Date: return ShortDateText(static_cast<DayNumber>(value), fourDigitYears_);
                case FigureKind::Bytes: return ByteSizeText(value);
                case FigureKind::Count: return QString::number(value);
            }
            return {};
        default: return {};
    }
}

QVariant PartyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and other roles go to the base class; the range check must come before the array
    // accesses below.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const std::string_view header = section < textColumns_
                                        ? kind_.names[static_cast<std::size_t>(section)].header
                                        : kFigureColumns[static_cast<std::size_t>(section - textColumns_)].header;
    return QString::fromUtf8(header.data(), static_cast<qsizetype>(header.size()));
}

PartyTableView::PartyTableView(const std::vector<PartyFigures>& parties, StatisticsTable table, QWidget* parent)
    : RowListView(parent), model_(new PartyTableModel(parties, table, this)), sorted_(new QSortFilterProxyModel(this)) {
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(PartyTableModel::SortRole);
    sorted_->setSortLocaleAware(true);
    setModel(sorted_);
    setShowGrid(true);  // a table of figures, unlike the lists, keeps its grid
    keepRowsOfOneHeight();
    horizontalHeader()->setStretchLastSection(false);  // as in the lists: room to spare stays at the right
    setSortingEnabled(true);
    // setSortingEnabled() has just sorted by the header's own indicator, so this call follows it
    // to set the starting order.
    sortByColumn(model_->receivedColumn(), Qt::DescendingOrder);
    // wholeWidth() later adds up the widths set here.
    resizeColumnsToContents();

    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit partyChosen(shownParty(index.row()));
    });
}

// Maps a row on the screen through the sorting proxy to its place in the vector: in the starting
// order, row 0 is the party with the most received bytes, wherever it stands there. `row` must
// exist, since an invalid index maps to row -1.
const PartyFigures& PartyTableView::shownParty(int row) const {
    return model_->party(sorted_->mapToSource(sorted_->index(row, 0)).row());
}

QString PartyTableView::rowsText(const std::vector<int>& rows) const {
    std::string text;
    StatisticsRowWriter writer(text, TextFormat::Tsv);
    writer.row(StatisticsHeader(model_->table()));
    for (const int row : rows) writer.row(PartyFields(shownParty(row), model_->table()));
    return QString::fromStdString(text);
}

void PartyTableView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit partyChosen(shownParty(currentIndex().row()));
        event->accept();
        return;
    }
    RowListView::keyPressEvent(event);
}

// Counts the scroll bar by its size hint, so the result does not depend on whether the bar is
// showing.
int PartyTableView::wholeWidth() const {
    return horizontalHeader()->length() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

}  // namespace mibrox
