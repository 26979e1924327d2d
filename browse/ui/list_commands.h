#pragma once
// The commands of the "&Список" menu for one session list window: reload (F5), following the
// logs (the main list), find (Ctrl+F, F3, Shift+F3) in the find bar under the list, go to a
// date (Ctrl+G), the list's files (Ctrl+I) and save the list (Ctrl+S). Their outcomes are told in the window's status
// bar. The list keeps its current row across a reload and across new sessions.

#include <QObject>
#include <QString>
#include <functional>

#include "browse/ui/list_menu.h"
#include "browse/ui/row_place.h"
#include "core/records.h"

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
    // `sessions` is the list `view` shows; with `follow`, the menu holds "Следить за логами".
    ListCommands(QWidget* window, QMenuBar* bar, QStatusBar* status, SessionListView* view, FindBar* findBar,
                 const SessionList& sessions, bool follow);

    // The window has opened on the loaded lists: following starts when it is on
    // (Common/Follow=Yes, or --follow).
    void windowOpened();
    // The window closes: following ends.
    void windowClosing();

    const ListMenu& menu() const { return menu_; }
    SessionFollower* follower() const { return follower_; }

private:
    void tell(const QString& text);
    void setFollowing(bool on);

    QWidget* window_;
    QStatusBar* status_;
    SessionListView* view_;
    FindBar* findBar_;
    const SessionList& sessions_;
    ListMenu menu_;
    SessionFollower* follower_ = nullptr;
    RowPlace place_;
};

// Whether following is on at start: --follow, else Common/Follow=Yes.
bool FollowAtStart();

}  // namespace mibrox
