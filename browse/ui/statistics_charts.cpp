// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/statistics_charts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QKeyEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "core/calendar.h"

namespace mibrox {
namespace {

// Builds two bar charts from session statistics, one of bytes and session counts by groups of days
// and one of session outcomes by hour, and renders either as a titled image. ChartDays() picks the
// days nearest the end of the statistics; MakeDailyChart() takes groups of days, scales them to
// one byte unit and refits labels and bar width whenever the plot area changes. Both charts sit in
// a BarChartView, where hovering, keys and focus all go through choose(), which keeps the chosen
// bar in current_. ChartPicture() relies on plainPicture() to leave that choice and the focus
// frame out.
const QColor kReceivedColour(0x2e, 0x7d, 0x32);  // green
const QColor kSentColour(0x1e, 0x63, 0xb4);      // blue
const QColor kSessionsColour(0xc6, 0x28, 0x28);  // red
const QColor kCompletedColour = kReceivedColour;
const QColor kAbortedColour = kSessionsColour;
const QColor kOtherColour(0x9e, 0x9e, 0x9e);

// The widest a bar is drawn, in heights of the label font: a period of one day shows a bar, not
// a wall.
constexpr double kWidestBarInLines = 4;

struct ByteUnit {
    double divisor;
    const char* name;
};

// The unit in which the largest group reads at least 1.
ByteUnit UnitFor(std::uint64_t largest) {
    // Largest unit first, so the first match wins: 5242880 bytes fail the GiB test and read as 5.0
    // MiB.
    static const ByteUnit kUnits[] = {{1024.0 * 1024 * 1024, "GiB"}, {1024.0 * 1024, "MiB"}, {1024.0, "KiB"}};
    for (const ByteUnit& unit : kUnits)
        if (static_cast<double>(largest) >= unit.divisor) return unit;
    // Below 1024, zero included, the divisor is 1, so callers can always divide by it.
    return {1, "B"};
}

// fourDigitYears overrides withYear. 7 September 1998 gives "07.09", "07.09.98" or "07.09.1998".
QString DayLabel(DayNumber day, bool withYear, bool fourDigitYears) {
    const CivilDate d = CivilFromDay(day);
    QString text = QStringLiteral("%1.%2").arg(d.day, 2, 10, QLatin1Char('0')).arg(d.month, 2, 10, QLatin1Char('0'));
    if (fourDigitYears) text += QStringLiteral(".%1").arg(d.year, 4, 10, QLatin1Char('0'));
    else if (withYear) text += QStringLiteral(".%1").arg(d.year % 100, 2, 10, QLatin1Char('0'));
    return text;
}

// Which days may carry a label, from the densest choice to the sparsest: every day (or every
// second or third), every Monday (or every second), the first of every month (of every second,
// third or sixth month), the first of every year (of every second, fifth, tenth year).
struct LabelLevel {
    enum Kind { EveryDay, Mondays, MonthStarts, YearStarts } kind;
    int step;
};
// The order matters: LabelledDays() stops at the first level that fits.
constexpr LabelLevel kLabelLevels[] = {
    {LabelLevel::EveryDay, 1},    {LabelLevel::EveryDay, 2},    {LabelLevel::EveryDay, 3},
    {LabelLevel::Mondays, 1},     {LabelLevel::Mondays, 2},     {LabelLevel::MonthStarts, 1},
    {LabelLevel::MonthStarts, 2}, {LabelLevel::MonthStarts, 3}, {LabelLevel::MonthStarts, 6},
    {LabelLevel::YearStarts, 1},  {LabelLevel::YearStarts, 2},  {LabelLevel::YearStarts, 5},
    {LabelLevel::YearStarts, 10},
};

bool Labelled(DayNumber day, DayNumber first, const LabelLevel& level) {
    switch (level.kind) {
        // Counted from the first day of the period, so that day itself is labelled at each of
        // these steps.
        case LabelLevel::EveryDay: return (day - first) % level.step == 0;
        case LabelLevel::Mondays: {
            // Monday is weekday 1, which gives 0 days to wait; a Wednesday (3) gives (8 - 3) % 7 =
            // 5 days.
            const DayNumber firstMonday = first + (8 - Weekday(first)) % 7;
            // Whole weeks since the first Monday: with step 2, Mondays 0, 2, 4 and so on are
            // labelled.
            return Weekday(day) == 1 && (day - firstMonday) / 7 % level.step == 0;
        }
        case LabelLevel::MonthStarts: {
            const CivilDate d = CivilFromDay(day);
            // Counted from January, not from the period's start, so labels stay on the same months
            // when the period moves. Step 3 gives January, April, July and October.
            return d.day == 1 && (d.month - 1) % level.step == 0;
        }
        case LabelLevel::YearStarts: {
            const CivilDate d = CivilFromDay(day);
            return d.day == 1 && d.month == 1 && d.year % level.step == 0;
        }
    }
    return false;
}

// The days to label from `first` to `last`: the densest choice that gives at most `most`
// labels, and at least one.
std::vector<DayNumber> LabelledDays(DayNumber first, DayNumber last, std::size_t most) {
    for (const LabelLevel& level : kLabelLevels) {
        std::vector<DayNumber> days;
        // Stops once one label too many is found, which is enough to reject the level. For 31 days
        // and at most 10 labels, steps of 1, 2 and 3 days would give 31, 16 and 11 labels, so the
        // choice falls to Mondays, of which there are 4 or 5.
        for (DayNumber day = first; day <= last && days.size() <= most; ++day)
            if (Labelled(day, first, level)) days.push_back(day);
        // A level can also match no day, such as Mondays in a period from Tuesday to Friday; the
        // search then goes on.
        if (!days.empty() && days.size() <= most) return days;
    }
    return {first};
}

// Where a day lies on the axis of the groups' bars (bar i spans i - 0.5 to i + 0.5).
double DayPosition(const std::vector<DayGroup>& groups, DayNumber day) {
    // Finds the first group that starts after the day; the one before it holds the day. Needs at
    // least one group, sorted by first day. A day before all groups is counted to group 0.
    const auto after =
        std::upper_bound(groups.begin(), groups.end(), day, [](DayNumber d, const DayGroup& g) { return d < g.first; });
    const auto index = static_cast<double>(std::max<std::ptrdiff_t>(0, after - groups.begin() - 1));
    const DayGroup& group = groups[static_cast<std::size_t>(index)];
    const double length = static_cast<double>(group.last - group.first + 1);
    // The middle of the day's share of the bar. The third day of a seven-day group at index 2 lies
    // at 2 - 0.5 + 2.5 / 7, about 1.86; a one-day group gives the index itself.
    return index - 0.5 + (static_cast<double>(day - group.first) + 0.5) / length;
}

// The chosen bar shows in a darker shade of the same colour. The bar series that the set is
// appended to takes ownership of it.
QBarSet* BarSet(const QString& name, const QColor& colour) {
    auto* set = new QBarSet(name);
    set->setColor(colour);
    set->setBorderColor(colour);
    set->setSelectedColor(colour.darker(170));
    return set;
}

// The least of 1, 2, 5, 10, 20, 50... that is at least `value`.
double NiceStep(double value) {
    // For 23 the candidates 1, 2, 5, 10 and 20 fail and 50 is returned; 0 gives 1. The results are
    // whole numbers, which the count axis depends on.
    double step = 1;
    for (;;) {
        for (const double factor : {1.0, 2.0, 5.0})
            if (step * factor >= value) return step * factor;
        step *= 10;
    }
}

// The axis of session counts, from 0 to at least 5, for `series`.
QValueAxis* AddSessionCountAxis(QChart* chart, QAbstractSeries* series, std::uint64_t most, Qt::Alignment side) {
    auto* count = new QValueAxis;
    count->setTitleText(QStringLiteral("Сеансов"));
    count->setLabelFormat(QStringLiteral("%d"));
    count->setMin(0);
    count->setMax(std::max<double>(5, static_cast<double>(most)));
    // Rounds the range set above and picks the tick count, so it has to follow setMin() and
    // setMax().
    count->applyNiceNumbers();
    // The chart must own both the series and the axis before they can be attached to each other.
    chart->addAxis(count, side);
    series->attachAxis(count);
    return count;
}

// Places the session counts on the ticks of `bytes`, with whole numbers at each, and leaves the
// grid to `bytes`: one grid for both axes.
void KeepToGridOf(const QValueAxis* bytes, QValueAxis* count, std::uint64_t most) {
    // `bytes` needs its final tick count by now, so applyNiceNumbers() has to run on it first.
    const int intervals = std::max(1, bytes->tickCount() - 1);
    // Five ticks make 4 intervals; 23 sessions need ceil(23 / 4) = 6 per interval, rounded up to
    // 10, so the axis runs from 0 to 40. Counting at least one session keeps the step above zero.
    const double step = NiceStep(std::ceil(static_cast<double>(std::max<std::uint64_t>(most, 1)) / intervals));
    count->setTickCount(intervals + 1);
    count->setRange(0, step * intervals);
    count->setGridLineVisible(false);
    count->setMinorGridLineVisible(false);
}

// The bar sets of the chart's bar series.
std::vector<QBarSet*> BarSetsOf(const QChart& chart) {
    std::vector<QBarSet*> sets;
    // Line and scatter series fail the cast and are passed over.
    for (QAbstractSeries* series : chart.series())
        if (auto* barSeries = qobject_cast<QAbstractBarSeries*>(series))
            for (QBarSet* set : barSeries->barSets()) sets.push_back(set);
    return sets;
}

void SetUpChart(QChart* chart) {
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Bars stand at full height at once, so plainPicture() cannot catch them half grown.
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
}

}  // namespace

// The chart must already contain its bar series, as only sets found here are connected to
// hovering. `bars` has to match the number of values in each set, because choose() limits the
// index by it. The view takes ownership of the chart.
BarChartView::BarChartView(QChart* chart, int bars, QWidget* parent) : QChartView(chart, parent), bars_(bars) {
    SetUpChart(chart);
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::StrongFocus);
    for (QBarSet* set : BarSetsOf(*chart))
        connect(set, &QBarSet::hovered, this, [this](bool over, int index) { choose(over ? index : -1, true); });
}

// An index outside the bars means no choice and becomes -1. The signal is sent even when the bar
// stays the same.
void BarChartView::choose(int bar, bool byMouse) {
    current_ = bar >= 0 && bar < bars_ ? bar : -1;
    selectBars(current_);
    emit chosen(current_, byMouse);
}

// Marks the same index in each set, so all parts of a stacked bar darken together. -1 just clears
// the marks.
void BarChartView::selectBars(int bar) {
    for (QBarSet* set : BarSetsOf(*chart())) {
        set->deselectAllBars();
        if (bar >= 0) set->selectBar(bar);
    }
}

// Changes the marks through selectBars() rather than choose(), so current_ survives and listeners
// hear nothing. plain_ must stay set during grab(), which calls paintEvent() before it returns.
QPixmap BarChartView::plainPicture() {
    plain_ = true;
    selectBars(-1);
    const QPixmap picture = grab();
    selectBars(current_);
    plain_ = false;
    return picture;
}

void BarChartView::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier is let through so that arrows on the numeric keypad work; other modified
    // keys go to the base class.
    if (bars_ == 0 || event->modifiers() & ~Qt::KeypadModifier) {
        QChartView::keyPressEvent(event);
        return;
    }
    // No choice counts as one past the end, so Left then picks the last bar: of 24 bars, max(0, 24
    // - 1) = 23. Right picks it too, and both keys stop at the ends.
    const int from = current_ < 0 ? bars_ : current_;
    switch (event->key()) {
        case Qt::Key_Left: choose(std::max(0, from - 1)); break;
        case Qt::Key_Right: choose(current_ < 0 ? bars_ - 1 : std::min(bars_ - 1, current_ + 1)); break;
        case Qt::Key_Home: choose(0); break;
        case Qt::Key_End: choose(bars_ - 1); break;
        default: QChartView::keyPressEvent(event); return;
    }
    event->accept();
}

void BarChartView::focusInEvent(QFocusEvent* event) {
    QChartView::focusInEvent(event);
    // Keyboard users start with a bar already chosen, the last one; an earlier choice is kept.
    if (current_ < 0 && bars_ > 0) choose(bars_ - 1);
    viewport()->update();
}

void BarChartView::paintEvent(QPaintEvent* event) {
    QChartView::paintEvent(event);
    // The frame comes after the base class has painted, or the chart would cover it.
    if (!hasFocus() || plain_) return;
    // A frame in the highlight colour: the chart takes the arrow keys.
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on the rectangle, so without the inset its outer half would be
    // cut off.
    painter.drawRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1));
}

std::vector<DayFigures> ChartDays(const SessionStatistics& statistics) {
    std::vector<DayFigures> days;
    ForEachCalendarDay(statistics, [&](const DayFigures& day) {
        // Keeps distances of 0 to kMostChartDays - 1 from the last day, so a longer period loses
        // its earliest days.
        if (statistics.lastDay - day.day < static_cast<DayNumber>(kMostChartDays)) days.push_back(day);
    });
    return days;
}

BarChartView* MakeDailyChart(const std::vector<DayGroup>& groups, bool fourDigitYears, QWidget* parent) {
    std::uint64_t largest = 0;
    std::uint64_t mostSessions = 0;
    for (const DayGroup& group : groups) {
        // The two parts are stacked, so their sum is the height of the bar.
        largest = std::max(largest, group.tally.received + group.tally.sent);
        mostSessions = std::max(mostSessions, group.tally.sessions);
    }
    const ByteUnit unit = UnitFor(largest);

    QBarSet* received = BarSet(QStringLiteral("Принято"), kReceivedColour);
    QBarSet* sent = BarSet(QStringLiteral("Отправлено"), kSentColour);
    auto* sessions = new QLineSeries;
    sessions->setName(QStringLiteral("Сеансов"));
    sessions->setColor(kSessionsColour);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        *received << static_cast<double>(groups[i].tally.received) / unit.divisor;
        *sent << static_cast<double>(groups[i].tally.sent) / unit.divisor;
        // Bar i is centred on x = i, which puts the point of the line over its bar.
        sessions->append(static_cast<double>(i), static_cast<double>(groups[i].tally.sessions));
    }
    auto* bars = new QStackedBarSeries;
    bars->append(received);
    bars->append(sent);

    auto* chart = new QChart;
    chart->addSeries(bars);
    chart->addSeries(sessions);
    // Few bars: each count also as a dot, which shows even where the line has a single point.
    QScatterSeries* points = nullptr;
    if (groups.size() <= kMostDayBars) {
        points = new QScatterSeries;
        points->setColor(kSessionsColour);
        points->setBorderColor(kSessionsColour);
        // Copies the points, so the line has to be filled first.
        points->append(sessions->points());
        chart->addSeries(points);
    }

    // At least 1, so that the axis has a width and the slot width below is not divided by zero
    // when there are no groups.
    const int barCount = std::max<int>(1, static_cast<int>(groups.size()));
    // A plain bar category axis would label each bar; this one takes labels at free positions, as
    // DayPosition() gives them for days inside a group.
    auto* dates = new QCategoryAxis;
    dates->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    dates->setStartValue(-0.5);
    dates->setRange(-0.5, barCount - 0.5);
    dates->setGridLineVisible(false);
    dates->setTruncateLabels(false);
    chart->addAxis(dates, Qt::AlignBottom);
    bars->attachAxis(dates);
    sessions->attachAxis(dates);

    auto* bytes = new QValueAxis;
    bytes->setTitleText(QStringLiteral("Байты, %1").arg(QLatin1String(unit.name)));
    bytes->setLabelFormat(QStringLiteral("%.1f"));
    bytes->setMin(0);
    // Keeps the axis from collapsing to zero height when no bytes were transferred.
    bytes->setMax(std::max(1.0, static_cast<double>(largest) / unit.divisor));
    bytes->applyNiceNumbers();
    chart->addAxis(bytes, Qt::AlignLeft);
    bars->attachAxis(bytes);

    QValueAxis* count = AddSessionCountAxis(chart, sessions, mostSessions, Qt::AlignRight);
    KeepToGridOf(bytes, count, mostSessions);
    if (points) {
        // The dots share both axes with the line, or they would be drawn to another scale. Their
        // legend entry is hidden because the line already has one.
        points->attachAxis(dates);
        points->attachAxis(count);
        for (QLegendMarker* marker : chart->legend()->markers(points)) marker->setVisible(false);
    }

    auto* view = new BarChartView(chart, static_cast<int>(groups.size()), parent);
    // Everything below reads the first and last group.
    if (groups.empty()) return view;
    // Across a year boundary the same day and month can occur twice, and a category axis needs
    // distinct labels.
    const bool withYear = CivilFromDay(groups.front().first).year != CivilFromDay(groups.back().last).year;
    // The labels and the bar width follow the width of the plot.
    const auto fit = [groups, withYear, fourDigitYears, dates, bars, points, barCount](const QRectF& plot) {
        const QFontMetricsF metrics(dates->labelsFont());
        const double labelWidth = metrics.horizontalAdvance(DayLabel(groups.back().last, withYear, fourDigitYears));
        // Leaves one line height between labels: a plot 600 wide with labels of 40 and a height of
        // 15 takes 600 / 55, so 10 labels. A very narrow plot still gets one.
        const auto most = static_cast<std::size_t>(std::max(1.0, plot.width() / (labelWidth + metrics.height())));
        QStringList labels;
        std::vector<double> positions;
        for (const DayNumber day : LabelledDays(groups.front().first, groups.back().last, most)) {
            labels << DayLabel(day, withYear, fourDigitYears);
            positions.push_back(DayPosition(groups, day));
        }
        // Changing the labels can make the chart lay itself out anew and call this again, so equal
        // labels are left alone. Their positions depend on the days alone and are then equal too.
        if (labels != dates->categoriesLabels()) {
            for (const QString& label : dates->categoriesLabels()) dates->remove(label);
            for (qsizetype i = 0; i < labels.size(); ++i)
                dates->append(labels[i], positions[static_cast<std::size_t>(i)]);
        }
        const double slotWidth = plot.width() / barCount;
        const double widest = kWidestBarInLines * metrics.height();
        // The width is a share of the slot. With a font height of 15 the limit is 60: slots of 100
        // give 0.6, slots of 5 stop at 0.8.
        bars->setBarWidth(slotWidth > 0 ? std::min(0.8, widest / slotWidth) : 0.8);
        if (points) points->setMarkerSize(std::max(6.0, metrics.height() * 0.6));
    };
    QObject::connect(chart, &QChart::plotAreaChanged, view, fit);
    // The signal reports later changes only, so the first fit is made by hand.
    fit(chart->plotArea());
    return view;
}

BarChartView* MakeHourlyChart(const SessionStatistics& statistics, QWidget* parent) {
    QBarSet* completed = BarSet(QStringLiteral("Завершено"), kCompletedColour);
    QBarSet* aborted = BarSet(QStringLiteral("Прервано"), kAbortedColour);
    QBarSet* other = BarSet(QStringLiteral("Прочие"), kOtherColour);
    QStringList hours;
    std::uint64_t most = 0;
    std::uint64_t others = 0;
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        const SessionTally& t = statistics.hours[static_cast<std::size_t>(hour)];
        *completed << static_cast<double>(t.completed);
        *aborted << static_cast<double>(t.aborted);
        *other << static_cast<double>(t.sessions - t.completed - t.aborted);
        // completed and aborted together must not exceed sessions, or the unsigned difference
        // wraps. Of 10 sessions with 7 completed and 2 aborted, 1 is left over.
        others += t.sessions - t.completed - t.aborted;
        most = std::max(most, t.sessions);
        hours << QString::number(hour);
    }
    auto* bars = new QStackedBarSeries;
    bars->append(completed);
    bars->append(aborted);
    // An all-zero set would still take a place in the legend. Left out of the series it has no
    // owner, so it is deleted here.
    if (others > 0) bars->append(other);
    else delete other;

    auto* chart = new QChart;
    chart->addSeries(bars);
    // Here each bar has exactly one label, so the labels need no refitting.
    auto* axisHours = new QBarCategoryAxis;
    axisHours->append(hours);
    axisHours->setTitleText(QStringLiteral("Час"));
    axisHours->setTruncateLabels(false);
    chart->addAxis(axisHours, Qt::AlignBottom);
    bars->attachAxis(axisHours);
    AddSessionCountAxis(chart, bars, most, Qt::AlignLeft);
    return new BarChartView(chart, kHoursPerDay, parent);
}

QImage ChartPicture(BarChartView& view, const QString& title, const QString& period) {
    const QPixmap chart = view.plainPicture();
    const qreal ratio = chart.devicePixelRatio();
    // The pixmap counts device pixels and the layout below logical ones: at ratio 2, 1600 x 800
    // becomes 800 x 400.
    const QSize chartSize = (QSizeF(chart.size()) / ratio).toSize();
    QFont titleFont = view.font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics metrics(view.font());
    const int margin = metrics.height() / 2;
    // Title line and period line between two margins: heights of 20 and 16 with a margin of 8 make
    // 52.
    const int heading = margin + titleMetrics.height() + metrics.height() + margin;

    // Sized in device pixels again: 800 x (400 + 52) at ratio 2 gives 1600 x 904. The ratio has to
    // be set before the painter starts, so that the drawing below can use logical units.
    QImage image((QSizeF(chartSize.width(), chartSize.height() + heading) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, and the heading is not covered by the chart.
    image.fill(Qt::white);
    image.setText(QStringLiteral("Title"), title);  // kept in the PNG file's text too
    image.setText(QStringLiteral("Description"), period);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    // Texts too long for this width end in an ellipsis, each measured in the font it is drawn
    // with.
    const int width = chartSize.width() - 2 * margin;
    painter.setFont(titleFont);
    painter.drawText(QRect(margin, margin, width, titleMetrics.height()), Qt::AlignHCenter | Qt::AlignVCenter,
                     titleMetrics.elidedText(title, Qt::ElideRight, width));
    painter.setFont(view.font());
    painter.drawText(QRect(margin, margin + titleMetrics.height(), width, metrics.height()),
                     Qt::AlignHCenter | Qt::AlignVCenter, metrics.elidedText(period, Qt::ElideRight, width));
    // The pixmap carries the same ratio as the image, so it lands below the heading without being
    // rescaled.
    painter.drawPixmap(QPoint(0, heading), chart);
    return image;
}

}  // namespace mibrox
