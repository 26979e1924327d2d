#include "browse/ui/session_follower.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <string>

#include "browse/followed_sessions.h"
#include "common/ui/ansi_text.h"
#include "config/current_line_scan.h"
#include "config/program_state.h"

namespace mibrox {
namespace {

constexpr int kLookMilliseconds = 2000;

QString LogPath(std::size_t line) { return FromFileName(LineQueue.entry(line).log.str()); }

}  // namespace

SessionFollower::SessionFollower(QObject* parent) : QObject(parent) {
    timer_.setInterval(kLookMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &SessionFollower::lookNow);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &SessionFollower::lookNow);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &SessionFollower::lookNow);
}

void SessionFollower::start(const std::vector<LogFollowPoint>& points) {
    points_ = points;
    points_.resize(LineQueue.count());
    watch();
    timer_.start();
}

void SessionFollower::stop() {
    timer_.stop();
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
}

void SessionFollower::watch() {
    const QStringList files = watcher_.files();
    const QStringList folders = watcher_.directories();
    QStringList paths;
    for (std::size_t line = 1; line <= LineQueue.count(); ++line) {
        const QString path = LogPath(line);
        // A log that was renamed or deleted is watched again once it is back.
        if (QFileInfo::exists(path) && !files.contains(path)) paths << path;
        const QString folder = QFileInfo(path).absolutePath();
        if (!folders.contains(folder) && !paths.contains(folder)) paths << folder;
    }
    if (!paths.isEmpty()) watcher_.addPaths(paths);
}

bool SessionFollower::lookNow() {
    if (looking_ || !timer_.isActive() || QApplication::activeModalWidget() != nullptr) return false;
    looking_ = true;
    bool changed = false;
    for (std::size_t line = 1; line <= LineQueue.count() && line <= points_.size(); ++line) {
        LogFollowPoint& point = points_[line - 1];
        ReadOnlyFile file;
        if (!file.open(LineQueue.entry(line).log.str())) continue;  // for now: a rotation under way
        if (LookAtLog(file, point) == LogChange::None) continue;
        SelectLine(line);
        const LogFollowStep step = FollowLog(file, CurrentLineScanSettings(), point);
        point = step.next;
        if (!ChangesSessions(SessionQueue, LineQueue.entry(line).name, step)) continue;
        if (!changed) emit sessionsChanging();
        changed = true;
        MergeFollowedSessions(SessionQueue, LineQueue, LineQueue.entry(line).name, step);
        if (line <= SessionFileStore.lineCount()) MergeFollowedFiles(SessionFileStore.line(line - 1).files, step);
    }
    watch();
    looking_ = false;
    if (changed) emit sessionsChanged();
    return changed;
}

}  // namespace mibrox
