// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wizard's steps as the Qt-free chain calls them. The step windows live in the Qt library,
// which installs them at program start (tests install their own); a step that was never
// installed tells the operator so and counts as cancelled.

#include <functional>

namespace mibrox {

struct WizardSteps {
    std::function<void()> welcome;
    std::function<void()> lineCount;
    std::function<void()> dialUpLine;
    std::function<void()> ipLine;
    std::function<void()> days;
    std::function<void()> finish;
};

void SetWizardSteps(WizardSteps steps);

enum class WizardStart {
    FirstRun,  // the line-count step starts from no lines
    ReRun,     // it starts from the stored counts
};

// One pass of the chain, welcome to finish, with the numbering and the variables each step
// expects. False as soon as a step is cancelled; the finish step's answer is not examined.
bool RunWizardPass(WizardStart start);

}  // namespace mibrox
