// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/list_commands.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStringList>

#include "browse/ui/browse_state.h"
#include "browse/ui/date_jump_dialog.h"
#include "browse/ui/files_window.h"
#include "browse/ui/filters.h"
#include "browse/ui/find_bar.h"
#include "browse/ui/list_save.h"
#include "browse/ui/lists_reload.h"
#include "browse/ui/load_all_lines.h"
#include "browse/ui/session_follower.h"
#include "browse/ui/session_list_view.h"
#include "browse/ui/session_table_model.h"
#include "common/ui/ansi_text.h"
#include "config/program_state.h"
#include "config/settings.h"
#include "config/startup.h"

namespace mibrox {
namespace {

// The timeout given to showMessage by tell(); the logGone message passes none and stays until
// something replaces or clears it.
constexpr int kMessageMilliseconds = 5000;

// The partial-list note: the lines whose reading was cancelled; empty for a whole list.
QString PartialListText() {
    if (CutShortLines.empty()) return {};
    QStringList names;
    // Line numbers count from 1, as LineQueue does; a number past the end of the queue is skipped.
    for (const std::size_t line : CutShortLines)
        if (line <= LineQueue.count()) names << FromAnsi(LineQueue.entry(line).name.clipped());
    return QStringLiteral("Список неполон: чтение лога прервано (%1)").arg(names.join(QStringLiteral(", ")));
}

}  // namespace

// Wires the menu to the view, the find bar and the reload notifier. `status` may be null: then
// messages are dropped and partial_ stays null. The follower comes last, since followWith needs
// the finished menu.
ListCommands::ListCommands(QWidget* window, QMenuBar* bar, QStatusBar* status, SessionListView* view, FindBar* findBar,
                           const SessionList& sessions)
    : QObject(window),
      window_(window),
      status_(status),
      view_(view),
      findBar_(findBar),
      sessions_(sessions),
      menu_(AddListMenu(bar, window)),
      filter_(KeepLastFilter()) {
    // Reloads for the whole program, not just this window: each open ListCommands takes part
    // through the notifier's two signals below.
    connect(menu_.reload, &QAction::triggered, this, [] { ReloadAllLines(); });
    connect(menu_.find, &QAction::triggered, findBar_, &FindBar::open);
    connect(menu_.findNext, &QAction::triggered, findBar_, &FindBar::findNext);
    connect(menu_.findPrevious, &QAction::triggered, findBar_, &FindBar::findPrevious);
    // A row found without going round: a notice of an earlier find no longer holds.
    connect(findBar_, &FindBar::message, this,
            [this](const QString& text) { text.isEmpty() && status_ ? status_->clearMessage() : tell(text); });
    connect(menu_.goToDate, &QAction::triggered, this, [this] { tell(GoToDate(window_, *view_, sessions_)); });
    // The order is read when the item is chosen, so the file gets the rows as they are sorted at
    // that moment.
    connect(menu_.save, &QAction::triggered, this,
            [this] { tell(SaveSessionList(window_, sessions_, view_->sessionModel().order())); });

    connect(menu_.timeOrder, &QAction::triggered, this, [this] { view_->setColumnSort(std::nullopt); });
    // Keeps the item enabled only while a column sort is in force; AddListMenu creates it
    // disabled.
    connect(view_, &SessionListView::columnSortChanged, this,
            [this] { menu_.timeOrder->setEnabled(view_->columnSort().has_value()); });
    connect(menu_.files, &QAction::triggered, this, [this] {
        // Rows count from 1. Anything not above 0 is passed as 0, so a negative number never
        // reaches the unsigned conversion.
        const int current = view_->currentRowNumber();
        ShowFiles(sessions_, mainList() ? 0 : 1, current > 0 ? std::size_t(current) : 0, window_->windowTitle(),
                  window_);
    });

    // The row must be remembered first, while the sessions it refers to still exist. The main
    // list's follower is stopped before the queue is emptied under it.
    connect(&ListsReload(), &ListsReloadNotifier::aboutToReload, this, [this] {
        place_ = RememberRow(*view_, sessions_);
        if (follower_ && mainList()) follower_->stop();
        // The lists are emptied now; the view must not show rows that are gone.
        SessionQueue.removeAll();
        view_->reload();
    });
    connect(&ListsReload(), &ListsReloadNotifier::reloaded, this, [this] {
        view_->reload();
        RestoreRow(*view_, sessions_, place_, false);
        // Following resumes from the points this loading has just recorded, not those of the
        // previous one. isOn() is asked after stop(), so it has to go on telling the operator's
        // choice while following is paused.
        if (follower_ && mainList() && follower_->isOn()) follower_->start(LoadedFollowPoints());
        tell(QStringLiteral("Логи перечитаны"));
        showPartial();
    });

    if (status_) {
        partial_ = new QLabel(window_);
        partial_->setObjectName(QStringLiteral("PartialListZone"));
        partial_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        status_->addPermanentWidget(partial_);
        showPartial();
    }
    // The main list creates the follower and owns it; a filtered list borrows that one. If there
    // is none to borrow, followWith turns the menu item off.
    followWith(mainList() ? new SessionFollower(this) : MainFollower());
}

void ListCommands::followWith(SessionFollower* follower) {
    follower_ = follower;
    if (!follower_) {
        menu_.follow->setEnabled(false);
        return;
    }
    // Runs before the list changes; the row is put back in the sessionsChanged handler, after the
    // view has reloaded.
    connect(follower_, &SessionFollower::sessionsChanging, this, [this] { place_ = RememberRow(*view_, sessions_); });
    connect(follower_, &SessionFollower::sessionsChanged, this, [this] {
        // Its own filter: another filtered list may be open over this one.
        if (!mainList()) {
            // RerunLastFilter works from shared state, so this window's filter has to be in place
            // before the call, and the list refilled before the view reloads.
            PutBackFilter(filter_);
            RerunLastFilter();
        }
        view_->reload();
        RestoreRow(*view_, sessions_, place_, true);
        tell(QStringLiteral("Список обновлён по логам"));
        showPartial();
    });
    connect(follower_, &SessionFollower::logGone, this, [this](const QString& text) {
        if (status_) status_->showMessage(text);
    });
    // Set before `toggled` is connected, so the initial tick neither writes the setting nor starts
    // anything; windowOpened starts the main list's following.
    menu_.follow->setChecked(mainList() ? FollowAtStart() : follower_->isOn());
    connect(follower_, &SessionFollower::switched, menu_.follow, &QAction::setChecked);
    connect(menu_.follow, &QAction::toggled, this, [this](bool on) {
        // Breaks the circle: the follower's `switched` sets the tick, which raises `toggled`
        // again. With several windows open, only the one where the operator clicked gets past this
        // line and writes the setting.
        if (on == follower_->isOn()) return;
        WriteSetting("Common", "Follow", on ? "Yes" : "No");
        follower_->switchTo(on);
    });
}

void ListCommands::windowOpened() {
    showPartial();
    if (follower_ && mainList() && menu_.follow->isChecked()) follower_->switchTo(true);
}

// Closing a filtered list leaves the shared follower running for the main one.
void ListCommands::windowClosing() {
    if (follower_ && mainList()) follower_->stop();
}

void ListCommands::tell(const QString& text) {
    if (status_ && !text.isEmpty()) status_->showMessage(text, kMessageMilliseconds);
}

// Worked out afresh from CutShortLines on each call, so a later complete reading hides the note.
void ListCommands::showPartial() {
    if (!partial_) return;
    const QString text = PartialListText();
    partial_->setText(text);
    partial_->setVisible(!text.isEmpty());
}

}  // namespace mibrox
