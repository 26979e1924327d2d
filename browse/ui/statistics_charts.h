// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The charts of the statistics window, with Qt Charts: received and sent bytes stacked per day
// (per week or per month over a long period), with the sessions as a line on an axis of its own
// that keeps to the bytes axis's grid; and the sessions per hour of the day, completed and
// aborted stacked. The date labels are as many as the chart's width holds whole, and a bar is
// never wider than a few letters.

#include <QChartView>
#include <QImage>
#include <QString>
#include <vector>

#include "browse/day_groups.h"
#include "browse/session_statistics.h"

namespace mibrox {

// At most this many days are drawn: the last ones of a longer range.
inline constexpr std::size_t kMostChartDays = 3 * 366;

// The days the daily chart draws: every calendar day of the statistics, the last
// kMostChartDays of a longer range.
std::vector<DayFigures> ChartDays(const SessionStatistics& statistics);

// A chart of bars that the keyboard walks as well as the mouse: the bar under the mouse, or the
// one chosen with Left, Right, Home and End while the chart has the focus, is drawn selected and
// told. Taking the focus chooses the last bar when none is chosen.
class BarChartView final : public QChartView {
    Q_OBJECT

public:
    BarChartView(QChart* chart, int bars, QWidget* parent);

    // Chooses `bar` (-1: none) and tells it.
    void choose(int bar, bool byMouse = false);
    // The chart as drawn, without the chosen bar and the focus frame.
    QPixmap plainPicture();

signals:
    void chosen(int bar, bool byMouse);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void selectBars(int bar);

    int bars_;
    int current_ = -1;
    bool plain_ = false;  // drawing the plain picture
};

// The bars of `groups`, one per group, labelled with dates (four-digit years when asked).
BarChartView* MakeDailyChart(const std::vector<DayGroup>& groups, bool fourDigitYears, QWidget* parent);
// The bars of the hours 0 to 23.
BarChartView* MakeHourlyChart(const SessionStatistics& statistics, QWidget* parent);

// The chart as a picture under a heading of two lines: the title and the period, which a PNG
// file also keeps as its Title and Description.
QImage ChartPicture(BarChartView& view, const QString& title, const QString& period);

}  // namespace mibrox
