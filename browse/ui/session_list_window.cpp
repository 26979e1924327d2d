// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/session_list_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <string_view>

#include "browse/ui/browse_state.h"
#include "browse/ui/details_window.h"
#include "browse/ui/filter_dialog.h"
#include "browse/ui/filtered_list_window.h"
#include "browse/ui/filters.h"
#include "browse/ui/find_bar.h"
#include "browse/ui/list_commands.h"
#include "browse/ui/lists_reload.h"
#include "browse/ui/load_all_lines.h"
#include "browse/ui/open_logs.h"
#include "browse/ui/quick_filter_items.h"
#include "browse/ui/row_menu.h"
#include "browse/ui/session_follower.h"
#include "browse/ui/session_list_view.h"
#include "browse/ui/statistics_window.h"
#include "common/operator.h"
#include "common/ui/about_window.h"
#include "common/ui/dialog_units.h"
#include "common/ui/menu_keys.h"
#include "common/ui/program_icon.h"
#include "config/program_state.h"
#include "config/run_settings.h"
#include "config/settings.h"
#include "config/ui/window_geometry.h"
#include "core/fixed_text.h"
#include "core/pictures.h"
#include "core/today.h"

namespace mibrox {
namespace {

// Nine characters a name, Sunday first, with no separators: WeekdayDateText() cuts at the weekday
// times 9. "Wednesday" fills its slot, and a name of another length would shift those after it.
constexpr std::string_view kWeekdayNames = "Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday ";
constexpr const char* kSection = "SessionLists";
constexpr int kClockMilliseconds = 1000;
constexpr QSize kDefaultSize(436, 247);  // dialog units

class SessionListWindow final : public QMainWindow {
public:
    // Only builds the window; open() shows it once the logs are loaded, and run() holds until it
    // closes. The list comes before the find bar and both before buildMenu(), which passes them to
    // ListCommands.
    SessionListWindow() {
        setObjectName(QStringLiteral("SessionListWindow"));
        setWindowTitle(SessionListTitle());
        setWindowIcon(ProgramIcon());
        setAcceptDrops(true);
        const DialogUnits du(*this);

        list_ = new SessionListView(SessionQueue, SessionListKind::Main, this);
        list_->setObjectName(QStringLiteral("SessionList"));
        findBar_ = new FindBar(list_, list_->findTexts(), this);
        setCentralWidget(WithFindBar(list_, findBar_, this));
        findBar_->offerOnlyFound();
        connect(findBar_, &FindBar::onlyFound, this, [this](const QString& text) {
            FilterSessionsByText(text.toStdString(), findBar_->itemsHolding(text));
            ShowFilteredList();
        });
        connect(list_, &SessionListView::rowChosen, this, &SessionListWindow::showDetails);

        buildMenu();
        buildStatusBar(du);
        clock_.setInterval(kClockMilliseconds);
        connect(&clock_, &QTimer::timeout, this, &SessionListWindow::showClock);
        connect(&ListsReload(), &ListsReloadNotifier::reloaded, this, [this] { setWindowTitle(SessionListTitle()); });
    }

    // Applies the stored column layout, opens the window where it was closed last time (the
    // first time centred, wide enough for every column where the screen allows) and selects
    // `initialRow`.
    void open(std::uint32_t initialRow) {
        // Set again because ShowSessionList() builds the window before it loads the logs, and the
        // title may differ by now.
        setWindowTitle(SessionListTitle());
        // The layout goes first: FirstListWindowSize() adds up the widths of the columns laid out
        // here.
        list_->applyFormat(ReadSetting(kSection, "Format", list_->builtInFormat()));
        resize(FirstListWindowSize(*this, kDefaultSize, *list_));
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect inside = geometry();
            inside.moveCenter(screen->availableGeometry().center());
            setGeometry(inside);
        }
        // Comes after the centring so that a stored position and size win over it; with none
        // stored, the centred first size stands.
        RestoreWindowGeometry(this, kSection);
        show();
        opened_ = true;
        // After show(), so that scrolling the row to the middle works with the view's real height.
        // Row 0 selects nothing.
        list_->setCurrentRowNumber(static_cast<int>(initialRow));
        showClock();
        clock_.start();
        list_->setFocus();
        commands_->windowOpened();
    }

    // The window's event loop; returns when the window has closed.
    void run() {
        // A window closed before this call has already told loop_ to quit, and a quit given before
        // exec() is lost: without the check, exec() would wait for a close that is past.
        if (closed_) return;
        loop_.exec();
    }

protected:
    // Log files dropped onto the window open as "Открыть логи…" opens them.
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->mimeData() && !DroppedFiles(*event->mimeData()).empty()) event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        if (!event->mimeData()) return;
        const std::vector<std::string> files = DroppedFiles(*event->mimeData());
        if (files.empty()) return;
        event->acceptProposedAction();
        // Loaded once the drop is over: the source of the drag waits for its end.
        QTimer::singleShot(0, this, [this, files] { OpenLogFiles(files, *list_); });
    }

    void closeEvent(QCloseEvent* event) override {
        // closed_ guards against a second close event: the settings are written and the clock
        // stopped once. It also tells run() that there is nothing left to wait for.
        if (!closed_) {
            closed_ = true;
            clock_.stop();
            commands_->windowClosing();
            WriteSetting(kSection, "Format", list_->currentFormat());
            // A window that was never opened has only its default geometry, which must not replace
            // the stored one.
            if (opened_) SaveWindowGeometry(this, kSection);
        }
        event->accept();
        loop_.quit();
    }

private:
    QAction* addItem(QWidget* menu, const char* objectName, const QString& text, const QString& tip) {
        // The action belongs to the window: addAction() only lists it in the menu or menu bar, so
        // one action can stand in several menus, as buildMenu() does for the row menu. Its status
        // tip appears in the status bar while the item is highlighted.
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(objectName));
        action->setStatusTip(tip);
        menu->addAction(action);
        return action;
    }

    void buildMenu() {
        QMenuBar* bar = menuBar();
        FollowMenuBarFromKeyboard(*bar);
        QAction* details = addItem(bar, "DetailsAction", QStringLiteral("&Подробности"),
                                   QStringLiteral("Просмотр лога выделенной сессии"));
        connect(details, &QAction::triggered, this, &SessionListWindow::showDetails);

        QMenu* filter = new QMenu(QStringLiteral("&Фильтр"), this);
        filter->setObjectName(QStringLiteral("FilterMenu"));
        filter->menuAction()->setStatusTip(
            QStringLiteral("Список сессий, отфильтрованных по заданным параметрам, в отдельном окне."));
        bar->addMenu(filter);
        const QuickFilterItems quick =
            AddQuickFilterItems(filter, this, [this](void (*quickFilterRun)()) { quickFilter(quickFilterRun); });
        QAction* choose = addItem(filter, "FilterChooseAction", QStringLiteral("&Выбор..."),
                                  QStringLiteral("Выбор параметров фильтрации. "));
        connect(choose, &QAction::triggered, this, &SessionListWindow::chooseFilter);

        QAction* statistics = addItem(bar, "StatisticsAction", QStringLiteral("С&татистика"),
                                      QStringLiteral("Статистика сеансов по дням, часам и узлам"));
        statistics->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
        connect(statistics, &QAction::triggered, this,
                [this] { ShowStatistics(SessionQueue, windowTitle(), this, ShowFilteredListOfAddress); });

        // The lines below take the find item and the menu from commands_, so it is made before
        // them; open(), closeEvent() and runSettings() rely on it too.
        commands_ = new ListCommands(this, bar, statusBar(), list_, findBar_, SessionQueue);
        AddRowMenu(list_, {details, quick.byLine, quick.byDate, quick.byAddress, commands_->menu().find, statistics});
        AddOpenLogItems(commands_->menu().menu, this, *list_);

        QAction* settings =
            addItem(bar, "SettingsAction", QStringLiteral("&Настройка"), QStringLiteral("Настройка программы."));
        connect(settings, &QAction::triggered, this, &SessionListWindow::runSettings);
        QAction* exit = addItem(bar, "ExitAction", QStringLiteral("&Выход"), QStringLiteral("Что, уже? :)))"));
        connect(exit, &QAction::triggered, this, &QWidget::close);
        bar->addSeparator();
        QAction* about =
            addItem(bar, "AboutAction", QStringLiteral("&О программе"), QStringLiteral("Сведения о программе."));
        connect(about, &QAction::triggered, this, [] { ShowAbout(SettingsPath()); });
    }

    // Zone 1 is the status bar's message area (the menu items' messages); zones 2 and 3 hold
    // the weekday with the date and the time, each in a sunken panel of its own, so that a long
    // message ends visibly at the date's edge.
    void buildStatusBar(const DialogUnits& du) {
        const auto addZone = [&](const char* name, int widthUnits) {
            auto* zone = new QLabel(this);
            zone->setObjectName(QString::fromLatin1(name));
            zone->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            zone->setIndent(du.toPixelsX(2));
            zone->setMinimumWidth(du.toPixelsX(widthUnits));
            // Permanent widgets stay at the right, and temporary messages do not cover them. They
            // stand in the order added, the date before the time.
            statusBar()->addPermanentWidget(zone);
            return zone;
        };
        dateZone_ = addZone("DateZone", 100);
        timeZone_ = addZone("TimeZone", 40);
    }

    void showClock() {
        // The day is asked for on each tick, so the date turns at midnight with no timer of its
        // own.
        dateZone_->setText(WeekdayDateText(Today()));
        timeZone_->setText(QString::fromLatin1(FormatTimeT4(ClockNow())));
    }

    void showDetails() { ShowSessionLogOfView(*list_, 0); }

    // The filter commands work on the selected session; an empty list has none.
    void quickFilter(void (*filter)()) {
        const int row = list_->currentRowNumber();
        if (row == 0) return;
        // `filter` takes no argument: the row reaches it through SelectedRow, which must be set
        // first. The number is the session's place in SessionQueue counted from 1, not its place
        // in the order shown, so sorting the view does not change which session is meant.
        SelectedRow = row;
        filter();
        ShowFilteredList();
    }

    void chooseFilter() {
        const int row = list_->currentRowNumber();
        if (row == 0) return;
        BuildFilterLists();
        SelectedRow = row;
        PresetFilterValues();
        AskFilterParameters();
        // FilterAccepted is how the dialog answers: with 0 the filter does not run and no list
        // opens. A false from RunMaskFilter() opens no list either.
        if (FilterAccepted == 0) return;
        if (RunMaskFilter()) ShowFilteredList();
    }

    // The setup changes LineQueue while it runs: following waits.
    void runSettings() {
        SessionFollower* follower = commands_->follower();
        // Timer ticks that come during the setup reach lookNow(), which returns at once while the
        // pause count is above 0. Each pause() needs its resume(), or the looks stay held back
        // after the setup has ended.
        follower->pause();
        const SettingsRun run = RunSettings();
        follower->resume();
        // Closing ends run() and with it ShowSessionList(), so control goes back to the caller
        // after the settings were saved.
        if (run == SettingsRun::Saved) close();
    }

    SessionListView* list_ = nullptr;
    FindBar* findBar_ = nullptr;
    ListCommands* commands_ = nullptr;
    QLabel* dateZone_ = nullptr;
    QLabel* timeZone_ = nullptr;
    QTimer clock_;
    QEventLoop loop_;
    bool opened_ = false;
    bool closed_ = false;
};

}  // namespace

QString WeekdayDateText(DayNumber day) {
    // Weekday() must count from 0 for Sunday to 6 for Saturday: 3 gives offset 27 and "Wednesday",
    // 4 gives offset 36 and "Thursday" with one space after it, which is what Clip() receives.
    const std::string_view name = Clip(kWeekdayNames.substr(static_cast<std::size_t>(Weekday(day)) * 9, 9));
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + QStringLiteral(", ") +
           QString::fromLatin1(FormatDateD7(day));
}

void ShowSessionList() {
    SessionListWindow window;
    const std::uint32_t initialRow = LoadAllLines();
    RememberShownLogs();
    window.open(initialRow);
    window.run();
}

}  // namespace mibrox
