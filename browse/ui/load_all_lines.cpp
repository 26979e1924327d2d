#include "browse/ui/load_all_lines.h"

#include <string>

#include "browse/date_jump.h"
#include "browse/line_loading.h"
#include "browse/ui/scan_log.h"
#include "common/operator.h"
#include "config/program_state.h"
#include "config/run_settings.h"
#include "config/startup.h"
#include "core/today.h"

namespace mibrox {
namespace {

// The setup offered for an unopenable log: it always ends the program.
[[noreturn]] void RunSettingsAndStop() { StopProgram(RunSettings() == SettingsRun::Saved ? 0 : 1); }

// An unopenable configured log is told with the choice to quit or re-run setup.
void TellUnopenableConfigured(const std::string& text) {
    MessageBoxRequest box;
    box.text = text;
    box.caption = "Error !!!";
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

void CheckCommandLineLogs() {
    UnopenableLogs unopenable;
    CheckAllLines([&unopenable](const std::string& text) { unopenable.add(text); });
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
    else CheckAllLines(TellUnopenableConfigured);
    ProgressWindowRunner runner;
    ScanAllLines(runner, &FollowPoints());
    return InitialSessionRow(SessionQueue, Today());
}

}  // namespace mibrox
