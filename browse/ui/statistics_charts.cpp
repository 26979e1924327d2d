/*
 * Turns collected session statistics into two ready Qt chart views, one with a place per day and
 * one with a place per hour. ChartDays trims the days first; its result goes to MakeDailyChart,
 * which draws from that vector alone and keeps copies of it for the mouse callback. Both makers
 * fill bar sets, add the series to a chart, then add and attach the axes, since Qt attaches an
 * axis only when the chart already holds both it and the series. ViewOf comes last and hands the
 * chart over to the view it returns.
 */
#include "browse/ui/statistics_charts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "core/calendar.h"

namespace mibrox {
namespace {

const QColor kReceivedColour(0x2e, 0x7d, 0x32);  // green
const QColor kSentColour(0x1e, 0x63, 0xb4);      // blue
const QColor kSessionsColour(0xc6, 0x28, 0x28);  // red
const QColor kCompletedColour = kReceivedColour;
const QColor kAbortedColour = kSessionsColour;
const QColor kOtherColour(0x9e, 0x9e, 0x9e);

// Shared by all three rules of LabelledDays: 16 days, 16 weeks (112 days) or 16 month starts.
constexpr int kMostLabels = 16;

struct ByteUnit {
    double divisor;
    const char* name;
};

// The unit in which the largest day reads at least 1.
ByteUnit UnitFor(std::uint64_t largest) {
    // Largest unit first, so the first match wins: 3 MiB fails the GiB test and stops at MiB.
    // Below 1024 bytes, zero included, the fallback has divisor 1, so callers can divide without a
    // check.
    static const ByteUnit kUnits[] = {{1024.0 * 1024 * 1024, "GiB"}, {1024.0 * 1024, "MiB"}, {1024.0, "KiB"}};
    for (const ByteUnit& unit : kUnits)
        if (static_cast<double>(largest) >= unit.divisor) return unit;
    return {1, "B"};
}

// Pads day and month to two digits: 7 March 2026 reads "07.03", or "07.03.26" with the year.
QString DayLabel(DayNumber day, bool withYear) {
    const CivilDate d = CivilFromDay(day);
    QString text = QStringLiteral("%1.%2").arg(d.day, 2, 10, QLatin1Char('0')).arg(d.month, 2, 10, QLatin1Char('0'));
    if (withYear) text += QStringLiteral(".%1").arg(d.year % 100, 2, 10, QLatin1Char('0'));
    return text;
}

// Which days carry a label: each day of a short range, each Monday of a few months, else the
// first of every month (or of every second, third... month), so that at most kMostLabels show.
std::vector<std::size_t> LabelledDays(const std::vector<DayFigures>& days) {
    std::vector<std::size_t> labelled;
    const std::size_t count = days.size();
    if (count <= kMostLabels) {
        for (std::size_t i = 0; i < count; ++i) labelled.push_back(i);
        return labelled;
    }
    // 112 consecutive days hold exactly 16 Mondays, so this range needs no further thinning.
    if (count <= 7 * kMostLabels) {
        for (std::size_t i = 0; i < count; ++i)
            if (Weekday(days[i].day) == 1) labelled.push_back(i);
        return labelled;
    }
    std::vector<std::size_t> monthStarts;
    for (std::size_t i = 0; i < count; ++i)
        if (CivilFromDay(days[i].day).day == 1) monthStarts.push_back(i);
    // Rounded up, so the limit holds: 37 month starts give (37 + 15) / 16 = 3, and every third one
    // makes 13 labels. Rounding down would give 2 and 19 labels.
    const std::size_t step = (monthStarts.size() + kMostLabels - 1) / kMostLabels;
    for (std::size_t i = 0; i < monthStarts.size(); i += std::max<std::size_t>(step, 1))
        labelled.push_back(monthStarts[i]);
    return labelled;
}

// The set has no parent: it belongs to the caller until a series takes it.
QBarSet* BarSet(const QString& name, const QColor& colour) {
    auto* set = new QBarSet(name);
    set->setColor(colour);
    set->setBorderColor(colour);
    return set;
}

// The axis of session counts, from 0 to at least 5, for `series`.
void AddSessionCountAxis(QChart* chart, QAbstractSeries* series, std::uint64_t most, Qt::Alignment side) {
    auto* count = new QValueAxis;
    count->setTitleText(QStringLiteral("Сеансов"));
    count->setLabelFormat(QStringLiteral("%d"));
    count->setMin(0);
    // With a maximum of 1 or 2 the ticks would fall between whole numbers, which the "%d" format
    // cannot show.
    count->setMax(std::max<double>(5, static_cast<double>(most)));
    count->applyNiceNumbers();
    chart->addAxis(count, side);
    series->attachAxis(count);
}

QChartView* ViewOf(QChart* chart, QWidget* parent) {
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

}  // namespace

std::vector<DayFigures> ChartDays(const SessionStatistics& statistics) {
    std::vector<DayFigures> days;
    ForEachCalendarDay(statistics, [&](const DayFigures& day) {
        // Counted back from the last day, which has distance 0, so exactly kMostChartDays
        // distances pass.
        if (statistics.lastDay - day.day < static_cast<DayNumber>(kMostChartDays)) days.push_back(day);
    });
    return days;
}

QChartView* MakeDailyChart(const std::vector<DayFigures>& days, std::function<void(const DayFigures*)> hovered,
                           QWidget* parent) {
    std::uint64_t largest = 0;
    std::uint64_t mostSessions = 0;
    for (const DayFigures& day : days) {
        // The two sets are stacked, so the height of a bar is their sum: 3 MiB received and 2 MiB
        // sent need an axis up to 5 MiB.
        largest = std::max(largest, day.tally.received + day.tally.sent);
        mostSessions = std::max(mostSessions, day.tally.sessions);
    }
    const ByteUnit unit = UnitFor(largest);

    QBarSet* received = BarSet(QStringLiteral("Принято"), kReceivedColour);
    QBarSet* sent = BarSet(QStringLiteral("Отправлено"), kSentColour);
    auto* sessions = new QLineSeries;
    sessions->setName(QStringLiteral("Сеансов"));
    sessions->setColor(kSessionsColour);
    sessions->setPointsVisible(days.size() <= 62);
    for (std::size_t i = 0; i < days.size(); ++i) {
        *received << static_cast<double>(days[i].tally.received) / unit.divisor;
        *sent << static_cast<double>(days[i].tally.sent) / unit.divisor;
        // The line uses the day's index as x, the same place at which the bar series centres its
        // bar, so point and bar line up.
        sessions->append(static_cast<double>(i), static_cast<double>(days[i].tally.sessions));
    }
    auto* bars = new QStackedBarSeries;
    bars->append(received);
    bars->append(sent);
    bars->setBarWidth(days.size() > 120 ? 1.0 : 0.8);

    auto* chart = new QChart;
    chart->addSeries(bars);
    chart->addSeries(sessions);

    auto* dates = new QCategoryAxis;
    dates->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Bars are centred on 0, 1, 2..., so half a place is added at each end: 10 days run from -0.5
    // to 9.5 and the outer bars are not cut.
    dates->setStartValue(-0.5);
    dates->setRange(-0.5, static_cast<double>(days.size()) - 0.5);
    // QCategoryAxis ignores a label it already has. Within one year day and month are unique; over
    // several years the same date comes again, so the year has to be added.
    const bool withYear = !days.empty() && CivilFromDay(days.front().day).year != CivilFromDay(days.back().day).year;
    for (const std::size_t i : LabelledDays(days))
        dates->append(DayLabel(days[i].day, withYear), static_cast<double>(i));
    dates->setGridLineVisible(false);
    chart->addAxis(dates, Qt::AlignBottom);
    bars->attachAxis(dates);
    sessions->attachAxis(dates);

    auto* bytes = new QValueAxis;
    bytes->setTitleText(QStringLiteral("Байты, %1").arg(QLatin1String(unit.name)));
    bytes->setLabelFormat(QStringLiteral("%.1f"));
    bytes->setMin(0);
    // At least 1, so that days without traffic still give the axis a range above zero.
    bytes->setMax(std::max(1.0, static_cast<double>(largest) / unit.divisor));
    bytes->applyNiceNumbers();
    chart->addAxis(bytes, Qt::AlignLeft);
    bars->attachAxis(bytes);

    AddSessionCountAxis(chart, sessions, mostSessions, Qt::AlignRight);

    // Holds its own copy of the days, because the caller's vector may be gone when the mouse
    // moves. The pointer passed to `hovered` leads into that copy, so the receiver should use it
    // during the call and not delete it.
    const auto tell = [days, hovered](bool over, int index) {
        if (!hovered) return;
        // The index is checked before use; leaving a bar and an index out of range both end as
        // nullptr.
        const bool known = over && index >= 0 && static_cast<std::size_t>(index) < days.size();
        hovered(known ? &days[static_cast<std::size_t>(index)] : nullptr);
    };
    QObject::connect(received, &QBarSet::hovered, chart, tell);
    QObject::connect(sent, &QBarSet::hovered, chart, tell);
    return ViewOf(chart, parent);
}

QChartView* MakeHourlyChart(const SessionStatistics& statistics, QWidget* parent) {
    QBarSet* completed = BarSet(QStringLiteral("Завершено"), kCompletedColour);
    QBarSet* aborted = BarSet(QStringLiteral("Прервано"), kAbortedColour);
    QBarSet* other = BarSet(QStringLiteral("Прочие"), kOtherColour);
    QStringList hours;
    std::uint64_t most = 0;
    std::uint64_t others = 0;
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        // The three parts add up to the sessions of the hour: 10 sessions with 6 completed and 3
        // aborted leave 1 other. The subtraction is unsigned and counts on completed plus aborted
        // not exceeding sessions.
        const SessionTally& t = statistics.hours[static_cast<std::size_t>(hour)];
        *completed << static_cast<double>(t.completed);
        *aborted << static_cast<double>(t.aborted);
        *other << static_cast<double>(t.sessions - t.completed - t.aborted);
        others += t.sessions - t.completed - t.aborted;
        most = std::max(most, t.sessions);
        hours << QString::number(hour);
    }
    auto* bars = new QStackedBarSeries;
    bars->append(completed);
    bars->append(aborted);
    // An empty third set would still take a place in the legend. A set that no series has taken
    // has no owner, so it is deleted here.
    if (others > 0) bars->append(other);
    else delete other;

    auto* chart = new QChart;
    chart->addSeries(bars);
    auto* axisHours = new QBarCategoryAxis;
    axisHours->append(hours);
    axisHours->setTitleText(QStringLiteral("Час"));
    chart->addAxis(axisHours, Qt::AlignBottom);
    bars->attachAxis(axisHours);
    AddSessionCountAxis(chart, bars, most, Qt::AlignLeft);
    return ViewOf(chart, parent);
}

}  // namespace mibrox
