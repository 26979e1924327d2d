// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/open_logs.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "browse/ui/lists_reload.h"
#include "browse/ui/load_all_lines.h"
#include "browse/ui/session_list_view.h"
#include "common/operator.h"
#include "common/ui/ansi_text.h"
#include "config/line_settings.h"
#include "config/program_state.h"
#include "config/recent_logs.h"
#include "config/startup.h"
#include "config/ui/open_file_dialog.h"
#include "config/wizard_state.h"
#include "core/today.h"

namespace mibrox {
namespace {

// How many file names the title shows; the rest are counted.
constexpr qsizetype kTitledLogs = 4;

// LineQueue counts from 1, so the loop includes count() itself.
std::vector<std::string> ShownLogs() {
    std::vector<std::string> logs;
    for (std::size_t i = 1; i <= LineQueue.count(); ++i) logs.emplace_back(LineQueue.entry(i).log.clipped());
    return logs;
}

// The dialog starts in the folder of the log opened last, else of the first log shown.
QString StartFolder() {
    const std::vector<std::string> recent = ReadRecentLogs();
    const std::vector<std::string> shown = ShownLogs();
    // The last branch is a temporary, which makes the whole expression one; binding it to a const
    // reference keeps it alive to the end of the function.
    const std::string& log = !recent.empty() ? recent.front() : !shown.empty() ? shown.front() : std::string();
    return log.empty() ? QString() : QFileInfo(FromFileName(log)).absolutePath();
}

void ChooseAndOpen(QWidget* window, SessionListView& mainList) {
    const OpenFileRequest request{QStringLiteral("Открыть логи"), QStringLiteral("Логи (*.log *.LOG);;Все файлы (*)"),
                                  StartFolder()};
    std::vector<std::string> files;
    // An empty choice needs no check here: OpenLogFiles returns before touching the lines.
    for (const QString& path : ChooseFilesToOpen(window, request)) files.push_back(ToFileName(path));
    OpenLogFiles(files, mainList);
}

// The recent logs, each as "&1 /path/LINE1.LOG"; none: the submenu is off.
void FillRecentMenu(QMenu* recent, SessionListView& mainList) {
    // Also deletes the old items, which the menu owns, and their connections with them.
    recent->clear();
    const std::vector<std::string> logs = ReadRecentLogs();
    for (std::size_t i = 0; i < logs.size(); ++i) {
        QString text = FromFileName(logs[i]);
        // Qt takes a single & for a shortcut mark, so a file A&B.LOG must be written A&&B.LOG to
        // show its name.
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The path is filled in last, so a "%1" inside it is not taken for a placeholder.
        QAction* item = recent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(text));
        item->setObjectName(QStringLiteral("RecentLogAction%1").arg(i + 1));
        item->setStatusTip(QStringLiteral("Открыть этот лог."));
        // The path is copied because `logs` ends with this function. The view is held by reference
        // and must outlive the menu.
        QObject::connect(item, &QAction::triggered, recent,
                         [log = logs[i], &mainList] { OpenLogFiles({log}, mainList); });
    }
    recent->menuAction()->setEnabled(!logs.empty());
}

// The lines shown so far, put back when the new ones hold none.
class ShownLines {
public:
    // Copies the lines together with the flag telling where they came from; the two must go back
    // together. Has to be built before anything replaces LineQueue.
    ShownLines() : lines_(LineQueue), fromCommandLine_(LinesFromCommandLine) {}
    void putBack() const {
        LineQueue = lines_;
        LinesFromCommandLine = fromCommandLine_;
    }

private:
    LineList lines_;
    bool fromCommandLine_;
};

// The new lines loaded into the lists, the main list on its first row as at start.
void LoadNewLines(SessionListView& mainList) {
    ReloadAllLines();
    // Set after the reload, since the windows put their remembered rows back during it and this
    // choice has to win.
    mainList.setCurrentRowNumber(static_cast<int>(InitialSessionRow(SessionQueue, Today())));
}

}  // namespace

// True once the new lines are loaded. On false the lines and lists shown before remain.
bool OpenLogFiles(const std::vector<std::string>& files, SessionListView& mainList) {
    if (files.empty()) return false;
    const ShownLines shown;
    LoadCommandLineLines(files);
    // A missing file is dropped here rather than awaited, so the queue may end up empty.
    CheckCommandLineLogs(false);
    // Checked before the reload, so a choice with no usable log never empties the lists on screen.
    if (LineQueue.count() == 0) {
        shown.putBack();
        return false;
    }
    // Comes after the check, so only logs that stayed in the queue are remembered.
    RememberShownLogs();
    LoadNewLines(mainList);
    return true;
}

bool ShowConfiguredLines(SessionListView& mainList) {
    const ShownLines shown;
    ConfiguredLineCount = ReadConfiguredLineCount();
    LoadLineQueue();
    if (LineQueue.count() == 0) {
        shown.putBack();
        return false;
    }
    LoadNewLines(mainList);
    return true;
}

void RememberShownLogs() {
    // Configured lines are not files the operator opened, so they stay out of the recent list.
    if (LinesFromCommandLine) RememberOpenedLogs(ShownLogs());
}

QString SessionListTitle() {
    QString title = QStringLiteral("Mibrox v1.0");
    if (!LinesFromCommandLine || LineQueue.count() == 0) return title;
    QStringList names;
    for (std::size_t i = 1; i <= LineQueue.count() && names.size() < kTitledLogs; ++i)
        names << FromAnsi(LineQueue.entry(i).name.clipped());
    // With six logs the title has four names and then "и ещё 2"; with four or fewer nothing is
    // added.
    const auto more = static_cast<qsizetype>(LineQueue.count()) - names.size();
    if (more > 0) names << QStringLiteral("и ещё %1").arg(more);
    return title + QStringLiteral(" - ") + names.join(QStringLiteral(", "));
}

std::vector<std::string> DroppedFiles(const QMimeData& data) {
    std::vector<std::string> files;
    // Links that are not local files and folders are passed over, so the result may be empty.
    for (const QUrl& url : data.urls())
        if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isDir()) files.push_back(ToFileName(url.toLocalFile()));
    return files;
}

void AddOpenLogItems(QMenu* menu, QWidget* window, SessionListView& mainList) {
    // Everything below is inserted before this action, so the items keep the order in which they
    // are added. In an empty menu it is null, and Qt then appends.
    QAction* first = menu->actions().value(0);
    auto* open = new QAction(QStringLiteral("&Открыть логи…"), window);
    open->setObjectName(QStringLiteral("OpenLogsAction"));
    open->setStatusTip(QStringLiteral("Показать сессии выбранных файлов логов вместо настроенных линий."));
    open->setShortcut(QKeySequence::Open);
    QObject::connect(open, &QAction::triggered, window, [window, &mainList] { ChooseAndOpen(window, mainList); });
    menu->insertAction(first, open);

    auto* recent = new QMenu(QStringLiteral("Недавние &логи"), menu);
    recent->setObjectName(QStringLiteral("RecentLogsMenu"));
    recent->menuAction()->setStatusTip(QStringLiteral("Последние открытые файлы логов."));
    menu->insertMenu(first, recent);

    auto* configured = new QAction(QStringLiteral("Верну&ть настроенные линии"), window);
    configured->setObjectName(QStringLiteral("ConfiguredLinesAction"));
    configured->setStatusTip(QStringLiteral("Показать сессии линий из файла настроек."));
    QObject::connect(configured, &QAction::triggered, window, [&mainList] {
        if (ShowConfiguredLines(mainList)) return;
        MessageBoxRequest box;
        box.text = NoLinesText();
        ShowMessage(box);
    });
    menu->insertAction(first, configured);
    menu->insertSeparator(first);

    // Run once now and again each time the menu is about to open, since the recent logs and the
    // source of the lines change in between. The way back to the configured lines is offered only
    // while opened files are shown.
    const auto refresh = [recent, configured, &mainList] {
        FillRecentMenu(recent, mainList);
        configured->setVisible(LinesFromCommandLine);
    };
    refresh();
    QObject::connect(menu, &QMenu::aboutToShow, recent, refresh);
}

}  // namespace mibrox
