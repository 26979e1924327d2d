#pragma once
// The setup wizard: one modal window per step, each reporting through the values of
// wizard_state.h, and the Settings procedure that re-runs the whole chain.

namespace mibrox {

void SetupWelcome();
void SetupLineCount();
void SetupDialUpLine();
void SetupIpLine();
void SetupDays();
void SetupFinish();

// Re-runs the wizard from the running program, starting from the stored values, until the
// settings file configures a line. On return WizardCancelled is 1 when the run was cancelled
// (the settings file, LineQueue and ViewDays are then as before), else 0.
void RunSettings();

}  // namespace mibrox
