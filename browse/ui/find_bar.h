#pragma once
// The find bar under a list: a text looked for, without regard to letter case, in every
// column's shown text of the rows; the next (F3) or previous (Shift+F3) row holding it becomes
// current and highlighted. The rows are looked at in steps between the window's events, so a
// million rows are searched without freezing it. Esc closes the bar.

#include <QWidget>
#include <optional>

#include "browse/row_search.h"
#include "browse/text_find.h"

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QTimer;

namespace mibrox {

class FindBar final : public QWidget {
    Q_OBJECT

public:
    // The bar starts hidden; it searches the rows of `view`'s model.
    explicit FindBar(QAbstractItemView* view, QWidget* parent = nullptr);

    // Ctrl+F: shows the bar with its text selected.
    void open();
    // F3 and Shift+F3: the next or previous row holding the text, from the current row on; with
    // no text yet, the bar opens instead.
    void findNext();
    void findPrevious();
    bool searching() const { return search_.has_value(); }
    QString text() const;

signals:
    // "не найдено" when no row holds the text; empty once a row was found.
    void message(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void start(bool forward);
    void step();
    void stop();
    // The close button and Esc: the search ends, the bar hides and the list has the focus.
    void closeBar();
    bool rowHoldsText(std::size_t row) const;

    QAbstractItemView* view_;
    QLineEdit* text_;
    QLabel* status_;
    QTimer* timer_;
    std::optional<RowSearch> search_;
    std::optional<TextFinder> finder_;
};

// `view` with `bar` under it, in one widget.
QWidget* WithFindBar(QWidget* view, FindBar* bar, QWidget* parent);

}  // namespace mibrox
