// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Settings command: the setup wizard re-run from the running program.

namespace mibrox {

enum class SettingsRun {
    Saved,      // the new settings are in the file; the operator was told to restart
    NotSaved,   // the file could not be written; the operator was told so
    Cancelled,  // WizardCancelled is 1
};

// Re-runs the wizard from the running program, starting from the stored values, until the
// settings file configures a line. Unless the settings were saved, the settings file,
// LineQueue and ViewDays are as before. The session lists are not reloaded, so a saved run
// ends with the box "Необходимо перезапустить программу !" and the caller ends the program.
SettingsRun RunSettings();

}  // namespace mibrox
