#include "browse/ui/session_list_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>

#include "common/ui/dialog_units.h"
#include "browse/session_row_text.h"
#include "browse/ui/session_table_model.h"

namespace mibrox {

// Paints a cell as the list box does: the indent of its alignment, its colours, and the line at
// the right edge of the columns that have one.
class SessionCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Per column: the indent in pixels and whether it has the right-edge line.
    void setLayout(std::vector<int> indentPixels, std::vector<bool> rightBorders) {
        indentPixels_ = std::move(indentPixels);
        rightBorders_ = std::move(rightBorders);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (style) style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        const bool selected = (opt.state & QStyle::State_Selected) != 0;
        const QVariant selectedBackground = index.data(SessionTableModel::SelectedBackgroundRole);
        if (selected && selectedBackground.isValid())
            painter->fillRect(opt.rect, selectedBackground.value<QColor>());

        QColor pen = opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        const QVariant foreground =
            index.data(selected ? int(SessionTableModel::SelectedForegroundRole) : int(Qt::ForegroundRole));
        if (foreground.isValid()) pen = foreground.value<QColor>();

        const std::size_t column = static_cast<std::size_t>(index.column());
        const int indent = column < indentPixels_.size() ? indentPixels_[column] : 0;
        QRect textRect = opt.rect;  // the indent is the only margin, as in the list box
        if (opt.displayAlignment & Qt::AlignRight)
            textRect.setRight(textRect.right() - indent);
        else if (!(opt.displayAlignment & Qt::AlignHCenter))
            textRect.setLeft(textRect.left() + indent);

        painter->save();
        painter->setPen(pen);
        painter->setFont(opt.font);
        const QString shown = opt.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width());
        painter->drawText(textRect, static_cast<int>(opt.displayAlignment.toInt()), shown);
        if (column < rightBorders_.size() && rightBorders_[column]) {
            painter->setPen(opt.palette.color(QPalette::Mid));
            painter->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
        }
        painter->restore();
    }

private:
    std::vector<int> indentPixels_;
    std::vector<bool> rightBorders_;
};

SessionListView::SessionListView(const SessionList& sessions, SessionListKind list, QWidget* parent)
    : QTableView(parent),
      sessions_(sessions),
      list_(list),
      model_(new SessionTableModel(sessions, this)),
      builtInFormat_(BuiltInListFormat(list)) {
    setModel(model_);
    delegate_ = new SessionCellDelegate(this);
    setItemDelegate(delegate_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setSortingEnabled(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // Every row has the same height, so a list of any length scrolls without measuring rows.
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    const int rowHeight = fontMetrics().height() + 2;
    rows->setMinimumSectionSize(rowHeight);
    rows->setDefaultSectionSize(rowHeight);

    QHeaderView* columns = horizontalHeader();
    columns->setStretchLastSection(false);
    columns->setSectionsMovable(false);
    columns->setHighlightSections(false);

    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit rowChosen();
    });

    applyFormat(builtInFormat_);
}

void SessionListView::applyFormat(const std::string& ansiFormat) {
    applyParsedFormat(ListLayoutFromStored(ansiFormat, list_));
}

void SessionListView::applyParsedFormat(const ColumnFormat& format) {
    format_ = format;
    model_->setColumnFormat(format_);
    const DialogUnits units(*this);
    QHeaderView* columns = horizontalHeader();
    appliedPixelWidths_.clear();
    std::vector<int> indentPixels;
    std::vector<bool> rightBorders;
    for (std::size_t i = 0; i < format_.columns.size(); ++i) {
        const ColumnLayout& column = format_.columns[i];
        indentPixels.push_back(units.toPixelsX(column.indent.value_or(0)));
        rightBorders.push_back(column.rightBorder);
        const int section = static_cast<int>(i);
        columns->setSectionResizeMode(section, column.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
        const int pixels = units.toPixelsX(column.width);
        setColumnWidth(section, pixels);
        appliedPixelWidths_.push_back(columnWidth(section));
    }
    delegate_->setLayout(std::move(indentPixels), std::move(rightBorders));
    viewport()->update();
}

std::string SessionListView::currentFormat() const {
    ColumnFormat format = format_;
    const DialogUnits units(*this);
    for (std::size_t i = 0; i < format.columns.size(); ++i) {
        const int pixels = columnWidth(static_cast<int>(i));
        if (i < appliedPixelWidths_.size() && pixels != appliedPixelWidths_[i])
            format.columns[i].width = std::clamp(units.fromPixelsX(pixels), 0, kMaxColumnWidth);
    }
    return WriteColumnFormat(format);
}

int SessionListView::currentRowNumber() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void SessionListView::setCurrentRowNumber(int row) {
    if (row < 1 || row > model_->rowCount()) {
        clearSelection();
        setCurrentIndex({});
        return;
    }
    const QModelIndex index = model_->index(row - 1, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index, QAbstractItemView::PositionAtCenter);
}

QString SessionListView::selectedRowsText() const {
    QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty()) return {};
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::string text;
    SessionRowWriter writer(text, TextFormat::Tsv);
    writer.header();
    for (const QModelIndex& row : rows) writer.row(sessions_.entry(static_cast<std::size_t>(row.row()) + 1));
    return QString::fromStdString(text);
}

void SessionListView::reload() { model_->reload(); }

void SessionListView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        const QString text = selectedRowsText();
        if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);  // nothing selected: clipboard kept
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit rowChosen();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace mibrox
