// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/session_follower.h"

#include <QFileInfo>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>

#include "browse/followed_sessions.h"
#include "browse/ui/browse_state.h"
#include "browse/ui/load_all_lines.h"
#include "browse/ui/scan_log.h"
#include "common/file_error.h"
#include "common/ui/ansi_text.h"
#include "config/current_line_scan.h"
#include "config/program_state.h"
#include "core/today.h"

namespace mibrox {
namespace {

constexpr int kLookMilliseconds = 2000;
// A look that reads more than this (a log replaced by a large one, or grown by much at once)
// reads under its progress window, so that the window is not held up and the operator may
// cancel it.
constexpr ByteCount kWindowedReadBytes = ByteCount{1} << 20;

SessionFollower* mainFollower = nullptr;

QString LogPath(std::size_t line) { return FromFileName(LineQueue.entry(line).log.str()); }

// A look's scan under its progress window, as at start.
void ReadUnderProgressWindow(LogScan& scan) {
    ProgressWindowRunner runner;
    runner.prepare(scan);
    runner.run(scan);
    runner.end();
}

}  // namespace

SessionFollower::SessionFollower(QObject* parent) : QObject(parent) {
    timer_.setInterval(kLookMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &SessionFollower::lookNow);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &SessionFollower::lookNow);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &SessionFollower::lookNow);
    if (mainFollower == nullptr) mainFollower = this;
}

SessionFollower::~SessionFollower() {
    if (mainFollower != this) return;
    mainFollower = nullptr;
    FollowingOn = false;
}

SessionFollower* MainFollower() { return mainFollower; }

std::uint64_t FollowedChanges() { return mainFollower != nullptr ? mainFollower->changes() : 0; }

void SessionFollower::switchTo(bool on) {
    if (on == on_) return;
    on_ = on;
    if (mainFollower == this) FollowingOn = on;
    if (on) start(LoadedFollowPoints());
    else stop();
    emit switched(on);
}

void SessionFollower::start(const std::vector<LogFollowPoint>& points) {
    points_ = points;
    points_.resize(LineQueue.count());
    present_.assign(LineQueue.count(), 0);
    for (std::size_t line = 1; line <= LineQueue.count(); ++line) {
        ReadOnlyFile file;
        present_[line - 1] = file.open(LineQueue.entry(line).log.str());
    }
    day_ = Today();
    watch();
    timer_.start();
}

void SessionFollower::stop() {
    timer_.stop();
    // Qt prints a warning when it is given an empty list, hence the checks here and in watch().
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
}

void SessionFollower::watch() {
    const QStringList files = watcher_.files();
    const QStringList folders = watcher_.directories();
    QStringList paths;
    for (std::size_t line = 1; line <= LineQueue.count(); ++line) {
        const QString path = LogPath(line);
        // A log that was renamed, deleted or not there yet is watched once it is there.
        if (QFileInfo::exists(path) && !files.contains(path)) paths << path;
        const QString folder = QFileInfo(path).absolutePath();
        if (!folders.contains(folder) && !paths.contains(folder) && QFileInfo::exists(folder)) paths << folder;
    }
    if (!paths.isEmpty()) watcher_.addPaths(paths);
}

void SessionFollower::tellChanging(bool& changing) {
    if (!changing) emit sessionsChanging();
    changing = true;
}

bool SessionFollower::lookAtLine(std::size_t line, bool& changing) {
    LogFollowPoint& point = points_[line - 1];
    ReadOnlyFile file;
    if (!file.open(LineQueue.entry(line).log.str())) {
        // Gone (or renamed by a rotation under way): told once; its sessions stay. A log that
        // cannot be opened for another reason (locked for a moment) is looked at again later.
        const int code = file.lastError().code;
        if (code != kFileNotFound && code != kPathNotFound) return false;
        if (present_[line - 1]) emit logGone(GoneLogText(line));
        present_[line - 1] = 0;
        return false;
    }
    present_[line - 1] = 1;
    const LogChange change = LookAtLog(file, point);
    if (change == LogChange::None) return false;
    SelectLine(line);
    const ByteCount toRead = change == LogChange::Grown ? file.size() - point.resume.position : file.size();
    const bool large = toRead > kWindowedReadBytes;
    // The progress window's own events must not start another look.
    const LogFollowStep step = FollowLog(file, CurrentLineScanSettings(), point,
                                         large ? ReadUnderProgressWindow : std::function<void(LogScan&)>());
    point = step.next;
    if (point.stopped && std::find(CutShortLines.begin(), CutShortLines.end(), line) == CutShortLines.end()) {
        CutShortLines.push_back(line);
        tellChanging(changing);  // the lists are partial now: their windows say so
    }
    if (!ChangesSessions(SessionQueue, LineQueue.entry(line).name, step)) return false;
    tellChanging(changing);
    MergeFollowedSessions(SessionQueue, LineQueue, LineQueue.entry(line).name, step);
    if (line <= SessionFileStore.lineCount()) MergeFollowedFiles(SessionFileStore.line(line - 1).files, step);
    return true;
}

bool SessionFollower::lookNow() {
    if (looking_ || paused_ > 0 || !timer_.isActive()) return false;
    looking_ = true;
    bool changing = false;
    bool changed = false;
    for (std::size_t line = 1; line <= LineQueue.count() && line <= points_.size(); ++line)
        changed = lookAtLine(line, changing) || changed;
    // Midnight under a days limit: the oldest day's sessions fall out of it.
    const DayNumber today = Today();
    if (today != day_) {
        day_ = today;
        if (HasAgedSessions(SessionQueue, ViewDays, today)) {
            tellChanging(changing);
            changed = true;
            DropAgedSessions(SessionQueue, ViewDays, today);
        }
    }
    watch();
    looking_ = false;
    if (changing) {
        ++changes_;
        emit sessionsChanged();
    }
    return changed;
}

void TellOutOfDateWhenFollowed(QWidget* window, std::function<bool()> outOfDate) {
    SessionFollower* follower = MainFollower();
    if (follower == nullptr) return;
    // Told once for what the title shows: a window that shows something else (the details
    // window's next session) sets a title of its own.
    QObject::connect(follower, &SessionFollower::sessionsChanged, window, [window, outOfDate] {
        const QString note = QStringLiteral(" (устарело: список сессий изменился)");
        if (window->windowTitle().endsWith(note) || !outOfDate()) return;
        window->setWindowTitle(window->windowTitle() + note);
    });
}

QString GoneLogText(std::size_t line) {
    const LineRecord& entry = LineQueue.entry(line);
    return QStringLiteral("Лог линии %1 удалён: %2. Его сессии остаются в списке до перечитывания (F5).")
        .arg(FromAnsi(entry.name.clipped()), FromFileName(entry.log.str()));
}

}  // namespace mibrox
