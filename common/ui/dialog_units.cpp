// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/dialog_units.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <cstdint>

namespace mibrox {
namespace {

// a * b / c rounded to the nearest whole number, halves away from zero (c > 0).
int MulDivRounded(int a, int b, int c) {
    const std::int64_t product = std::int64_t{a} * b;
    const std::int64_t half = c / 2;
    const std::int64_t q = product >= 0 ? (product + half) / c : -((-product + half) / c);
    return static_cast<int>(q);
}

// The average width of the 52 Latin letters, rounded to whole pixels.
int AverageCharWidth(const QFontMetrics& metrics) {
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return (letters / 26 + 1) / 2;
}

}  // namespace

DialogUnits::DialogUnits(int averageCharWidth, int charHeight)
    : baseX_(std::max(averageCharWidth, 4)), baseY_(std::max(charHeight, 8)) {}

DialogUnits::DialogUnits(const QFont& font)
    : DialogUnits(AverageCharWidth(QFontMetrics(font)), QFontMetrics(font).height()) {}

DialogUnits::DialogUnits(const QWidget& widget) : DialogUnits(widget.font()) {}

int DialogUnits::toPixelsX(int du) const { return MulDivRounded(du, baseX_, 4); }
int DialogUnits::toPixelsY(int du) const { return MulDivRounded(du, baseY_, 8); }
int DialogUnits::fromPixelsX(int px) const { return MulDivRounded(px, 4, baseX_); }
int DialogUnits::fromPixelsY(int px) const { return MulDivRounded(px, 8, baseY_); }

}  // namespace mibrox
