// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paints the cells of the program's lists as a list box does: the text set in from its aligned
// edge by the column's indent (the only margin), cut with an ellipsis where it does not fit,
// the colours the model gives, and the line at the right edge of the columns that have one. A
// cell cut short shows its whole text as its tooltip; a cell shown whole has none. The find
// bar's text is highlighted wherever a cell shows it, without regard to letter case as the
// find takes it (browse/text_find.h).

#include <QString>
#include <QStyledItemDelegate>
#include <vector>

namespace mibrox {

// Model roles for the colours of a selected cell (QColor; none: the palette's).
inline constexpr int kSelectedForegroundRole = Qt::UserRole + 1;
inline constexpr int kSelectedBackgroundRole = Qt::UserRole + 2;

class IndentDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Per column: the indent in pixels and whether it has the right-edge line; columns beyond
    // the lists have neither.
    void setLayout(std::vector<int> indentPixels, std::vector<bool> rightBorders);
    int indentPixels(int column) const;
    // The text to highlight; empty: none.
    void setHighlight(const QString& text);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    // Where the cell's text goes: the cell less the indent at its aligned edge.
    QRect textArea(const QStyleOptionViewItem& cell, int column) const;

    // Marks the highlighted text where `shown` holds it, drawn in `area` as the cell aligns it.
    void paintHighlight(QPainter* painter, const QStyleOptionViewItem& cell, const QRect& area,
                        const QString& shown) const;

    QString highlight_;  // folded
    std::vector<int> indentPixels_;
    std::vector<bool> rightBorders_;
};

}  // namespace mibrox
