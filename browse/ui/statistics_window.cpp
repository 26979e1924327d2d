// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/statistics_window.h"

#include <QChartView>
#include <QCursor>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <vector>

#include "browse/day_groups.h"
#include "browse/session_statistics.h"
#include "browse/statistics_rows.h"
#include "browse/ui/remembered_dialog.h"
#include "browse/ui/save_target.h"
#include "browse/ui/session_follower.h"
#include "browse/ui/statistics_charts.h"
#include "browse/ui/statistics_table.h"
#include "browse/ui/statistics_text.h"
#include "common/ui/dialog_units.h"
#include "common/ui/program_icon.h"
#include "common/ui/within_screen.h"
#include "config/program_state.h"
#include "config/ui/window_geometry.h"

namespace mibrox {
namespace {

// Builds and runs the modal statistics window of a session list. The figures are collected once,
// in the constructor, and the totals, charts, tables and saved files all read that one constant
// result. Tabs are made in the order of kStatisticsTables, and saving relies on it to get from the
// current tab back to its table. A chart reports the chosen bar by number, and the label under it
// turns that number into text from the same groups or hours the bars were drawn from.
constexpr const char* kSection = "Statistics";

// Days and hours show as charts, saved as a picture or as their table; nodes and lines as
// tables.
bool IsChart(StatisticsRows rows) { return rows == StatisticsRows::Days || rows == StatisticsRows::Hours; }

QString Count(std::uint64_t value) { return QString::number(value); }

// "С 7-DEC-26 по 22-DEC-26".
QString FromToText(DayNumber first, DayNumber last, bool fourDigitYears) {
    return QStringLiteral("С %1 по %2").arg(ShortDateText(first, fourDigitYears), ShortDateText(last, fourDigitYears));
}

// The period of the sessions' dates; empty when no session has a date.
QString PeriodText(const SessionStatistics& s) {
    if (s.firstDay == 0) return {};
    return FromToText(s.firstDay, s.lastDay, NeedsFourDigitYears(s.firstDay, s.lastDay));
}

QString TotalsText(const SessionStatistics& s) {
    const SessionTally& t = s.totals;
    QString text = QStringLiteral("Сеансов: %1, завершено: %2, прервано: %3.   Отправлено: %4, принято: %5.")
                       .arg(Count(t.sessions), Count(t.completed), Count(t.aborted), ByteSizeText(t.sent),
                            ByteSizeText(t.received));
    QString dates = PeriodText(s);
    // Undated sessions follow the period after a comma, or stand alone when no session has a date.
    // With neither, `dates` stays empty and the second line holds just the average speed.
    if (s.undated.sessions > 0)
        dates += (dates.isEmpty() ? QString() : QStringLiteral(", ")) +
                 QStringLiteral("без даты: %1").arg(Count(s.undated.sessions));
    if (!dates.isEmpty()) dates += QStringLiteral(".   ");
    return text + QLatin1Char('\n') + dates +
           QStringLiteral("Средняя скорость завершённых сеансов: %1 CPS.").arg(Count(t.averageCps()));
}

// What one bar of the daily chart stands for, in the prompt and on the saved picture.
struct GroupingWords {
    DayGrouping grouping;
    const char* figuresOf;  // "цифры дня"
    const char* bars;       // "по дням"
};
constexpr GroupingWords kGroupingWords[] = {
    {DayGrouping::Day, "цифры дня", "по дням"},
    {DayGrouping::Week, "цифры недели", "по неделям"},
    {DayGrouping::Month, "цифры месяца", "по месяцам"},
};

const GroupingWords& WordsOf(DayGrouping grouping) {
    for (const GroupingWords& words : kGroupingWords)
        if (words.grouping == grouping) return words;
    // A grouping without a row in the table falls back to the wording for days.
    return kGroupingWords[0];
}

QString ChoosePrompt(const char* figuresOf) {
    return QStringLiteral("Наведите указатель на столбец или выберите его стрелками, чтобы увидеть %1.")
        .arg(QString::fromUtf8(figuresOf));
}

QString GroupFiguresText(const DayGroup& group, bool fourDigitYears) {
    const SessionTally& t = group.tally;
    // A group of a single day shows one date, a longer one its first and last.
    const QString days = group.first == group.last ? ShortDateText(group.first, fourDigitYears)
                                                   : FromToText(group.first, group.last, fourDigitYears);
    return QStringLiteral("%1: сеансов %2 (завершено %3, прервано %4), отправлено %5, принято %6")
        .arg(days, Count(t.sessions), Count(t.completed), Count(t.aborted), ByteSizeText(t.sent),
             ByteSizeText(t.received));
}

QString HourFiguresText(int hour, const SessionTally& t) {
    // The first arg() fills both places of %1 with the hour padded to two digits, so hour 7 gives
    // "07:00–07:59"; the second call then fills %2 to %4 with the counts.
    return QStringLiteral("%1:00–%1:59: сеансов %2 (завершено %3, прервано %4)")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(Count(t.sessions), Count(t.completed), Count(t.aborted));
}

// The figures of the bar chosen in `chart` under it, and beside the pointer when the mouse
// chose it; `prompt` when none is chosen.
QLabel* FiguresLabel(BarChartView* chart, const QString& prompt, std::function<QString(int)> figures, QWidget* parent) {
    auto* label = new QLabel(prompt, parent);
    label->setWordWrap(true);
    // The label is the context object of the connection, so the connection ends with the label
    // that the lambda writes to. `figures` is called only for bars from 0 up, which lets the
    // callers index their arrays without checking for -1.
    QObject::connect(chart, &BarChartView::chosen, label, [label, prompt, figures](int bar, bool byMouse) {
        label->setText(bar < 0 ? prompt : figures(bar));
        // A choice made with the keyboard changes the label alone: the pointer may be far from the
        // bar, so no tooltip is shown or hidden.
        if (!byMouse) return;
        if (bar >= 0) QToolTip::showText(QCursor::pos(), label->text(), label);
        else QToolTip::hideText();
    });
    return label;
}

// A note under a chart: what it does not draw.
QLabel* Note(const QString& text, QWidget* parent) {
    auto* note = new QLabel(text, parent);
    note->setWordWrap(true);
    return note;
}

class StatisticsWindow final : public RememberedDialog {
public:
    // The member order matters: statistics_ is declared before fourDigitYears_, which is computed
    // from it. In the body, the tabs come before the final resize, because defaultSize() needs the
    // node table that page() creates.
    StatisticsWindow(const SessionList& sessions, const QString& listTitle, QWidget* parent, NodeOpener openNode)
        : RememberedDialog(kSection, parent),
          openNode_(std::move(openNode)),
          statistics_(CollectStatistics(sessions, &SessionFileStore)),
          fourDigitYears_(NeedsFourDigitYears(statistics_.firstDay, statistics_.lastDay)) {
        setObjectName(QStringLiteral("StatisticsWindow"));
        // setWindowFlags() replaces all the flags, so the title bar's buttons are each named here,
        // with minimize and maximize among them.
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                       Qt::WindowCloseButtonHint);
        setWindowTitle(QStringLiteral("Статистика - ") + listTitle);
        setWindowIcon(ProgramIcon());
        setModal(true);

        auto* layout = new QVBoxLayout(this);
        auto* totals = new QLabel(TotalsText(statistics_), this);
        totals->setObjectName(QStringLiteral("Totals"));
        totals->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(totals);

        tabs_ = new QTabWidget(this);
        tabs_->setObjectName(QStringLiteral("StatisticsTabs"));
        tabs_->tabBar()->setObjectName(QStringLiteral("StatisticsTabBar"));
        // The tab number must equal the index in kStatisticsTables, because save() looks the table
        // up by it. Adding or moving a tab outside this loop would save the wrong table.
        for (const StatisticsTableKind& kind : kStatisticsTables)
            tabs_->addTab(page(kind), QString::fromUtf8(kind.tab.data(), static_cast<qsizetype>(kind.tab.size())));
        layout->addWidget(tabs_, 1);
        addTabKeys();

        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto* save = new QPushButton(QStringLiteral("&Сохранить…"), this);
        save->setObjectName(QStringLiteral("SaveButton"));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter pressed elsewhere
        // in the window could then press this one.
        save->setAutoDefault(false);
        connect(save, &QPushButton::clicked, this, &StatisticsWindow::save);
        buttons->addWidget(save);
        auto* close = new QPushButton(QStringLiteral("&Закрыть"), this);
        close->setObjectName(QStringLiteral("CloseButton"));
        close->setAutoDefault(false);
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(close);
        layout->addLayout(buttons);
        // Needs nodes_ and the layout, so it stays after the tabs are filled.
        resize(defaultSize());
        // Following goes on while the window is open; its figures are those of the list as it was.
        TellOutOfDateWhenFollowed(this, [] { return true; });
    }

    // 560 by 320 dialog units, or wider to show the node table's columns whole, within the screen.
    QSize defaultSize() const {
        QSize size = DialogUnits(*this).toPixels(QSize(560, 320));
        const QMargins margins = layout()->contentsMargins();
        constexpr int kTabPaneFrame = 8;
        // The table does not fill the window: the layout's margins and the tab pane's border are
        // added to its width. A table 900 pixels wide with margins of 9 needs 900 + 9 + 9 + 8 =
        // 926.
        size.setWidth(std::max(size.width(), nodes_->wholeWidth() + margins.left() + margins.right() + kTabPaneFrame));
        // The limit is applied last, so a wide node table cannot push the window beyond the
        // screen.
        return WithinScreen(*this, size);
    }

    // exec() returns only when the window is closed, so the placing and the starting focus have to
    // come before it.
    void run() {
        showRemembered();
        tabs_->setFocus();
        exec();
    }

private:
    // Ctrl+Tab and Ctrl+PageDown open the next tab, Ctrl+Shift+Tab and Ctrl+PageUp the one
    // before, wherever the focus is in the window.
    void addTabKeys() {
        const auto step = [this](int by) {
            const int count = tabs_->count();
            // Adding `count` keeps the left side of % from going negative, as C++ would then give
            // a negative remainder. With four tabs, going back from 0 gives (0 - 1 + 4) % 4 = 3,
            // and going on from 3 gives 8 % 4 = 0.
            tabs_->setCurrentIndex((tabs_->currentIndex() + by + count) % count);
        };
        // Each shortcut copies `step`, a local that is gone by the time a key is pressed.
        for (const QKeySequence& keys :
             {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
            connect(new QShortcut(keys, this), &QShortcut::activated, this, [step] { step(1); });
        // Qt reports Shift+Tab as Key_Backtab on some platforms, so the combination is listed in
        // both forms.
        for (const QKeySequence& keys :
             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
              QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
            connect(new QShortcut(keys, this), &QShortcut::activated, this, [step] { step(-1); });
    }

    // The tab of a table, by where its rows come from.
    QWidget* page(const StatisticsTableKind& kind) {
        switch (kind.rows) {
            case StatisticsRows::Days: return daysPage();
            case StatisticsRows::Hours: return hoursPage();
            case StatisticsRows::Nodes:
                // The view's model refers to statistics_.nodes itself, which stays in place
                // because statistics_ is a constant member. The pointer is kept for defaultSize().
                nodes_ = new PartyTableView(statistics_.nodes, kind.id, this);
                nodes_->setObjectName(QStringLiteral("NodesTable"));
                connect(nodes_, &PartyTableView::partyChosen, this, &StatisticsWindow::showNode);
                return nodes_;
            case StatisticsRows::Lines: {
                // Nothing is connected to partyChosen here, so double-click or Enter on a line
                // opens nothing.
                auto* lines = new PartyTableView(statistics_.lines, kind.id, this);
                lines->setObjectName(QStringLiteral("LinesTable"));
                return lines;
            }
        }
        // An empty page for an unknown kind still takes up a tab, which keeps the later tab
        // numbers in step with kStatisticsTables.
        return new QWidget(this);
    }

    QWidget* daysPage() {
        auto* page = new QWidget(this);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        // At most kMostChartDays, 3 * 366 = 1098 days, so the chart may begin later than the
        // statistics do.
        const std::vector<DayFigures> days = ChartDays(statistics_);
        const DayGrouping grouping = GroupingFor(days.size());
        const GroupingWords& words = WordsOf(grouping);
        groupedBy_ = QString::fromUtf8(words.bars);
        // Kept in a member because the figures label and chartPicture() read it long after this
        // method returns. There is one bar per group in the same order, so a bar's number is its
        // index here.
        groups_ = GroupDays(days, grouping);
        daysChart_ = MakeDailyChart(groups_, fourDigitYears_, page);
        daysChart_->setObjectName(QStringLiteral("DaysChart"));
        auto* figures = FiguresLabel(
            daysChart_, ChoosePrompt(words.figuresOf),
            [this](int bar) { return GroupFiguresText(groups_[static_cast<std::size_t>(bar)], fourDigitYears_); },
            page);
        figures->setObjectName(QStringLiteral("DayFigures"));
        layout->addWidget(daysChart_, 1);
        layout->addWidget(figures);
        QStringList notes;
        // A first drawn day other than the first day of the statistics means that the range was
        // cut: of 2000 days, the first 902 are not drawn. The empty check comes first because
        // front() needs an element.
        if (!days.empty() && days.front().day != statistics_.firstDay)
            notes << QStringLiteral(
                         "Показаны последние %1 дней с %2; в сохранённой таблице (CSV или TSV) есть все дни.")
                         .arg(days.size())
                         .arg(ShortDateText(days.front().day, fourDigitYears_));
        if (statistics_.undated.sessions > 0)
            notes << QStringLiteral("Сеансов без даты: %1 (в итогах учтены).").arg(Count(statistics_.undated.sessions));
        if (!notes.isEmpty()) layout->addWidget(Note(notes.join(QLatin1Char(' ')), page));
        return page;
    }

    QWidget* hoursPage() {
        auto* page = new QWidget(this);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        // Bar numbers are the hours 0 to 23 themselves, so the label can use one directly as an
        // index into statistics_.hours.
        hoursChart_ = MakeHourlyChart(statistics_, page);
        hoursChart_->setObjectName(QStringLiteral("HoursChart"));
        auto* figures = FiguresLabel(
            hoursChart_, ChoosePrompt("цифры часа"),
            [this](int hour) { return HourFiguresText(hour, statistics_.hours[static_cast<std::size_t>(hour)]); },
            page);
        figures->setObjectName(QStringLiteral("HourFigures"));
        layout->addWidget(hoursChart_, 1);
        layout->addWidget(figures);
        if (statistics_.untimed.sessions > 0)
            layout->addWidget(Note(
                QStringLiteral("Сеансов без времени: %1 (в итогах учтены).").arg(Count(statistics_.untimed.sessions)),
                page));
        return page;
    }

    void showNode(const PartyFigures& node) {
        // Without an opener, choosing a node does nothing. The key passed on is the node's
        // address, which is empty for the row of sessions without one.
        if (openNode_) openNode_(node.key);
    }

    void save() {
        const int tab = tabs_->currentIndex();
        // currentIndex() is -1 when there is no tab, and the upper bound guards the array access
        // below.
        if (tab < 0 || static_cast<std::size_t>(tab) >= std::size(kStatisticsTables)) return;
        const StatisticsTableKind& table = kStatisticsTables[static_cast<std::size_t>(tab)];
        const SaveKind& kind = IsChart(table.rows) ? kChartSave : kTableSave;
        // The ampersand marks the tab's access key and has no place in a title. tabText() returns
        // a copy, so removing it there leaves the tab itself unchanged.
        const std::optional<SaveTarget> target = ChooseSaveTarget(
            this, QStringLiteral("Сохранить - ") + tabs_->tabText(tab).remove(QLatin1Char('&')),
            QString::fromLatin1(table.savedName.data(), static_cast<qsizetype>(table.savedName.size())), kind);
        // Without a target, the method ends quietly and writes nothing.
        if (!target) return;
        // Png must be on offer for chart tabs only: chartPicture() draws the hourly chart for any
        // rows other than Days, so a node or line table would be saved as the wrong picture.
        const bool written = target->format == SavedFormat::Png
                                 ? chartPicture(tab, table.rows).save(target->path, "PNG")
                                 : writeTable(target->path, table.id,
                                              target->format == SavedFormat::Csv ? TextFormat::Csv : TextFormat::Tsv);
        if (!written) TellNotWritten(target->path, "Статистика");
    }

    // The chart of the tab under the window's title and the tab's name, with the period.
    QImage chartPicture(int tab, StatisticsRows rows) {
        QString period = PeriodText(statistics_);
        const bool days = rows == StatisticsRows::Days;
        // The daily picture names the dates its bars really cover, which can be fewer than the
        // whole period, and adds the grouping. The hourly chart, or a daily one without bars,
        // keeps the period of all dated sessions.
        if (days && !groups_.empty()) {
            period = FromToText(groups_.front().first, groups_.back().last, fourDigitYears_) + QStringLiteral(", ") +
                     groupedBy_;
        }
        const QString title = windowTitle() + QStringLiteral(": ") + tabs_->tabText(tab).remove(QLatin1Char('&'));
        return ChartPicture(days ? *daysChart_ : *hoursChart_, title, period);
    }

    bool writeTable(const QString& path, StatisticsTable table, TextFormat format) const {
        std::string text(TextStart(format));
        // The writer adds its rows to `text`, which already holds the start that the format calls
        // for.
        StatisticsRowWriter rows(text, format);
        rows.row(StatisticsHeader(table));
        // Rows come from the full statistics, not from groups_, so a saved daily table is neither
        // cut nor merged into weeks or months as the chart may be.
        ForEachStatisticsRow(statistics_, table, [&](const std::vector<std::string>& row) { rows.row(row); });
        return WriteSavedText(path, text);
    }

    // May be empty; showNode() checks before calling it.
    const NodeOpener openNode_;
    // The node and line tables refer to vectors inside this object, so it must not be replaced
    // while the window lives.
    const SessionStatistics statistics_;
    QTabWidget* tabs_ = nullptr;
    const bool fourDigitYears_;
    std::vector<DayGroup> groups_;  // the bars of the daily chart
    QString groupedBy_;             // what a bar of it holds: "по дням"
    // Both chart pointers and nodes_ are null until page() has built their tabs in the
    // constructor; the methods that use them do not check.
    BarChartView* daysChart_ = nullptr;
    BarChartView* hoursChart_ = nullptr;
    PartyTableView* nodes_ = nullptr;
};

}  // namespace

void ShowStatistics(const SessionList& sessions, const QString& listTitle, QWidget* parent,
                    const NodeOpener& openNode) {
    // The window lives on the stack for the length of run(), so this call blocks until it is
    // closed. The sessions are passed to the constructor alone, and the window keeps its own
    // collected figures instead of the list.
    StatisticsWindow window(sessions, listTitle, parent, openNode);
    window.run();
}

}  // namespace mibrox
