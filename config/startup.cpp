// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/startup.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/log_code_page.h"
#include "common/operator.h"
#include "config/line_settings.h"
#include "config/program_state.h"
#include "config/settings.h"
#include "config/settings_path.h"
#include "config/wizard_state.h"
#include "config/wizard_steps.h"
#include "core/today.h"

namespace mibrox {
namespace {

// Decides which log lines the program shows, then hands over to the installed session list
// procedure. Log files from the command line fill LineQueue directly; otherwise the settings file
// must be readable, the setup wizard runs while no line is configured, and the queue is loaded
// from the file. Results travel through shared state: LineQueue, ConfiguredLineCount, ViewDays and
// LinesFromCommandLine. PrepareRun chooses the settings file that the other reads depend on, so it
// comes before StartUp or LoadLinesForExport.
void ShowPlainBox(std::string text) {
    MessageBoxRequest box;
    box.text = std::move(text);
    ShowMessage(box);
}

// The last name of a path, a folder's too when the path ends in a separator ("logs/d6/" is
// "d6"). A Windows path typed on another system ("C:\ARGUS\LINE1.LOG") is named as there.
std::string_view LastName(std::string_view path) {
    // Trailing separators are dropped before the last one is looked for: in "logs/d6/" the last
    // other character is at 6, the trimmed path is "logs/d6", and the separator at 4 leaves "d6".
    // An empty path, or one of separators only, comes back whole.
    const std::size_t end = path.find_last_not_of("/\\");
    if (end == std::string_view::npos) return path;
    const std::string_view trimmed = path.substr(0, end + 1);
    const std::size_t separator = trimmed.find_last_of("/\\");
    return separator == std::string_view::npos ? trimmed : trimmed.substr(separator + 1);
}

// The function-local static is constructed on first use, so a procedure can be installed during
// program start whatever the order in which other statics are initialised.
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
    // Must come first: the CodePage read below is taken from the file this path names.
    SetSettingsPath(options.iniPath);
    if (options.today) SetTodayOverride(*options.today);
    SetLogCodePage(ReadSetting("Common", "CodePage", "auto"));
}

void SetSessionListProcedure(std::function<void()> showSessionList) {
    SessionListProcedure() = std::move(showSessionList);
}

void StartUp(const ProgramOptions& options) {
    FollowFromCommandLine = options.follow;
    // This branch skips both the readability check and the wizard, but ReadViewDays may still take
    // Days from the settings file.
    if (!options.logFiles.empty()) {
        LoadCommandLineLines(options.logFiles);
        ViewDays = ReadViewDays(options);
        ShowSessionListWindow();
        return;
    }
    TellNextSettingsWriteFailure();
    StopIfSettingsUnreadable();
    for (;;) {
        // The wizard's line steps append to LineQueue, so without this a repeated pass would add
        // its lines to those of the pass before.
        LineQueue.removeAll();
        ConfiguredLineCount = ReadConfiguredLineCount();
        if (ConfiguredLineCount != 0) break;
        // Taken before the pass, so that the comparison below sees only failures that happened
        // during it.
        const std::size_t failedWrites = FailedSettingsWrites();
        if (!RunWizardPass(WizardStart::FirstRun)) return;
        // The operator has been told; another pass could not be saved either.
        if (FailedSettingsWrites() != failedWrites) StopProgram(1);
    }
    // Replaces whatever the wizard appended with what the file now holds, so a first run and a
    // later one start from the same source.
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
        const std::string log = ReadLineLogPath(settings, line);
        // A skipped section leaves no gap, so the queue can be shorter than ConfiguredLineCount,
        // even empty; hence the callers' count check.
        if (LineQueue.buffer.name.isBlank() || log.empty()) continue;
        LineQueue.buffer.log = ResolveLogPath(log);
        LineQueue.buffer.logTooLong = log.size() > kLogPathField;
        LineQueue.append();
    }
}

void LoadCommandLineLines(const std::vector<std::string>& files) {
    LineQueue.removeAll();
    // The loop sets only name and log; clearing first keeps other fields, such as logTooLong, from
    // carrying over from an earlier record.
    LineQueue.clearBuffer();
    for (const std::string& file : files) {
        LineQueue.buffer.name = PathAsText(LastName(file));
        LineQueue.buffer.log = AbsoluteNormalPath(file);
        LineQueue.append();
    }
    LinesFromCommandLine = true;
}

std::uint32_t ReadViewDays(const ProgramOptions& options) {
    // Presence is tested, not the value, so an explicit 0 on the command line still overrides the
    // stored number.
    if (options.days) return *options.days;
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
    // ConfiguredLineCount must already be set here, since it bounds the loop over the sections.
    LoadLineQueue();
    if (LineQueue.count() == 0) StopNoUsableLines();
}

// Meaningful once StartUp has stored the command line's choice; when that is set, the settings
// file is not consulted.
bool FollowAtStart() { return FollowFromCommandLine || ReadSetting("Common", "Follow", "No") == "Yes"; }

}  // namespace mibrox
