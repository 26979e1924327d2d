// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of the "&Список" menu for one session list window: reload (F5), following the
// logs, find (Ctrl+F, F3, Shift+F3) in the find bar under the list, go to a date (Ctrl+G), the
// list's files (Ctrl+I) and save the list (Ctrl+S). Their outcomes are told in the window's
// status bar, and so is a list left partial by a cancelled reading. The list keeps its current
// row across a reload and across new sessions; the filtered list follows with the main one, by
// its filter.

#include <QObject>
#include <QString>
#include <functional>

#include "browse/ui/filters.h"
#include "browse/ui/list_menu.h"
#include "browse/ui/row_place.h"
#include "config/program_state.h"
#include "core/records.h"

class QLabel;
class QMenuBar;
class QStatusBar;
class QWidget;

namespace mibrox {

class FindBar;
class SessionFollower;
class SessionListView;

class ListCommands final : public QObject {
    Q_OBJECT

public:
    // `sessions` is the list `view` shows: SessionQueue for the main list, which makes the
    // follower, else FilteredSessionQueue, which follows with the main list's follower.
    ListCommands(QWidget* window, QMenuBar* bar, QStatusBar* status, SessionListView* view, FindBar* findBar,
                 const SessionList& sessions);

    // The window has opened on the loaded lists: a partial list is told, and following starts
    // when it is on (Common/Follow=Yes, or --follow).
    void windowOpened();
    // The window closes: following ends.
    void windowClosing();

    const ListMenu& menu() const { return menu_; }
    SessionFollower* follower() const { return follower_; }

private:
    void tell(const QString& text);
    void followWith(SessionFollower* follower);
    void showPartial();
    bool mainList() const { return &sessions_ == &SessionQueue; }

    QWidget* window_;
    QStatusBar* status_;
    SessionListView* view_;
    FindBar* findBar_;
    const SessionList& sessions_;
    ListMenu menu_;
    SessionFollower* follower_ = nullptr;
    QLabel* partial_ = nullptr;  // in the status bar: the list is partial
    KeptFilter filter_;          // the filtered list's own filter
    RowPlace place_;
};

}  // namespace mibrox
