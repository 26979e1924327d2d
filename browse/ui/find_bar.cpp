// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/find_bar.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "browse/row_search.h"
#include "browse/ui/indent_delegate.h"

namespace mibrox {
namespace {

// Items indexed and looked through between two looks at the clock, and how long one slice may
// hold the window.
constexpr std::size_t kItemsPerIndexLook = 512;
// Marking only searches text that is already folded, so it takes 128 times as many items as
// indexing between two looks at the clock.
constexpr std::size_t kItemsPerMarkLook = 65536;
// The clock is read between batches only, so a slice can exceed this by the time of one batch.
constexpr qint64 kSliceMilliseconds = 30;

const QString kNotFound = QStringLiteral("не найдено");

// Every column's display text of the model's rows; a row is its own item.
ListTexts ModelTexts(const QAbstractItemModel* model) {
    // Each cell's text is closed by kShownCellEnd, so a match cannot run from one column into the
    // next: cells "ab" and "cd" do not hold "bc".
    return {
        [model] { return static_cast<std::size_t>(model->rowCount()); },
        [model](std::size_t item, std::string& out) {
            for (int column = 0; column < model->columnCount(); ++column) {
                out += model->index(static_cast<int>(item), column).data(Qt::DisplayRole).toString().toStdString();
                out.push_back(kShownCellEnd);
            }
        },
        [](std::size_t row) { return row; },
    };
}

QString Place(const FoundRow& found) { return QStringLiteral("%1 из %2").arg(found.number).arg(found.count); }

}  // namespace

// The model is taken from the view here, once, so the view must have its model before the bar is
// made.
FindBar::FindBar(QAbstractItemView* view, QWidget* parent) : FindBar(view, ModelTexts(view->model()), parent) {}

FindBar::FindBar(QAbstractItemView* view, ListTexts texts, QWidget* parent)
    : QWidget(parent),
      view_(view),
      texts_(std::move(texts)),
      text_(new QLineEdit(this)),
      status_(new QLabel(this)),
      onlyFound_(new QPushButton(QStringLiteral("Только найденные"), this)),
      timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("FindBar"));
    text_->setObjectName(QStringLiteral("FindText"));
    status_->setObjectName(QStringLiteral("FindStatus"));
    onlyFound_->setObjectName(QStringLiteral("OnlyFoundButton"));
    onlyFound_->setToolTip(QStringLiteral("Только строки с искомым текстом, в отдельном окне (Ctrl+Shift+F)"));
    onlyFound_->setFocusPolicy(Qt::TabFocus);
    onlyFound_->hide();
    // Room for the count of a large list, so that the text field does not jump as it changes.
    status_->setMinimumWidth(status_->fontMetrics().horizontalAdvance(QStringLiteral("000000 из 000000")));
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
    layout->addWidget(onlyFound_);
    layout->addWidget(close);
    // textEdited is raised by the user's typing only, not by setText.
    connect(text_, &QLineEdit::textEdited, this, &FindBar::textTyped);
    connect(text_, &QLineEdit::returnPressed, this, &FindBar::findNext);
    connect(next, &QToolButton::clicked, this, &FindBar::findNext);
    connect(previous, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(onlyFound_, &QPushButton::clicked, this, &FindBar::askOnlyFound);
    connect(close, &QToolButton::clicked, this, &FindBar::closeBar);
    // A timer of interval 0 fires whenever the event loop is idle, so step runs between the
    // window's events and the window stays responsive.
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &FindBar::step);
    QAbstractItemModel* model = view_->model();
    connect(model, &QAbstractItemModel::modelReset, this, &FindBar::rowsChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &FindBar::rowsChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &FindBar::rowsChanged);
    // A new order keeps the index, since the items are the same; the three signals above discard
    // it.
    connect(model, &QAbstractItemModel::layoutChanged, this, &FindBar::orderChanged);
    hide();
}

void FindBar::open() {
    show();
    text_->setFocus();
    text_->selectAll();
    // The index is built while the text is typed.
    if (index_.size() < texts_.count() && !timer_->isActive()) timer_->start();
}

void FindBar::findNext() { start(true, false); }
void FindBar::findPrevious() { start(false, false); }

QString FindBar::text() const { return text_->text(); }

// Needles are compared folded, so marks found for "abc" also answer for "ABC". The pointer leads
// to the bar's own vector, which the next search overwrites, so use it at once or copy it.
const std::vector<char>* FindBar::itemsHolding(const QString& text) const {
    return matchedNeedle_ == TextFinder(text.toStdString()).folded() ? &found_ : nullptr;
}

void FindBar::offerOnlyFound() {
    onlyFound_->show();
    // The key belongs to the parent because a shortcut owned by a hidden widget does not fire, and
    // the bar is hidden until it is opened.
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), parentWidget());
    connect(key, &QShortcut::activated, this, &FindBar::askOnlyFound);
}

void FindBar::askOnlyFound() {
    if (text_->text().isEmpty()) {
        open();
        return;
    }
    emit onlyFound(text_->text());
}

void FindBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        closeBar();
        // Accepting the key keeps it from travelling on to the surrounding dialog, which would
        // close on Esc.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FindBar::textTyped(const QString& text) {
    highlight(text);
    if (text.isEmpty()) {
        stop();
        status_->clear();
        return;
    }
    // The current row itself counts as a candidate, so the selection stays put while a growing
    // text still matches it. F3 passes false to move beyond it.
    start(true, true);
}

void FindBar::start(bool forward, bool fromCurrent) {
    if (text_->text().isEmpty()) {
        open();
        return;
    }
    // Only shown, not opened: F3 pressed in the list leaves the focus there.
    if (!isVisible()) show();
    highlight(text_->text());
    stop();
    search_.emplace(Search{TextFinder(text_->text().toStdString()), forward, fromCurrent});
    // The first slice runs at once, so a short list is answered without waiting for the timer.
    // finish resets search_; if it is still set, work remains and the timer carries on.
    step();
    if (search_) timer_->start();
}

// One slice of work: complete the index, then mark the items holding the needle, then turn the
// marks into rows and finish. Progress lives in index_.size() and search_->marked, so the next
// call resumes where this one ran out of time. An empty list passes straight through both stages
// and ends as not found.
void FindBar::step() {
    // Repeated F3 on unchanged rows ends here: matchingRows_ is still valid, and only the next row
    // has to be picked.
    if (search_ && matchedNeedle_ == search_->finder.folded()) {
        finish();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    const std::size_t items = texts_.count();
    while (clock.elapsed() < kSliceMilliseconds) {
        if (index_.size() < items) {
            // With 1000 items the batches are 0 to 511 and 512 to 999, with a look at the clock
            // between them.
            const std::size_t end = std::min(items, index_.size() + kItemsPerIndexLook);
            for (std::size_t item = index_.size(); item < end; ++item) {
                itemText_.clear();
                texts_.append(item, itemText_);
                index_.add(itemText_);
            }
            if (index_.size() == items) index_.shrinkToFit();
            continue;
        }
        // The index is complete and nothing is being looked for, as after opening the bar without
        // typing, so the timer has no more to do.
        if (!search_) {
            timer_->stop();
            return;
        }
        if (search_->marked == 0) {
            found_.assign(items, 0);
            // found_ is being overwritten from here on; keeping the old needle would let
            // itemsHolding hand out half-made marks for it.
            matchedNeedle_.reset();
        }
        const std::size_t end = std::min(items, search_->marked + kItemsPerMarkLook);
        index_.mark(search_->finder.folded(), search_->marked, end, found_);
        search_->marked = end;
        if (end < items) continue;
        matchingRows_.clear();
        const auto rows = static_cast<std::size_t>(view_->model()->rowCount());
        // Marks are per item, but moving through the list needs shown rows. Walking the rows in
        // order leaves matchingRows_ ascending, whatever order the items have.
        for (std::size_t row = 0; row < rows; ++row) {
            const std::size_t item = texts_.itemOfRow(row);
            if (item < found_.size() && found_[item]) matchingRows_.push_back(row);
        }
        // Set only once marks and rows are both complete, since it declares them valid for this
        // needle.
        matchedNeedle_ = search_->finder.folded();
        finish();
        return;
    }
}

void FindBar::finish() {
    // Taken out first, because stop resets search_. By the time message is emitted, searching() is
    // already false.
    const Search search = std::move(*search_);
    stop();
    const QModelIndex current = view_->currentIndex();
    const std::optional<std::size_t> from =
        current.isValid() ? std::optional<std::size_t>(static_cast<std::size_t>(current.row())) : std::nullopt;
    const std::optional<FoundRow> found = FindRow(matchingRows_, from, search.forward, search.fromCurrent);
    // Without a match the current row stays where it was.
    if (!found) {
        status_->setText(kNotFound);
        emit message(kNotFound);
        return;
    }
    const QModelIndex index = view_->model()->index(static_cast<int>(found->row), 0);
    view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(index);
    if (!found->wrapped) {
        status_->setText(Place(*found));
        emit message(QString());
        return;
    }
    const QString notice =
        search.forward ? QStringLiteral("поиск продолжен с начала") : QStringLiteral("поиск продолжен с конца");
    // For example, "1 из 17, поиск продолжен с начала" in the bar, while the message carries the
    // notice alone with a capital first letter.
    status_->setText(Place(*found) + QStringLiteral(", ") + notice);
    emit message(notice.left(1).toUpper() + notice.mid(1));
}

void FindBar::closeBar() {
    stop();
    highlight(QString());
    hide();
    view_->setFocus();
}

// Ends the search and the building of the index, but keeps what is indexed and the last matches,
// so open or start can continue from there.
void FindBar::stop() {
    timer_->stop();
    search_.reset();
}

// Indexing restarts from item 0 on the next step. With the timer idle and no search under way,
// that waits until the bar is opened or a search starts.
void FindBar::rowsChanged() {
    index_.clear();
    orderChanged();
}

void FindBar::orderChanged() {
    matchedNeedle_.reset();
    matchingRows_.clear();
    // A search under way begins again on the rows as they are now.
    if (!search_) return;
    // Marking starts over, and the search keeps its needle and direction.
    search_->marked = 0;
    if (!timer_->isActive()) timer_->start();
}

void FindBar::highlight(const QString& text) {
    // A view with another delegate is searched all the same, just without highlighted matches.
    auto* delegate = dynamic_cast<IndentDelegate*>(view_->itemDelegate());
    if (!delegate) return;
    delegate->setHighlight(text);
    view_->viewport()->update();
}

// Both widgets become children of the new box, which then owns them. The view takes all the spare
// height, and the bar takes up room only while it is shown.
QWidget* WithFindBar(QWidget* view, FindBar* bar, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    view->setParent(box);
    bar->setParent(box);
    layout->addWidget(view, 1);
    layout->addWidget(bar);
    return box;
}

}  // namespace mibrox
