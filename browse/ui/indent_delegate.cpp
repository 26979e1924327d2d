// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/indent_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <utility>

#include "browse/text_find.h"

namespace mibrox {
namespace {

// The highlight behind a found text, and the text on it.
const QColor kHighlightBackground(255, 214, 0);
const QColor kHighlightText(Qt::black);

// The text with every character folded as the find folds it; as long as the text.
QString Folded(const QString& text) {
    // Each UTF-16 unit is replaced in place, so an index found in the folded text points at the
    // same character in the unfolded one; paintHighlight relies on this.
    QString folded(text);
    for (QChar& c : folded) c = QChar(static_cast<char16_t>(FoldedCharacter(c.unicode())));
    return folded;
}

}  // namespace

// Kept folded because paintHighlight folds only the shown text and then compares the two exactly.
// No repaint is requested here.
void IndentDelegate::setHighlight(const QString& text) { highlight_ = Folded(text); }

void IndentDelegate::setLayout(std::vector<int> indentPixels, std::vector<bool> rightBorders) {
    indentPixels_ = std::move(indentPixels);
    rightBorders_ = std::move(rightBorders);
}

// Gives 0 for a negative column, for one past the vector, and for every column until setLayout has
// been called.
int IndentDelegate::indentPixels(int column) const {
    return column >= 0 && static_cast<std::size_t>(column) < indentPixels_.size()
               ? indentPixels_[static_cast<std::size_t>(column)]
               : 0;
}

void IndentDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    // Fills the text, font, palette and alignment from the model. The text is then taken out of
    // the option, so that the style draws only the rest of the cell and the text can be drawn
    // below with the column's own indent.
    initStyleOption(&cell, index);
    const QString text = cell.text;
    cell.text.clear();
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    const bool selected = (cell.state & QStyle::State_Selected) != 0;
    const QVariant selectedBackground = index.data(kSelectedBackgroundRole);
    // Painted after the style, to cover its selection colour, and before the text, which it would
    // otherwise hide.
    if (selected && selectedBackground.isValid()) painter->fillRect(cell.rect, selectedBackground.value<QColor>());

    QColor pen = cell.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QVariant foreground = index.data(selected ? kSelectedForegroundRole : int(Qt::ForegroundRole));
    if (foreground.isValid()) pen = foreground.value<QColor>();

    const int column = index.column();
    const QRect area = textArea(cell, column);

    painter->save();
    painter->setPen(pen);
    painter->setFont(cell.font);
    // The highlight is sought in this cut text, not in the whole one: a match lost behind the
    // ellipsis, or running across the cut, is not marked.
    const QString shown = cell.fontMetrics.elidedText(text, Qt::ElideRight, area.width());
    painter->drawText(area, static_cast<int>(cell.displayAlignment.toInt()) | Qt::TextSingleLine, shown);
    if (!highlight_.isEmpty()) paintHighlight(painter, cell, area, shown);
    if (column >= 0 && static_cast<std::size_t>(column) < rightBorders_.size() &&
        rightBorders_[static_cast<std::size_t>(column)]) {
        painter->setPen(cell.palette.color(QPalette::Mid));
        // QRect's right edge is its last pixel column, so the line falls inside this cell and not
        // on its neighbour.
        painter->drawLine(cell.rect.topRight(), cell.rect.bottomRight());
    }
    painter->restore();
}

// Needs a non-empty highlight_: indexOf finds an empty string at every position and the step would
// be 0, so the loop would not end. The caller checks this.
void IndentDelegate::paintHighlight(QPainter* painter, const QStyleOptionViewItem& cell, const QRect& area,
                                    const QString& shown) const {
    const QString folded = Folded(shown);
    const QFontMetrics& metrics = cell.fontMetrics;
    const int width = metrics.horizontalAdvance(shown);
    // Finds where drawText puts the first letter. QRect::right() is left + width - 1, hence the +
    // 1: an area from 10 to 109 with text 30 wide gives 80 when right-aligned, 10 + 70 / 2 = 45
    // when centred, and 10 otherwise.
    const int left = cell.displayAlignment & Qt::AlignRight     ? area.right() + 1 - width
                     : cell.displayAlignment & Qt::AlignHCenter ? area.left() + (area.width() - width) / 2
                                                                : area.left();
    const int flags = static_cast<int>(cell.displayAlignment.toInt()) | Qt::TextSingleLine;
    // Goes on after the end of each match, so marks do not overlap: "aa" is marked once in "aaa".
    for (qsizetype at = folded.indexOf(highlight_); at >= 0; at = folded.indexOf(highlight_, at + highlight_.size())) {
        // Both edges are measured from the start of the shown text, the same origin drawText uses,
        // rather than by adding up the widths of pieces.
        const int from = left + metrics.horizontalAdvance(shown.left(at));
        const int to = left + metrics.horizontalAdvance(shown.left(at + highlight_.size()));
        const QRect mark(from, cell.rect.top() + 1, to - from, cell.rect.height() - 2);
        painter->fillRect(mark, kHighlightBackground);
        painter->save();
        // The whole text is drawn again, clipped to the mark, so the letters land exactly on those
        // already painted. The restore lifts the clip before the next mark.
        painter->setClipRect(mark);
        painter->setPen(kHighlightText);
        painter->drawText(area, flags, shown);
        painter->restore();
    }
}

// Used by both paint and helpEvent, so the tooltip judges by the width the text was really given.
// With an indent of 6 a cell from 0 to 99 becomes 6 to 99 when left-aligned and 0 to 93 when
// right-aligned; a centred cell ignores the indent.
QRect IndentDelegate::textArea(const QStyleOptionViewItem& cell, int column) const {
    const int indent = indentPixels(column);
    QRect area = cell.rect;
    if (cell.displayAlignment & Qt::AlignRight) area.setRight(area.right() - indent);
    else if (!(cell.displayAlignment & Qt::AlignHCenter)) area.setLeft(area.left() + indent);
    return area;
}

bool IndentDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QString& text = cell.text;
    // The same cut as in paint: an unchanged result means the cell shows its text whole. Hiding
    // then removes a tip left from another cell.
    if (cell.fontMetrics.elidedText(text, Qt::ElideRight, textArea(cell, index.column()).width()) == text) {
        QToolTip::hideText();
        return true;
    }
    // As plain text on one line: a sysop's name in angle brackets is no markup.
    const QString tip = QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
    // With the cell's rectangle given, Qt hides the tip once the mouse leaves the cell.
    QToolTip::showText(event->globalPos(), tip, view->viewport(), cell.rect);
    return true;
}

}  // namespace mibrox
