/*
 * Searches the shown text of a list's rows and makes the matching row current. A request from the
 * keyboard, the buttons or a caller goes to start(), which sets up finder_ for the text and
 * search_ for the row order and runs the first step() at once. If that does not settle it, a timer
 * repeats step() between window events until a row is found or the rows run out. A search is in
 * progress exactly while search_ holds a value, and stop() ends it together with the timer.
 */
#include "browse/ui/find_bar.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <string_view>

namespace mibrox {
namespace {

// Rows between two looks at the clock, and how long one step may hold the window.
constexpr std::size_t kRowsPerLook = 512;
// The clock is read only between batches, so a step can overrun this limit by the time one batch
// of 512 rows takes.
constexpr qint64 kStepMilliseconds = 30;

const QString kNotFound = QStringLiteral("не найдено");

}  // namespace

// The view must already have its model, because the model's signals are connected here.
FindBar::FindBar(QAbstractItemView* view, QWidget* parent)
    : QWidget(parent), view_(view), text_(new QLineEdit(this)), status_(new QLabel(this)), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("FindBar"));
    text_->setObjectName(QStringLiteral("FindText"));
    status_->setObjectName(QStringLiteral("FindStatus"));
    auto* label = new QLabel(QStringLiteral("Найти:"), this);
    label->setBuddy(text_);
    auto* previous = new QToolButton(this);
    previous->setArrowType(Qt::UpArrow);
    previous->setToolTip(QStringLiteral("Найти ранее (Shift+F3)"));
    auto* next = new QToolButton(this);
    next->setArrowType(Qt::DownArrow);
    next->setToolTip(QStringLiteral("Найти дальше (F3)"));
    auto* close = new QToolButton(this);
    close->setText(QStringLiteral("×"));
    close->setToolTip(QStringLiteral("Закрыть (Esc)"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(label);
    layout->addWidget(text_, 1);
    layout->addWidget(previous);
    layout->addWidget(next);
    layout->addWidget(status_);
    layout->addWidget(close);
    connect(text_, &QLineEdit::returnPressed, this, &FindBar::findNext);
    connect(next, &QToolButton::clicked, this, &FindBar::findNext);
    connect(previous, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(close, &QToolButton::clicked, this, &FindBar::closeBar);
    // A zero interval fires as soon as the pending window events are handled, so typing and
    // repainting get their turn between steps.
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &FindBar::step);
    // Rows that change under a search end it: its row numbers no longer hold.
    QAbstractItemModel* model = view_->model();
    connect(model, &QAbstractItemModel::modelReset, this, &FindBar::stop);
    connect(model, &QAbstractItemModel::rowsInserted, this, &FindBar::stop);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &FindBar::stop);
    hide();
}

void FindBar::open() {
    show();
    text_->setFocus();
    text_->selectAll();
}

void FindBar::findNext() { start(true); }
void FindBar::findPrevious() { start(false); }

QString FindBar::text() const { return text_->text(); }

// Esc is accepted here so that it does not travel on to a parent dialog, which would close on it.
void FindBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        closeBar();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FindBar::start(bool forward) {
    if (text_->text().isEmpty()) {
        open();
        return;
    }
    // Drops a search still under way, so a repeated F3 or a changed text starts afresh from the
    // current row.
    stop();
    // The text is turned into UTF-8, the same form rowHoldsText gives the cell texts.
    finder_.emplace(text_->text().toUtf8().toStdString());
    const int rows = view_->model()->rowCount();
    const QModelIndex current = view_->currentIndex();
    // Without a current row the search begins at the first row (or the last, backwards).
    const std::size_t from = current.isValid() ? static_cast<std::size_t>(current.row())
                             : forward         ? static_cast<std::size_t>(std::max(rows, 1) - 1)
                                               : 0;
    // The current row is the point to search on from, not the first candidate. With 10 rows and
    // none current, a forward search gets 9 and so begins at row 0. An empty model also gives 0,
    // since std::max keeps the subtraction from going below zero.
    search_.emplace(static_cast<std::size_t>(rows), from, forward);
    status_->clear();
    // Running one step directly answers short lists without waiting for the timer. It may already
    // have ended the search, so the timer starts only if search_ is still set.
    step();
    if (search_) timer_->start();
}

void FindBar::step() {
    if (!search_) return;
    QElapsedTimer clock;
    clock.start();
    RowSearch::State state = RowSearch::State::Searching;
    while (state == RowSearch::State::Searching && clock.elapsed() < kStepMilliseconds)
        state = search_->step(kRowsPerLook, [this](std::size_t row) { return rowHoldsText(row); });
    // Time is up but rows remain; search_ keeps its place and the timer calls again.
    if (state == RowSearch::State::Searching) return;
    // Read before stop(), which destroys search_. Stopping first also means that slots reacting to
    // the new selection or to message() find no search running.
    const std::size_t found = search_->found();
    stop();
    if (state == RowSearch::State::NotFound) {
        status_->setText(kNotFound);
        emit message(kNotFound);
        return;
    }
    // Column 0 stands for the row; the Rows flag extends the selection to all its columns.
    const QModelIndex index = view_->model()->index(static_cast<int>(found), 0);
    view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(index);
    emit message(QString());
}

void FindBar::closeBar() {
    stop();
    hide();
    view_->setFocus();
}

// Leaves finder_ in place, since only a running search uses it and start() replaces it. Called
// when the rows change, it ends the search without any message.
void FindBar::stop() {
    timer_->stop();
    search_.reset();
}

// Uses finder_, which start() sets before any step. Each column is tested by itself, so a text
// that runs across two columns is not found.
bool FindBar::rowHoldsText(std::size_t row) const {
    const QAbstractItemModel* model = view_->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        const QByteArray shown = model->index(static_cast<int>(row), column).data(Qt::DisplayRole).toString().toUtf8();
        if (finder_->foundIn(std::string_view(shown.constData(), static_cast<std::size_t>(shown.size())))) return true;
    }
    return false;
}

QWidget* WithFindBar(QWidget* view, FindBar* bar, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The box takes over both widgets as their parent and deletes them with itself; pointers the
    // caller holds stay valid until then.
    view->setParent(box);
    bar->setParent(box);
    layout->addWidget(view, 1);
    layout->addWidget(bar);
    return box;
}

}  // namespace mibrox
