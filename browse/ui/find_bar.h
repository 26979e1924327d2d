// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The find bar under a list: a text looked for, without regard to letter case, in every
// column's shown text of the rows. As the text is typed, its matches are highlighted in the
// visible rows and the first row holding it from the current one on becomes current; F3
// (Shift+F3) goes to the next (previous) one, round past the end. The bar says which match of
// how many the current row is ("n из m") and when the search went round. The shown texts are
// folded into an index (browse/text_index.h) from when the bar opens, and index and search are done
// in slices between the window's events; a search started while one runs replaces it. Esc
// closes the bar.

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "browse/text_find.h"
#include "browse/text_index.h"

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace mibrox {

class FindBar final : public QWidget {
    Q_OBJECT

public:
    // The bar starts hidden; it searches the rows of `view`'s model, their cells' display
    // texts.
    explicit FindBar(QAbstractItemView* view, QWidget* parent = nullptr);
    // The same over the texts `texts` gives for the rows of `view`.
    FindBar(QAbstractItemView* view, ListTexts texts, QWidget* parent = nullptr);

    // Ctrl+F: shows the bar with its text selected.
    void open();
    // F3 and Shift+F3: the next or previous row holding the text, from the current row on; with
    // no text yet, the bar opens instead.
    void findNext();
    void findPrevious();
    bool searching() const { return search_.has_value(); }
    QString text() const;

    // Per item, whether it holds `text`, when the last search found that text and the rows have
    // not changed since; else null.
    const std::vector<char>* itemsHolding(const QString& text) const;

    // Shows the button "Только найденные" (and its key, Ctrl+Shift+F, in the bar's window): it
    // raises onlyFound with the text.
    void offerOnlyFound();

signals:
    // "не найдено" when no row holds the text, the notice of a search gone round, else empty.
    void message(const QString& text);
    // "Только найденные" with a text to find.
    void onlyFound(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Search {
        TextFinder finder;
        bool forward;
        bool fromCurrent;
        std::size_t marked = 0;  // items looked at so far
    };

    void start(bool forward, bool fromCurrent);
    void textTyped(const QString& text);
    void step();
    void finish();
    void stop();
    // The rows changed: the index and the matches no longer hold.
    void rowsChanged();
    // The shown order changed: the matches no longer hold in it.
    void orderChanged();
    void closeBar();
    void highlight(const QString& text);
    void askOnlyFound();

    QAbstractItemView* view_;
    ListTexts texts_;
    QLineEdit* text_;
    QLabel* status_;
    QPushButton* onlyFound_;
    QTimer* timer_;
    TextIndex index_;
    std::string itemText_;  // the text of the item being indexed
    std::optional<Search> search_;
    std::vector<char> found_;  // per item: holds the text of the search
    // The last search's needle and its matching rows in the shown order, ascending.
    std::optional<std::string> matchedNeedle_;
    std::vector<std::size_t> matchingRows_;
};

// `view` with `bar` under it, in one widget.
QWidget* WithFindBar(QWidget* view, FindBar* bar, QWidget* parent);

}  // namespace mibrox
