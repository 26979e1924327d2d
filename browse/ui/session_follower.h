// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Following the logs of every line while the main list is open: a file-system watcher on each
// log and its folder, and a timer of about two seconds for file systems that tell nothing.
// Each look reads only what a log gained since the last one and puts its sessions into
// SessionQueue; a log that shrank or was replaced is read whole, a large one under its
// progress window as at start. A log that appears later is read once it is there; one that
// goes away is told and its sessions stay until the lists are loaded again. When the day
// turns under a days limit, the sessions that fell out of it go. Looks go on while the other
// windows are open (details, filters, statistics, the filtered list), not while the setup
// runs.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/calendar.h"
#include "core/log_follow.h"

class QWidget;

namespace mibrox {

class SessionFollower final : public QObject {
    Q_OBJECT

public:
    explicit SessionFollower(QObject* parent = nullptr);
    ~SessionFollower() override;

    // Following on or off, as the menu items "Следить за логами" of the lists say.
    void switchTo(bool on);
    bool isOn() const { return on_; }

    // Starts looking from the points the loading left (LoadedFollowPoints); lines that were
    // not read to their end are not followed. stop() ends the looks (the lists are reloaded,
    // or the window closes) without switching following off.
    void start(const std::vector<LogFollowPoint>& points);
    void stop();
    bool active() const { return timer_.isActive(); }
    // While paused (the setup changes LineQueue), looks wait.
    void pause() { ++paused_; }
    void resume() { --paused_; }
    // One look at every log now; true when SessionQueue changed.
    bool lookNow();
    // How many looks changed the sessions so far.
    std::uint64_t changes() const { return changes_; }

signals:
    void switched(bool on);
    // SessionQueue is about to change, and has changed.
    void sessionsChanging();
    void sessionsChanged();
    // A followed log went away (the text says which); its sessions stay.
    void logGone(const QString& text);

private:
    void watch();
    // Emits sessionsChanging unless `changing` says it was, once for a look.
    void tellChanging(bool& changing);
    // One line's look; true when its sessions in SessionQueue changed.
    bool lookAtLine(std::size_t line, bool& changing);

    QFileSystemWatcher watcher_;
    QTimer timer_;
    std::vector<LogFollowPoint> points_;
    std::vector<char> present_;  // per line: its log was there at the last look
    DayNumber day_ = 0;          // today at the last look
    bool on_ = false;
    bool looking_ = false;
    int paused_ = 0;
    std::uint64_t changes_ = 0;
};

// The follower of the main list (the other lists follow with it); null while there is none.
SessionFollower* MainFollower();

// The main follower's changes(); 0 without one.
std::uint64_t FollowedChanges();

// Once a look has changed the sessions while `window` is open and `outOfDate()` says that what
// it shows is no longer so, its title says that it is out of date.
void TellOutOfDateWhenFollowed(QWidget* window, std::function<bool()> outOfDate);

// The status-bar text for a followed log that went away: the line and its log.
QString GoneLogText(std::size_t line);

}  // namespace mibrox
