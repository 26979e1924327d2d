// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The setup wizard's steps: one modal window each, reporting through the values of
// config/wizard_state.h. The line steps are in line_steps.cpp, the others in setup_steps.cpp.

namespace mibrox {

void SetupWelcome();
void SetupLineCount();
void SetupDialUpLine();
void SetupIpLine();
void SetupDays();
void SetupFinish();

}  // namespace mibrox
