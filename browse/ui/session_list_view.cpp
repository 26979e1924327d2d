/*
 * Shows a session list as a table and keeps its column widths consistent. A stored format string
 * is parsed, passed to the model and the delegate, and then turned into pixel widths with a
 * minimum for each column. Later width changes come back through columnResized(), which enforces
 * the minimum and refills the last column. layingOut_ marks widths set by the view itself, so that
 * they are not handled as drags. currentFormat() goes the other way and writes dragged widths back
 * into the format.
 */
#include "browse/ui/session_list_view.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <utility>

#include "browse/session_row_text.h"
#include "browse/ui/indent_delegate.h"
#include "browse/ui/session_table_model.h"
#include "browse/ui/widest_cell_text.h"
#include "common/ui/dialog_units.h"

namespace mibrox {
namespace {

// Room between a text and the line at the column's right edge.
constexpr int kTextMargin = 2;

// Sets `flag` for the lifetime of the object.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    // Puts back the earlier value and not false: applyParsedFormat() calls fillLastColumn() with
    // the flag already set, and it stays set until the outer guard ends.
    ~ScopedFlag() { flag_ = before_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool before_;
};

}  // namespace

SessionListView::SessionListView(const SessionList& sessions, SessionListKind list, QWidget* parent)
    : RowListView(parent),
      sessions_(sessions),
      list_(list),
      model_(new SessionTableModel(sessions, this)),
      builtInFormat_(BuiltInListFormat(list)) {
    setModel(model_);
    delegate_ = new IndentDelegate(this);
    setItemDelegate(delegate_);
    setSortingEnabled(false);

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
    columns->setMinimumSectionSize(1);  // each column's own minimum is kept below
    connect(columns, &QHeaderView::sectionResized, this,
            [this](int column, int, int newWidth) { columnResized(column, newWidth); });

    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit rowChosen();
    });

    // Comes last because it uses the model, the delegate and the header set up above.
    applyFormat(builtInFormat_);
}

void SessionListView::applyFormat(const std::string& ansiFormat) {
    applyParsedFormat(ListLayoutFromStored(ansiFormat, list_));
}

int SessionListView::minimumColumnWidth(int column) const {
    const std::size_t i = static_cast<std::size_t>(column);
    return column >= 0 && i < minimumWidths_.size() ? minimumWidths_[i] : 0;
}

// Takes the larger of the header's size hint and the widest candidate text with indent and margin:
// a text of 50 pixels with an indent of 4 needs 50 + 4 + 2 = 56, but a header hint of 70 wins. A
// column without candidates gets the header's width alone. The indent is read from the delegate,
// so its layout must be set before this is called.
int SessionListView::measureMinimumWidth(int column) const {
    int widest = 0;
    for (const QString& text : WidestCellCandidates(column))
        widest = std::max(widest, fontMetrics().horizontalAdvance(text));
    const int cells = widest > 0 ? widest + delegate_->indentPixels(column) + kTextMargin : 0;
    return std::max(cells, horizontalHeader()->sectionSizeHint(column));
}

// The order matters: the model gets its headers and the delegate its indents first, because
// measureMinimumWidth() depends on both, and the last column is filled only when all the widths
// are recorded.
void SessionListView::applyParsedFormat(const ColumnFormat& format) {
    const ScopedFlag layingOut(layingOut_);
    format_ = format;
    model_->setColumnFormat(format_);
    const DialogUnits units(*this);
    QHeaderView* columns = horizontalHeader();
    std::vector<int> indentPixels;
    std::vector<bool> rightBorders;
    for (const ColumnLayout& column : format_.columns) {
        indentPixels.push_back(units.toPixelsX(column.indent.value_or(0)));
        rightBorders.push_back(column.rightBorder);
    }
    delegate_->setLayout(std::move(indentPixels), std::move(rightBorders));

    appliedPixelWidths_.clear();
    minimumWidths_.clear();
    for (std::size_t i = 0; i < format_.columns.size(); ++i) {
        const ColumnLayout& column = format_.columns[i];
        const int section = static_cast<int>(i);
        minimumWidths_.push_back(measureMinimumWidth(section));
        columns->setSectionResizeMode(section, column.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
        setColumnWidth(section, std::max(units.toPixelsX(column.width), minimumWidths_.back()));
        // Read back from the header, so that currentFormat() compares two widths of the same kind,
        // and taken before fillLastColumn() stretches the last column.
        appliedPixelWidths_.push_back(columnWidth(section));
    }
    fillLastColumn();
    viewport()->update();
}

void SessionListView::columnResized(int column, int newWidth) {
    if (layingOut_) return;
    const int minimum = minimumColumnWidth(column);
    // A drag below the minimum is put back; the guard keeps the new sectionResized signal from
    // entering this method again.
    if (newWidth < minimum) {
        const ScopedFlag layingOut(layingOut_);
        setColumnWidth(column, minimum);
    }
    fillLastColumn();
}

// With other columns of 100 and 80 pixels and an own width of 60, a viewport of 300 gives the last
// column 120; a viewport of 200 would leave 20, so it keeps 60 and the list scrolls sideways.
// Dragging the last column itself snaps back to this width.
void SessionListView::fillLastColumn() {
    const int last = static_cast<int>(appliedPixelWidths_.size()) - 1;
    if (last < 0) return;
    int others = 0;
    for (int i = 0; i < last; ++i) others += columnWidth(i);
    const int width = std::max(appliedPixelWidths_.back(), viewport()->width() - others);
    if (width == columnWidth(last)) return;
    const ScopedFlag layingOut(layingOut_);
    setColumnWidth(last, width);
}

bool SessionListView::viewportEvent(QEvent* event) {
    // The viewport also narrows when a vertical scroll bar appears, which a resize of the whole
    // widget would not show.
    if (event->type() == QEvent::Resize) fillLastColumn();
    return RowListView::viewportEvent(event);
}

std::string SessionListView::currentFormat() const {
    ColumnFormat format = format_;
    const DialogUnits units(*this);
    // The last column's width on the screen fills the list; its own width stays as it was.
    for (std::size_t i = 0; i + 1 < format.columns.size(); ++i) {
        // A width equal to the applied one was not dragged, so the format's value stays. For
        // example, a column stored as 30 pixels wide and raised to a minimum of 45 still writes
        // its stored width.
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
    // Row 0 and a row past the end both end here, so a number kept from a longer list clears the
    // selection.
    if (row < 1 || row > model_->rowCount()) {
        clearSelection();
        setCurrentIndex({});
        return;
    }
    const QModelIndex index = model_->index(row - 1, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index, QAbstractItemView::PositionAtCenter);
}

QString SessionListView::rowsText(const std::vector<int>& rows) const {
    std::string text;
    SessionRowWriter writer(text, TextFormat::Tsv);
    writer.header();
    // The view's rows count from 0 and the list's entries from 1.
    for (const int row : rows) writer.row(sessions_.entry(static_cast<std::size_t>(row) + 1));
    return QString::fromStdString(text);
}

void SessionListView::reload() { model_->reload(); }

void SessionListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Sent without checking for a current row, so a receiver may find currentRowNumber() to be
        // 0.
        emit rowChosen();
        event->accept();
        return;
    }
    RowListView::keyPressEvent(event);
}

}  // namespace mibrox
