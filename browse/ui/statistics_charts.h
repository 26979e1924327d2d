#pragma once
// The charts of the statistics window, with Qt Charts: received and sent bytes per calendar day
// stacked, with the sessions per day as a line on an axis of its own; and the sessions per hour
// of the day, completed and aborted stacked.

#include <functional>
#include <vector>

#include "browse/session_statistics.h"

class QChartView;
class QWidget;

namespace mibrox {

// At most this many days are drawn: the last ones of a longer range.
inline constexpr std::size_t kMostChartDays = 3 * 366;

// The days the daily chart draws: every calendar day of the statistics, the last
// kMostChartDays of a longer range.
std::vector<DayFigures> ChartDays(const SessionStatistics& statistics);

// `hovered` gets the day under the mouse, or nullptr when the mouse leaves the bars.
QChartView* MakeDailyChart(const std::vector<DayFigures>& days, std::function<void(const DayFigures*)> hovered,
                           QWidget* parent);
QChartView* MakeHourlyChart(const SessionStatistics& statistics, QWidget* parent);

}  // namespace mibrox
