#include "browse/ui/statistics_window.h"

#include <QChartView>
#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "browse/session_statistics.h"
#include "browse/statistics_rows.h"
#include "browse/ui/browse_state.h"
#include "browse/ui/filtered_list_window.h"
#include "browse/ui/filters.h"
#include "browse/ui/session_follower.h"
#include "browse/ui/statistics_charts.h"
#include "browse/ui/statistics_table.h"
#include "browse/ui/statistics_text.h"
#include "common/operator.h"
#include "common/ui/dialog_units.h"
#include "common/ui/program_icon.h"
#include "config/program_state.h"
#include "config/ui/save_file_dialog.h"
#include "config/ui/window_geometry.h"

namespace mibrox {
namespace {

constexpr const char* kSection = "Statistics";

enum Tab { DaysTab, HoursTab, NodesTab, LinesTab };

QString Count(std::uint64_t value) { return QString::number(value); }

QString TotalsText(const SessionStatistics& s) {
    const SessionTally& t = s.totals;
    QString text = QStringLiteral("Сеансов: %1, завершено: %2, прервано: %3.   Отправлено: %4, принято: %5.")
                       .arg(Count(t.sessions), Count(t.completed), Count(t.aborted), ByteSizeText(t.sent),
                            ByteSizeText(t.received));
    QString dates;
    if (s.firstDay != 0) dates = QStringLiteral("С %1 по %2").arg(ShortDateText(s.firstDay), ShortDateText(s.lastDay));
    if (s.undated.sessions > 0)
        dates += (dates.isEmpty() ? QString() : QStringLiteral(", ")) +
                 QStringLiteral("без даты: %1").arg(Count(s.undated.sessions));
    if (!dates.isEmpty()) dates += QStringLiteral(".   ");
    return text + QLatin1Char('\n') + dates +
           QStringLiteral("Средняя скорость завершённых сеансов: %1 CPS.").arg(Count(t.averageCps()));
}

QString DayFiguresText(const DayFigures* day) {
    if (!day) return QStringLiteral("Наведите указатель на столбец, чтобы увидеть цифры дня.");
    const SessionTally& t = day->tally;
    return QStringLiteral("%1: сеансов %2 (завершено %3, прервано %4), отправлено %5, принято %6")
        .arg(ShortDateText(day->day), Count(t.sessions), Count(t.completed), Count(t.aborted), ByteSizeText(t.sent),
             ByteSizeText(t.received));
}

// A note under a chart: what it does not draw.
QLabel* Note(const QString& text, QWidget* parent) {
    auto* note = new QLabel(text, parent);
    note->setWordWrap(true);
    return note;
}

class StatisticsWindow final : public QDialog {
public:
    StatisticsWindow(const SessionList& sessions, const QString& listTitle, QWidget* parent)
        : QDialog(parent), sessions_(sessions), statistics_(CollectStatistics(sessions)) {
        setObjectName(QStringLiteral("StatisticsWindow"));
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
        tabs_->addTab(daysPage(), QStringLiteral("По дням"));
        tabs_->addTab(hoursPage(), QStringLiteral("По часам"));
        nodes_ = new PartyTableView(statistics_.nodes, StatisticsTable::Nodes, this);
        nodes_->setObjectName(QStringLiteral("NodesTable"));
        connect(nodes_, &PartyTableView::partyChosen, this, &StatisticsWindow::showNode);
        tabs_->addTab(nodes_, QStringLiteral("Узлы"));
        lines_ = new PartyTableView(statistics_.lines, StatisticsTable::Lines, this);
        lines_->setObjectName(QStringLiteral("LinesTable"));
        tabs_->addTab(lines_, QStringLiteral("Линии"));
        layout->addWidget(tabs_, 1);

        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto* save = new QPushButton(QStringLiteral("Сохранить…"), this);
        save->setObjectName(QStringLiteral("SaveButton"));
        save->setAutoDefault(false);
        connect(save, &QPushButton::clicked, this, &StatisticsWindow::save);
        buttons->addWidget(save);
        auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
        close->setObjectName(QStringLiteral("CloseButton"));
        close->setAutoDefault(false);
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(close);
        layout->addLayout(buttons);
        resize(defaultSize());
        // Following goes on while the window is open; its figures are those of the list as it was.
        TellOutOfDateWhenFollowed(this, [] { return true; });
    }

    // 560 by 320 dialog units, or wider to show the node table's columns whole, within the screen.
    QSize defaultSize() const {
        QSize size = DialogUnits(*this).toPixels(QSize(560, 320));
        const QMargins margins = layout()->contentsMargins();
        constexpr int kTabPaneFrame = 8;
        size.setWidth(std::max(size.width(), nodes_->wholeWidth() + margins.left() + margins.right() + kTabPaneFrame));
        if (const QScreen* shown = screen()) size = size.boundedTo(shown->availableGeometry().size() * 9 / 10);
        return size;
    }

    void run() {
        RestoreWindowGeometry(this, kSection);
        show();
        opened_ = true;
        tabs_->setFocus();
        exec();
    }

    // Every way of closing (the button, the close box, Esc) ends here.
    void done(int result) override {
        if (!closed_) {
            closed_ = true;
            if (opened_) SaveWindowGeometry(this, kSection);
        }
        QDialog::done(result);
    }

private:
    QWidget* daysPage() {
        auto* page = new QWidget(this);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        const std::vector<DayFigures> days = ChartDays(statistics_);
        auto* figures = new QLabel(DayFiguresText(nullptr), page);
        figures->setObjectName(QStringLiteral("DayFigures"));
        // The hovered day's figures under the chart, and beside the pointer.
        daysChart_ = MakeDailyChart(
            days,
            [figures](const DayFigures* day) {
                figures->setText(DayFiguresText(day));
                if (day) QToolTip::showText(QCursor::pos(), figures->text(), figures);
                else QToolTip::hideText();
            },
            page);
        daysChart_->setObjectName(QStringLiteral("DaysChart"));
        layout->addWidget(daysChart_, 1);
        layout->addWidget(figures);
        QStringList notes;
        if (!days.empty() && days.front().day != statistics_.firstDay)
            notes << QStringLiteral("Показаны последние %1 дней с %2; в сохранённой таблице CSV есть все дни.")
                         .arg(days.size())
                         .arg(ShortDateText(days.front().day));
        if (statistics_.undated.sessions > 0)
            notes << QStringLiteral("Сеансов без даты: %1 (в итогах учтены).").arg(Count(statistics_.undated.sessions));
        if (!notes.isEmpty()) layout->addWidget(Note(notes.join(QLatin1Char(' ')), page));
        return page;
    }

    QWidget* hoursPage() {
        auto* page = new QWidget(this);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        hoursChart_ = MakeHourlyChart(statistics_, page);
        hoursChart_->setObjectName(QStringLiteral("HoursChart"));
        layout->addWidget(hoursChart_, 1);
        if (statistics_.untimed.sessions > 0)
            layout->addWidget(Note(
                QStringLiteral("Сеансов без времени: %1 (в итогах учтены).").arg(Count(statistics_.untimed.sessions)),
                page));
        return page;
    }

    // The filtered list of the node's address, over all sessions. When this window shows the
    // filtered list, that list, its filter and its title are given back afterwards; the filter
    // runs again when following changed the sessions meanwhile.
    void showNode(const PartyFigures& node) {
        const bool overFiltered = &sessions_ == &FilteredSessionQueue;
        SessionList keptSessions;
        const KeptFilter keptFilter = KeepLastFilter();
        const std::uint64_t changes = FollowedChanges();
        if (overFiltered) keptSessions = FilteredSessionQueue;
        FilterSessionsOfAddress(node.key);
        ShowFilteredList();
        if (!overFiltered) return;
        FilteredSessionQueue = std::move(keptSessions);
        PutBackFilter(keptFilter);
        if (FollowedChanges() != changes) RerunLastFilter();
    }

    void save() {
        static const char* const kNames[] = {"statistics-days", "statistics-hours", "statistics-nodes",
                                             "statistics-lines"};
        static const StatisticsTable kTables[] = {StatisticsTable::Daily, StatisticsTable::Hourly,
                                                  StatisticsTable::Nodes, StatisticsTable::Lines};
        const int tab = tabs_->currentIndex();
        if (tab < 0 || tab > LinesTab) return;
        const bool chart = tab == DaysTab || tab == HoursTab;
        const QString png = QStringLiteral("Рисунок PNG (*.png)");
        const QString csv = QStringLiteral("Таблица CSV (*.csv)");
        SaveFileRequest request;
        request.title = QStringLiteral("Сохранить - ") + tabs_->tabText(tab);
        request.filters = chart ? png + QStringLiteral(";;") + csv : csv;
        request.startPath =
            QString::fromLatin1(kNames[tab]) + (chart ? QStringLiteral(".png") : QStringLiteral(".csv"));
        const std::optional<SaveFileChoice> choice = ChooseFileToSave(this, request);
        if (!choice) return;
        const bool asCsv =
            !chart || choice->filter == csv || choice->path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
        const bool written = asCsv ? writeCsv(choice->path, kTables[tab])
                                   : (tab == DaysTab ? daysChart_ : hoursChart_)->grab().save(choice->path, "PNG");
        if (written) return;
        MessageBoxRequest box;
        box.text = "Не удалось записать файл " + choice->path.toStdString();
        box.caption = "Статистика";
        box.icon = BoxIcon::Exclamation;
        ShowMessage(box);
    }

    bool writeCsv(const QString& path, StatisticsTable table) const {
        std::string text;
        StatisticsRowWriter rows(text, table, TextFormat::Csv);
        rows.row(StatisticsHeader(table));
        ForEachStatisticsRow(statistics_, table, [&](const std::vector<std::string>& row) { rows.row(row); });
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
               file.flush();
    }

    const SessionList& sessions_;
    const SessionStatistics statistics_;
    QTabWidget* tabs_ = nullptr;
    QChartView* daysChart_ = nullptr;
    QChartView* hoursChart_ = nullptr;
    PartyTableView* nodes_ = nullptr;
    PartyTableView* lines_ = nullptr;
    bool opened_ = false;
    bool closed_ = false;
};

}  // namespace

void ShowStatistics(const SessionList& sessions, const QString& listTitle, QWidget* parent) {
    StatisticsWindow window(sessions, listTitle, parent);
    window.run();
}

}  // namespace mibrox
