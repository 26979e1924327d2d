// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/filtered_list_window.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include "browse/session_locate.h"
#include "browse/ui/browse_state.h"
#include "browse/ui/details_window.h"
#include "browse/ui/filters.h"
#include "browse/ui/find_bar.h"
#include "browse/ui/list_commands.h"
#include "browse/ui/load_all_lines.h"
#include "browse/ui/quick_filter_items.h"
#include "browse/ui/remembered_dialog.h"
#include "browse/ui/row_menu.h"
#include "browse/ui/session_follower.h"
#include "browse/ui/session_list_view.h"
#include "browse/ui/statistics_window.h"
#include "common/ui/ansi_text.h"
#include "common/ui/menu_keys.h"
#include "common/ui/program_icon.h"
#include "config/program_state.h"
#include "config/settings.h"
#include "core/today.h"

namespace mibrox {
namespace {

constexpr const char* kSection = "FilterList";
constexpr QSize kDefaultSize(477, 247);  // dialog units

class FilteredListWindow final : public RememberedDialog {
public:
    explicit FilteredListWindow(QWidget* parent) : RememberedDialog(kSection, parent) {
        setObjectName(QStringLiteral("FilteredListWindow"));
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                       Qt::WindowCloseButtonHint);
        setWindowTitle(QStringLiteral("Mibrox v.0.9"));
        setWindowIcon(ProgramIcon());
        setModal(true);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* bar = new QMenuBar(this);
        FollowMenuBarFromKeyboard(*bar);
        layout->setMenuBar(bar);
        QAction* details = bar->addAction(QStringLiteral("&Подробности"));
        details->setObjectName(QStringLiteral("DetailsAction"));
        connect(details, &QAction::triggered, this, &FilteredListWindow::showDetails);
        QMenu* filter = bar->addMenu(QStringLiteral("&Фильтр"));
        filter->setObjectName(QStringLiteral("FilterMenu"));
        const QuickFilterItems quick =
            AddQuickFilterItems(filter, this, [this](void (*quickFilterRun)()) { quickFilter(quickFilterRun); });
        QAction* statistics = bar->addAction(QStringLiteral("С&татистика"));
        statistics->setObjectName(QStringLiteral("StatisticsAction"));
        statistics->setStatusTip(QStringLiteral("Статистика сеансов по дням, часам и узлам"));
        statistics->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
        connect(statistics, &QAction::triggered, this,
                [this] { ShowStatistics(FilteredSessionQueue, windowTitle(), this, ShowFilteredListOfAddress); });
        QAction* exit = bar->addAction(QStringLiteral("&Выход"));
        exit->setObjectName(QStringLiteral("ExitAction"));
        connect(exit, &QAction::triggered, this, &QWidget::close);

        list_ = new SessionListView(FilteredSessionQueue, SessionListKind::Filtered, this);
        list_->setObjectName(QStringLiteral("FilteredList"));
        auto* findBar = new FindBar(list_, list_->findTexts(), this);
        layout->addWidget(WithFindBar(list_, findBar, this));
        connect(list_, &SessionListView::rowChosen, this, &FilteredListWindow::showDetails);
        auto* status = new QStatusBar(this);
        status->setSizeGripEnabled(false);
        layout->addWidget(status);
        const ListCommands* commands = new ListCommands(this, bar, status, list_, findBar, FilteredSessionQueue);
        // The list's menu stands before "&Выход".
        bar->removeAction(commands->menu().menu->menuAction());
        bar->insertAction(exit, commands->menu().menu->menuAction());
        AddRowMenu(list_, {details, quick.byLine, quick.byDate, quick.byAddress, commands->menu().find, statistics});
    }

    // Applies the stored layout, opens the window with its stored geometry (the first time wide
    // enough for every column where the screen allows), sets the title and the initial row, and
    // runs it until it closes.
    void run() {
        const std::uint32_t initialRow = InitialSessionRow(FilteredSessionQueue, Today());
        list_->applyFormat(ReadSetting(kSection, "Format", list_->builtInFormat()));
        resize(FirstListWindowSize(*this, kDefaultSize, *list_));
        showRemembered();
        setWindowTitle(FromAnsi(FilterTitle.clipped()));
        list_->setCurrentRowNumber(static_cast<int>(initialRow));
        list_->setFocus();
        exec();
    }

    // The list's layout, kept as the window closes (the menu item, the close box, Esc).
    void saveOnClose() override { WriteSetting(kSection, "Format", list_->currentFormat()); }

private:
    void showDetails() { ShowSessionLogOfView(*list_, 1); }

    // A quick filter on the current session over all sessions, as in the main list; its
    // result takes this window's place, on the same session.
    void quickFilter(void (*filter)()) {
        const int row = list_->currentRowNumber();
        if (row == 0) return;
        const SessionKey session = KeyOf(FilteredSessionQueue.entry(static_cast<std::size_t>(row)));
        const std::size_t inAll = LocateSession(SessionQueue, session);
        if (inAll == 0) return;
        SelectedRow = static_cast<std::int32_t>(inAll);
        filter();
        list_->reload();
        setWindowTitle(FromAnsi(FilterTitle.clipped()));
        list_->setCurrentRowNumber(static_cast<int>(LocateSession(FilteredSessionQueue, session)));
    }

    SessionListView* list_ = nullptr;
};

}  // namespace

void ShowFilteredList() {
    FilteredListWindow window(QApplication::activeWindow());
    window.run();
}

void ShowFilteredListOfAddress(const std::string& address) {
    SessionList keptSessions = FilteredSessionQueue;
    const KeptFilter keptFilter = KeepLastFilter();
    const std::uint64_t changes = FollowedChanges();
    FilterSessionsOfAddress(address);
    ShowFilteredList();
    // The list under it gets back its sessions, its filter and its title; the filter runs again
    // when following changed the sessions meanwhile.
    FilteredSessionQueue = std::move(keptSessions);
    PutBackFilter(keptFilter);
    if (FollowedChanges() != changes) RerunLastFilter();
}

}  // namespace mibrox
