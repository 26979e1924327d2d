#include "browse/ui/list_commands.h"

#include <QAction>
#include <QMenuBar>
#include <QStatusBar>

#include "browse/ui/date_jump_dialog.h"
#include "browse/ui/files_window.h"
#include "browse/ui/find_bar.h"
#include "browse/ui/list_save.h"
#include "browse/ui/lists_reload.h"
#include "browse/ui/load_all_lines.h"
#include "browse/ui/session_follower.h"
#include "browse/ui/session_list_view.h"
#include "config/program_state.h"
#include "config/settings.h"

namespace mibrox {
namespace {

constexpr int kMessageMilliseconds = 5000;

}  // namespace

bool FollowAtStart() { return FollowFromCommandLine || ReadSetting("Common", "Follow", "No") == "Yes"; }

ListCommands::ListCommands(QWidget* window, QMenuBar* bar, QStatusBar* status, SessionListView* view, FindBar* findBar,
                           const SessionList& sessions, bool follow)
    : QObject(window),
      window_(window),
      status_(status),
      view_(view),
      findBar_(findBar),
      sessions_(sessions),
      menu_(AddListMenu(bar, window, follow)) {
    connect(menu_.reload, &QAction::triggered, this, [] { ReloadAllLines(); });
    connect(menu_.find, &QAction::triggered, findBar_, &FindBar::open);
    connect(menu_.findNext, &QAction::triggered, findBar_, &FindBar::findNext);
    connect(menu_.findPrevious, &QAction::triggered, findBar_, &FindBar::findPrevious);
    connect(findBar_, &FindBar::message, this, &ListCommands::tell);
    connect(menu_.goToDate, &QAction::triggered, this, [this] { tell(GoToDate(window_, *view_, sessions_)); });
    connect(menu_.save, &QAction::triggered, this, [this] { tell(SaveSessionList(window_, sessions_)); });
    connect(menu_.files, &QAction::triggered, this, [this] {
        ShowFiles(sessions_, &sessions_ == &FilteredSessionQueue ? 1 : 0, window_->windowTitle(), window_);
    });

    connect(&ListsReload(), &ListsReloadNotifier::aboutToReload, this, [this] {
        place_ = RememberRow(*view_, sessions_);
        if (follower_) follower_->stop();
        // The lists are emptied now; the view must not show rows that are gone.
        SessionQueue.removeAll();
        view_->reload();
    });
    connect(&ListsReload(), &ListsReloadNotifier::reloaded, this, [this] {
        view_->reload();
        RestoreRow(*view_, sessions_, place_, false);
        if (follower_ && menu_.follow->isChecked()) follower_->start(LoadedFollowPoints());
        tell(QStringLiteral("Логи перечитаны"));
    });

    if (!follow) return;
    follower_ = new SessionFollower(this);
    connect(follower_, &SessionFollower::sessionsChanging, this, [this] { place_ = RememberRow(*view_, sessions_); });
    connect(follower_, &SessionFollower::sessionsChanged, this, [this] {
        view_->reload();
        RestoreRow(*view_, sessions_, place_, true);
        tell(QStringLiteral("Список дополнен новыми сессиями"));
    });
    menu_.follow->setChecked(FollowAtStart());
    connect(menu_.follow, &QAction::toggled, this, [this](bool on) {
        WriteSetting("Common", "Follow", on ? "Yes" : "No");
        setFollowing(on);
    });
}

void ListCommands::windowOpened() {
    if (menu_.follow && menu_.follow->isChecked()) setFollowing(true);
}

void ListCommands::windowClosing() {
    if (follower_) follower_->stop();
}

void ListCommands::tell(const QString& text) {
    if (status_ && !text.isEmpty()) status_->showMessage(text, kMessageMilliseconds);
}

void ListCommands::setFollowing(bool on) {
    if (!follower_) return;
    if (!on) {
        follower_->stop();
        return;
    }
    if (!follower_->active()) follower_->start(LoadedFollowPoints());
}

}  // namespace mibrox
