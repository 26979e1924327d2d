// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for the browsing window tests: a temporary folder with a settings file and small
// Argus logs (CR LF lines, mark, date, time, message from column 24) that can grow, the
// configured lines, the list windows' parts the tests read, and a way to act on a window while
// its event loop runs.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "browse/ui/browse_state.h"
#include "browse/ui/session_list_view.h"
#include "browse/ui/session_list_window.h"
#include "config/program_state.h"
#include "config/settings.h"
#include "config/wizard_state.h"
#include "core/today.h"
#include "tests/support/log_files.h"

namespace mibrox::testing {

// An outgoing EMSI session of five log lines, completed at `endTime`.
inline std::string MailerSession(const std::string& date, const std::string& time, const std::string& address,
                                 const std::string& sysop, const std::string& endTime) {
    return LogLine('^', date, time, "CONNECT 33600/ARQ/V34") + LogLine(' ', date, time, "EMSI data send") +
           LogLine('=', date, time, "   Address : " + address) +
           LogLine(':', date, time, "     SysOp : " + sysop + " from Moscow") +
           LogLine('*', date, endTime, "Session completed successfully");
}

// Appends `bytes` to the file at `path`, as the mailer writes on to a log being read.
inline void AppendToFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

// A log begins with a line the scan reads without examining it.
inline std::string LogStart(const std::string& date) { return LogLine(' ', date, "00:00:01", "Begin v3.210"); }

class BrowseFixture {
public:
    BrowseFixture() {
        ResetProgramLists();
        ResetBrowseState();
        ResetWizardState();
        SetSettingsPath(iniPath());
        SetClockOverride(std::nullopt);
    }
    ~BrowseFixture() {
        SetTodayOverride(std::nullopt);
        SetClockOverride(std::nullopt);
        SetSettingsPath("");
    }
    BrowseFixture(const BrowseFixture&) = delete;
    BrowseFixture& operator=(const BrowseFixture&) = delete;

    std::string path(const std::string& name) const { return (dir_.path() + '/').toStdString() + name; }
    std::string iniPath() const { return path("MIBROX.INI"); }

    std::string writeFile(const std::string& name, const std::string& bytes) const {
        QFile file(QString::fromStdString(path(name)));
        if (file.open(QIODevice::WriteOnly)) file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path(name);
    }
    std::string readIni() const {
        QFile file(QString::fromStdString(iniPath()));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll().toStdString();
    }

    // Appends a configured line (name in windows-1251 bytes, absolute log path).
    static void addLine(const std::string& name, const std::string& logPath) {
        LineQueue.buffer.name = name;
        LineQueue.buffer.log = logPath;
        LineQueue.append();
    }

private:
    QTemporaryDir dir_;
};

// The session list of a list window: "SessionList" in the main window, "FilteredList" in the
// filtered one.
inline SessionListView* ListOf(QWidget* window, const char* name = "SessionList") {
    return window->findChild<SessionListView*>(QString::fromLatin1(name));
}

// The window's action with the object name, else nullptr.
inline QAction* Action(QWidget* window, const char* name) {
    return window->findChild<QAction*>(QString::fromLatin1(name));
}

// The texts of a column of the view's rows, top to bottom.
inline QStringList TextsOfColumn(const QAbstractItemView* view, int column) {
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, column).data().toString();
    return texts;
}

// The visible top-level widget with the object name other than `except`, else nullptr.
inline QWidget* FindWindow(const QString& objectName, const QWidget* except = nullptr) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != except && widget->objectName() == objectName && widget->isVisible()) return widget;
    return nullptr;
}

// Runs `action` once a window with the object name, other than `except`, is open and serving
// events (the progress windows before the main window run event loops of their own). The
// polling ends with `scope`.
inline void WhenWindowOpen(QObject& scope, const QString& objectName, std::function<void(QWidget* window)> action,
                           const QWidget* except = nullptr) {
    auto* poll = new QTimer(&scope);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, objectName, action, except] {
        QWidget* window = FindWindow(objectName, except);
        if (!window) return;
        poll->stop();
        action(window);
    });
    poll->start();
}

inline void WhenMainWindowOpen(QObject& scope, std::function<void(QWidget* window)> action) {
    WhenWindowOpen(scope, QStringLiteral("SessionListWindow"), std::move(action));
}

// Opens the main window, runs `act` on it while its event loop runs, then closes it unless
// `act` did.
inline void OnMainWindow(const std::function<void(QWidget*)>& act) {
    QObject scope;
    WhenMainWindowOpen(scope, [&](QWidget* window) {
        act(window);
        if (window->isVisible()) window->close();
    });
    ShowSessionList();
}

}  // namespace mibrox::testing
