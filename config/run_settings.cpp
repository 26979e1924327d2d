// SPDX-License-Identifier: GPL-3.0-or-later
// The Settings procedure: the wizard re-run from the running program.

#include "config/run_settings.h"

#include "common/operator.h"
#include "config/line_settings.h"
#include "config/program_state.h"
#include "config/settings.h"
#include "config/wizard_state.h"
#include "config/wizard_steps.h"

namespace mibrox {
namespace {

void TellRestartNeeded() {
    MessageBoxRequest box;
    box.text = "Необходимо перезапустить программу !";
    box.caption = "Внимание !";
    ShowMessage(box);
}

}  // namespace

SettingsRun RunSettings() {
    ConfiguredLineCount = 0;
    const LineList linesBefore = LineQueue;
    const std::uint32_t daysBefore = ViewDays;
    // The operator asked for this save: a failure is told even when an earlier one was.
    TellNextSettingsWriteFailure();
    const std::size_t failedWrites = FailedSettingsWrites();
    SettingsRun outcome = SettingsRun::Saved;
    while (ConfiguredLineCount == 0) {
        LineQueue.removeAll();
        if (!RunWizardPass(WizardStart::ReRun)) {
            outcome = SettingsRun::Cancelled;
            break;
        }
        if (FailedSettingsWrites() != failedWrites) {
            outcome = SettingsRun::NotSaved;
            break;
        }
        ConfiguredLineCount = ReadConfiguredLineCount();
    }
    if (outcome == SettingsRun::Saved) {
        TellRestartNeeded();
        return outcome;
    }
    // The days step edits ViewDays in place; a run that changed nothing leaves all as it was.
    LineQueue = linesBefore;
    ViewDays = daysBefore;
    return outcome;
}

}  // namespace mibrox
