// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog units: the font-relative units in which windows, column widths and stored window
// geometry are measured. A horizontal unit is a quarter of the font's average character width,
// a vertical unit an eighth of its character height. Both base sizes are whole pixels of at
// least 4 and 8, so every conversion dialog units -> pixels -> dialog units returns the number
// it started from.

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace mibrox {

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    explicit DialogUnits(const QWidget& widget);  // the widget's own font
    // Units of the given base sizes in pixels (raised to 4 and 8 when smaller).
    DialogUnits(int averageCharWidth, int charHeight);

    int averageCharWidth() const { return baseX_; }
    int charHeight() const { return baseY_; }

    int toPixelsX(int du) const;
    int toPixelsY(int du) const;
    int fromPixelsX(int px) const;
    int fromPixelsY(int px) const;

    QPoint toPixels(QPoint du) const { return {toPixelsX(du.x()), toPixelsY(du.y())}; }
    QSize toPixels(QSize du) const { return {toPixelsX(du.width()), toPixelsY(du.height())}; }
    QRect toPixels(const QRect& du) const { return {toPixels(du.topLeft()), toPixels(du.size())}; }
    QPoint fromPixels(QPoint px) const { return {fromPixelsX(px.x()), fromPixelsY(px.y())}; }
    QSize fromPixels(QSize px) const { return {fromPixelsX(px.width()), fromPixelsY(px.height())}; }
    QRect fromPixels(const QRect& px) const { return {fromPixels(px.topLeft()), fromPixels(px.size())}; }

private:
    int baseX_;
    int baseY_;
};

}  // namespace mibrox
