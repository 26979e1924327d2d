#pragma once
// Following the logs of every line while the main list is open: a file-system watcher on each
// log and its folder, and a timer of about two seconds for file systems that tell nothing.
// Each look reads only what a log gained since the last one and puts its sessions into
// SessionQueue; a log that shrank or was replaced is read whole. Looks wait while a modal
// window (details, filter, the filtered list) is open.

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <vector>

#include "core/log_follow.h"

namespace mibrox {

class SessionFollower final : public QObject {
    Q_OBJECT

public:
    explicit SessionFollower(QObject* parent = nullptr);

    // Starts following from the points the loading left (LoadedFollowPoints); lines that were
    // not read to their end are not followed.
    void start(const std::vector<LogFollowPoint>& points);
    void stop();
    bool active() const { return timer_.isActive(); }
    // One look at every log now; true when SessionQueue changed.
    bool lookNow();

signals:
    // SessionQueue is about to change, and has changed.
    void sessionsChanging();
    void sessionsChanged();

private:
    void watch();

    QFileSystemWatcher watcher_;
    QTimer timer_;
    std::vector<LogFollowPoint> points_;
    bool looking_ = false;
};

}  // namespace mibrox
