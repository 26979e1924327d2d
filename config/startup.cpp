#include "config/startup.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "common/log_code_page.h"
#include "common/operator.h"
#include "config/line_settings.h"
#include "config/program_state.h"
#include "config/settings.h"
#include "config/wizard_state.h"
#include "config/wizard_steps.h"
#include "core/today.h"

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
    if (SessionListProcedure()) SessionListProcedure()();
    else ShowPlainBox("The session list window is not part of this build of Mibrox.");
}

}  // namespace

void PrepareRun(const ProgramOptions& options) {
    SetSettingsPath(options.iniPath);
    if (options.today) SetTodayOverride(*options.today);
    SetLogCodePage(ReadSetting("Common", "CodePage", "auto"));
}

void SetSessionListProcedure(std::function<void()> showSessionList) {
    SessionListProcedure() = std::move(showSessionList);
}

void StartUp(const ProgramOptions& options) {
    FollowFromCommandLine = options.follow;
    if (!options.logFiles.empty()) {
        LoadCommandLineLines(options.logFiles);
        ViewDays = ReadViewDays(options);
        ShowSessionListWindow();
        return;
    }
    TellNextSettingsWriteFailure();
    StopIfSettingsUnreadable();
    for (;;) {
        LineQueue.removeAll();
        ConfiguredLineCount = ReadConfiguredLineCount();
        if (ConfiguredLineCount != 0) break;
        const std::size_t failedWrites = FailedSettingsWrites();
        if (!RunWizardPass(WizardStart::FirstRun)) return;
        // The operator has been told; another pass could not be saved either.
        if (FailedSettingsWrites() != failedWrites) StopProgram(1);
    }
    LoadLineQueue();
    if (LineQueue.count() == 0) StopNoUsableLines();
    ViewDays = ReadViewDays(options);
    ShowSessionListWindow();
}

void LoadLineQueue() {
    LineQueue.removeAll();
    LinesFromCommandLine = false;
    const SettingsSnapshot settings;
    for (unsigned line = 1; line <= ConfiguredLineCount; ++line) {
        const std::string section = LineSectionName(line);
        LineQueue.buffer.name = settings.text(section, "Name", "");
        LineQueue.buffer.log = FitLogPath(ReadLineLogPath(settings, line));
        if (LineQueue.buffer.name.isBlank() || LineQueue.buffer.log.isBlank()) continue;
        LineQueue.buffer.log = FitLogPath(ResolveLogPath(LineQueue.buffer.log.clipped()));
        LineQueue.append();
    }
}

void LoadCommandLineLines(const std::vector<std::string>& files) {
    LineQueue.removeAll();
    for (const std::string& file : files) {
        const std::size_t slash = file.find_last_of("/\\");
        LineQueue.buffer.name = slash == std::string::npos ? file : file.substr(slash + 1);
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(file, error);
        LineQueue.buffer.log = error ? file : absolute.lexically_normal().string();
        LineQueue.append();
    }
    LinesFromCommandLine = true;
}

void DropLine(std::size_t i) {
    LineList kept;
    for (std::size_t k = 1; k <= LineQueue.count(); ++k) {
        if (k == i) continue;
        kept.buffer = LineQueue.entry(k);
        kept.append();
    }
    LineQueue = std::move(kept);
}

std::uint32_t ReadViewDays(const ProgramOptions& options) {
    if (const auto days = DaysOption(SplitCommandLine(options.dosCommandLine))) return *days;
    return static_cast<std::uint32_t>(LeadingNumber(ReadSetting("Common", "Days", "0")));
}

std::string NoLinesText() { return "No Lines specified in '" + SettingsPath() + "'."; }

void StopNoUsableLines() {
    MessageBoxRequest box;  // empty caption, no icon, one OK button
    box.text = NoLinesText();
    ShowMessage(box);
    StopProgram(1);
}

void StopIfSettingsUnreadable() {
    const std::optional<std::string> failure = SettingsReadFailure();
    if (!failure) return;
    MessageBoxRequest box;
    box.text = "Cannot read the settings file '" + SettingsPath() + "': " + *failure + ".";
    box.caption = "Error !!!";
    box.icon = BoxIcon::Exclamation;
    ShowMessage(box);
    StopProgram(1);
}

void LoadLinesForExport() {
    StopIfSettingsUnreadable();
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
