#include "browse/ui/statistics_table.h"

#include <QClipboard>
#include <QGuiApplication>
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

// The figures' columns after the texts: sessions, completed, aborted, sent, received, cps,
// first, last; the nodes' then the files received and sent.
enum FigureColumn {
    Sessions,
    Completed,
    Aborted,
    Sent,
    Received,
    Cps,
    First,
    Last,
    FilesReceived,
    FilesSent,
    FigureCount
};

const char* const kFigureHeaders[FigureCount] = {
    "Сеансов", "Завершено", "Прервано",  "Отправлено",     "Принято",
    "CPS",     "Первый",    "Последний", "Файлов принято", "Файлов отправлено"};

// Whether the parties' dates need four-digit years to read in order.
bool FourDigitYearsFor(const std::vector<PartyFigures>& parties) {
    DayNumber first = 0;
    DayNumber last = 0;
    for (const PartyFigures& party : parties) {
        if (party.first != 0 && (first == 0 || party.first < first)) first = party.first;
        last = std::max(last, party.last);
    }
    return NeedsFourDigitYears(first, last);
}

qulonglong Figure(const PartyFigures& party, int column) {
    const SessionTally& t = party.tally;
    switch (column) {
        case Sessions: return t.sessions;
        case Completed: return t.completed;
        case Aborted: return t.aborted;
        case Sent: return t.sent;
        case Received: return t.received;
        case Cps: return t.averageCps();
        case First: return static_cast<qulonglong>(party.first);
        case Last: return static_cast<qulonglong>(party.last);
        case FilesReceived: return party.filesReceived;
        case FilesSent: return party.filesSent;
        default: return 0;
    }
}

}  // namespace

PartyTableModel::PartyTableModel(const std::vector<PartyFigures>& parties, StatisticsTable table, QObject* parent)
    : QAbstractTableModel(parent),
      parties_(parties),
      table_(table),
      textColumns_(table == StatisticsTable::Lines ? 1 : 2),
      fourDigitYears_(FourDigitYearsFor(parties)) {}

int PartyTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(parties_.size());
}

int PartyTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : textColumns_ + (table_ == StatisticsTable::Nodes ? FigureCount : FilesReceived);
}

int PartyTableModel::receivedColumn() const { return textColumns_ + Received; }

QVariant PartyTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    return cell(party(index.row()), index.column(), role);
}

QVariant PartyTableModel::cell(const PartyFigures& party, int column, int role) const {
    if (column < textColumns_) {
        if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
        if (role != Qt::DisplayRole && role != SortRole) return {};
        if (table_ == StatisticsTable::Lines) return FromAnsi(party.key);
        if (column == 1) return DecodeLogText(party.sysop);
        if (party.key.empty()) return role == SortRole ? QString() : QStringLiteral("(без адреса)");
        return DecodeLogText(party.key);
    }
    const int figure = column - textColumns_;
    const qulonglong value = Figure(party, figure);
    switch (role) {
        case SortRole: return value;
        case Qt::TextAlignmentRole: return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::DisplayRole:
            if (figure == First || figure == Last) return ShortDateText(static_cast<DayNumber>(value), fourDigitYears_);
            if (figure == Sent || figure == Received) return ByteSizeText(value);
            return QString::number(value);
        default: return {};
    }
}

QVariant PartyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < textColumns_) {
        if (table_ == StatisticsTable::Lines) return QStringLiteral("Линия");
        return section == 0 ? QStringLiteral("Адрес") : QStringLiteral("Сисоп");
    }
    return QString::fromUtf8(kFigureHeaders[section - textColumns_]);
}

PartyTableView::PartyTableView(const std::vector<PartyFigures>& parties, StatisticsTable table, QWidget* parent)
    : QTableView(parent), model_(new PartyTableModel(parties, table, this)), sorted_(new QSortFilterProxyModel(this)) {
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(PartyTableModel::SortRole);
    sorted_->setSortLocaleAware(true);
    setModel(sorted_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(true);
    setSortingEnabled(true);
    sortByColumn(model_->receivedColumn(), Qt::DescendingOrder);
    resizeColumnsToContents();

    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit partyChosen(shownParty(index.row()));
    });
}

const PartyFigures& PartyTableView::shownParty(int row) const {
    return model_->party(sorted_->mapToSource(sorted_->index(row, 0)).row());
}

QString PartyTableView::selectedRowsText() const {
    QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty()) return {};
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::string text;
    StatisticsRowWriter writer(text, TextFormat::Tsv);
    writer.row(StatisticsHeader(model_->table()));
    for (const QModelIndex& row : rows) writer.row(PartyFields(shownParty(row.row()), model_->table()));
    return QString::fromStdString(text);
}

void PartyTableView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        const QString text = selectedRowsText();
        if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit partyChosen(shownParty(currentIndex().row()));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

int PartyTableView::wholeWidth() const {
    return horizontalHeader()->length() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

}  // namespace mibrox
