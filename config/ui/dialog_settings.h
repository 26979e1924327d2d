// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's file dialogs store their history and view in a settings file of their own
// ("QtProject") when they close. The program writes no file of its own accord but its settings
// file, so every file dialog is shown with that file kept unwritten.

namespace mibrox {

// Places the user's Qt settings inside /dev/null, where no folder or file can ever be made, so
// that nothing is written there. Called before each system file dialog is shown.
void KeepDialogSettingsUnwritten();

}  // namespace mibrox
