// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/load_all_lines.h"

#include <set>
#include <string>

#include "browse/date_jump.h"
#include "browse/line_loading.h"
#include "browse/ui/browse_state.h"
#include "browse/ui/scan_log.h"
#include "common/file_error.h"
#include "common/operator.h"
#include "config/program_state.h"
#include "config/run_settings.h"
#include "config/startup.h"
#include "core/today.h"

namespace mibrox {
namespace {

// The setup offered for an unopenable log: it always ends the program.
[[noreturn]] void RunSettingsAndStop() { StopProgram(RunSettings() == SettingsRun::Saved ? 0 : 1); }

// Whether the log at `path` does not exist (yet), its folder included.
bool LogMissing(const std::string& path) {
    ReadOnlyFile file;
    if (file.open(path)) return false;
    const int code = file.lastError().code;
    return code == kFileNotFound || code == kPathNotFound;
}

// A log that does not exist yet is awaited instead of stopping the program: one named on the
// command line, and a configured one while following is on. Its line stays; it is read once
// the log is there (by following, or at the next loading). The log is looked at first, so that
// the settings file is read for a missing log only, not for every line.
bool AwaitedLog(const std::string& path) {
    return LogMissing(path) && (LinesFromCommandLine || FollowingOn || FollowAtStart());
}
bool AwaitedLine(std::size_t line) { return AwaitedLog(LineQueue.entry(line).log.str()); }

// Whether the current line's log is awaited and was told so before: it is told once.
bool ToldAwaitedBefore() {
    static std::set<std::string> told;
    const std::string path(CurrentLogPath.clipped());
    return AwaitedLog(path) && !told.insert(path).second;
}

// An unopenable configured log is told with the choice to quit or re-run setup; an awaited one
// is told once, as a log that will be read once it is there.
void TellUnopenableConfigured(const std::string& text) {
    if (ToldAwaitedBefore()) return;
    MessageBoxRequest box;
    box.text = text;
    box.caption = "Error !!!";
    if (AwaitedLog(std::string(CurrentLogPath.clipped()))) {
        box.text += "\n\nЛог будет прочитан, как только он появится.";
        box.icon = BoxIcon::Exclamation;
        ShowMessage(box);
        return;
    }
    box.icon = BoxIcon::Question;
    box.buttons = {"&Выход", "&Настройка"};
    box.defaultButton = 1;
    box.closable = true;
    const int answer = ShowMessage(box);
    if (answer == 1) StopProgram(1);
    if (answer == 2) RunSettingsAndStop();
}

std::vector<LogFollowPoint>& FollowPoints() {
    static std::vector<LogFollowPoint> points;
    return points;
}

}  // namespace

const std::vector<LogFollowPoint>& LoadedFollowPoints() { return FollowPoints(); }

// The logs given on the command line that cannot be opened are told together in one box once
// all are checked, and left out unless they are awaited.
void CheckCommandLineLogs(bool awaitMissing) {
    UnopenableLogs unopenable;
    CheckAllLines(
        [&unopenable, awaitMissing](const std::string& text) {
            if (!awaitMissing || !ToldAwaitedBefore()) unopenable.add(text);
        },
        awaitMissing ? std::function<bool(std::size_t)>(AwaitedLine) : nullptr);
    if (unopenable.count() == 0) return;
    MessageBoxRequest box;
    box.text = unopenable.text();
    box.caption = "Error !!!";
    box.icon = BoxIcon::Exclamation;
    ShowMessage(box);
}

std::uint32_t InitialSessionRow(const SessionList& sessions, DayNumber today) {
    const std::size_t first = FirstSessionFrom(sessions, today);
    const bool ofToday = first != 0 && sessions.entry(first).date == today;
    return static_cast<std::uint32_t>(ofToday ? first : sessions.count());
}

std::uint32_t LoadAllLines() {
    if (LinesFromCommandLine) CheckCommandLineLogs();
    else CheckAllLines(TellUnopenableConfigured, AwaitedLine);
    ProgressWindowRunner runner;
    CutShortLines = ScanAllLines(runner, &FollowPoints(), AwaitedLine);
    return InitialSessionRow(SessionQueue, Today());
}

}  // namespace mibrox
