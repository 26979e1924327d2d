#include "config/startup.h"

#include <utility>

#include "config/line_settings.h"
#include "common/operator.h"
#include "config/program_state.h"
#include "config/settings.h"
#include "config/wizard_state.h"
#include "config/wizard_steps.h"

namespace mibrox {
namespace {

void ShowPlainBox(std::string text) {
    MessageBoxRequest box;
    box.text = std::move(text);
    ShowMessage(box);
}

std::function<void()>& SessionListProcedure() {
    static std::function<void()> procedure;
    return procedure;
}

void ShowSessionListWindow() {
    if (SessionListProcedure())
        SessionListProcedure()();
    else
        ShowPlainBox("The session list window is not part of this build of Mibrox.");
}

}  // namespace

void SetSessionListProcedure(std::function<void()> showSessionList) {
    SessionListProcedure() = std::move(showSessionList);
}

void StartUp(const ProgramOptions& options) {
    for (;;) {
        LineQueue.removeAll();
        ConfiguredLineCount = ReadConfiguredLineCount();
        if (ConfiguredLineCount != 0) break;
        if (!RunWizardPass(WizardStart::FirstRun)) return;
    }
    LoadLineQueue();
    if (LineQueue.count() == 0) StopNoUsableLines();
    ViewDays = ReadViewDays(options);
    ShowSessionListWindow();
}

void LoadLineQueue() {
    LineQueue.removeAll();
    for (unsigned line = 1; line <= ConfiguredLineCount; ++line) {
        const std::string section = LineSectionName(line);
        LineQueue.buffer.name = ReadSetting(section, "Name", "");
        LineQueue.buffer.log = ReadSetting(section, "Log", "");
        if (LineQueue.buffer.name.isBlank() || LineQueue.buffer.log.isBlank()) continue;
        LineQueue.buffer.log = ResolveLogPath(LineQueue.buffer.log.clipped());
        LineQueue.append();
    }
}

std::uint32_t ReadViewDays(const ProgramOptions& options) {
    if (const auto days = DaysOption(SplitCommandLine(options.dosCommandLine))) return *days;
    return static_cast<std::uint32_t>(LeadingNumber(ReadSetting("Common", "Days", "0")));
}

void StopNoUsableLines() {
    MessageBoxRequest box;  // empty caption, no icon, one OK button
    box.text = "No Lines specified in 'MIBROX.INI' in windows system directory.";
    ShowMessage(box);
    StopProgram(1);
}

void LoadLinesForExport() {
    ConfiguredLineCount = ReadConfiguredLineCount();
    if (ConfiguredLineCount == 0) {
        ShowPlainBox("No line is configured in '" + SettingsPath() +
                     "'. Start mibrox without --export to set up the lines.");
        StopProgram(1);
    }
    LoadLineQueue();
    if (LineQueue.count() == 0) StopNoUsableLines();
}

}  // namespace mibrox
