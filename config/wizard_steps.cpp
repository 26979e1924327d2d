// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/wizard_steps.h"

#include <utility>

#include "common/operator.h"
#include "config/line_settings.h"
#include "config/wizard_state.h"

namespace mibrox {
namespace {

WizardSteps& InstalledSteps() {
    static WizardSteps steps;
    return steps;
}

// Runs one step under the contract: WizardCancelled is 0 before it, 1 after it on a cancel.
bool RunStep(const std::function<void()>& step) {
    // A cancel left over from an earlier step would otherwise end this one too.
    WizardCancelled = 0;
    if (step) {
        step();
    } else {
        MessageBoxRequest box;
        box.text = "The setup wizard is not part of this build of Mibrox.";
        ShowMessage(box);
        WizardCancelled = 1;
    }
    return WizardCancelled != 1;
}

}  // namespace

void SetWizardSteps(WizardSteps steps) { InstalledSteps() = std::move(steps); }

bool RunWizardPass(WizardStart start) {
    const WizardSteps& steps = InstalledSteps();
    WizardStep = 0;
    if (!RunStep(steps.welcome)) return false;

    if (start == WizardStart::FirstRun) {
        DialUpLineCount = 0;
        HasIpLine = 0;
    } else {
        DialUpLineCount = ReadDialUpCount();
        HasIpLine = ReadIpLineOn() ? 1 : 0;
    }
    WizardStep = 1;
    if (!RunStep(steps.lineCount)) return false;

    // The counter is wider than the 8-bit count, so the loop also ends at 255. With two DialUp
    // lines and an IP line, these steps are numbered 2 and 3, IP 4, days 5, finish 6.
    for (unsigned line = 1; line <= DialUpLineCount; ++line) {
        CurrentLineNumber = static_cast<std::uint8_t>(line);
        ++WizardStep;
        if (!RunStep(steps.dialUpLine)) return false;
    }
    if (HasIpLine != 0) {
        CurrentLineNumber = static_cast<std::uint8_t>(DialUpLineCount + 1);
        ++WizardStep;
        if (!RunStep(steps.ipLine)) return false;
    }
    ++WizardStep;
    if (!RunStep(steps.days)) return false;
    ++WizardStep;
    RunStep(steps.finish);
    return true;
}

}  // namespace mibrox
