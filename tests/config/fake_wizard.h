// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stand-in steps of the setup wizard: an operator who enters a prepared configuration, or
// cancels at a chosen step. Every step records what it was shown.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "config/line_settings.h"
#include "config/program_state.h"
#include "config/wizard_state.h"
#include "config/wizard_steps.h"

namespace mibrox {

struct StepCall {
    StepCall(std::string name, unsigned number, unsigned line = 0, unsigned dialUp = 0, unsigned ip = 0)
        : step(std::move(name)), wizardStep(number), lineNumber(line), dialUpShown(dialUp), ipShown(ip) {}

    std::string step;
    unsigned wizardStep = 0;
    unsigned lineNumber = 0;   // CurrentLineNumber (line steps)
    unsigned dialUpShown = 0;  // DialUpLineCount and HasIpLine (line-count step)
    unsigned ipShown = 0;
    bool operator==(const StepCall&) const = default;
};

class FakeWizard {
public:
    std::string cancelAt;  // the step at which the operator cancels; empty: none
    unsigned dialUpLines = 0;
    bool ipLine = false;
    std::uint32_t days = 0;
    int passesWithoutWriting = 0;  // finish steps that end without writing the settings
    std::vector<StepCall> calls;

    FakeWizard() {
        SetWizardSteps({
            .welcome =
                [this] {
                    step({"welcome", WizardStep});
                },
            .lineCount =
                [this] {
                    if (step({"lineCount", WizardStep, 0, DialUpLineCount, HasIpLine})) {
                        DialUpLineCount = static_cast<std::uint8_t>(dialUpLines);
                        HasIpLine = ipLine ? 1 : 0;
                    }
                },
            .dialUpLine =
                [this] {
                    if (step({"dialUpLine", WizardStep, CurrentLineNumber}))
                        enter("Line " + std::to_string(CurrentLineNumber),
                              "D:\\MAILER\\LINE" + std::to_string(CurrentLineNumber) + ".LOG");
                },
            .ipLine =
                [this] {
                    if (step({"ipLine", WizardStep, CurrentLineNumber})) enter("IP Line", "D:\\MAILER\\IP.LOG");
                },
            .days =
                [this] {
                    if (step({"days", WizardStep})) ViewDays = days;
                },
            .finish =
                [this] {
                    if (!step({"finish", WizardStep})) return;
                    if (passesWithoutWriting > 0) --passesWithoutWriting;
                    else WriteLineConfiguration();
                },
        });
    }
    ~FakeWizard() { SetWizardSteps({}); }
    FakeWizard(const FakeWizard&) = delete;
    FakeWizard& operator=(const FakeWizard&) = delete;

    std::vector<std::string> stepNames() const {
        std::vector<std::string> names;
        for (const StepCall& call : calls) names.push_back(call.step);
        return names;
    }

private:
    // Records the step; false when the operator cancels it.
    bool step(const StepCall& call) {
        calls.push_back(call);
        if (call.step != cancelAt) return true;
        WizardCancelled = 1;
        return false;
    }
    static void enter(const std::string& name, const std::string& log) {
        LineQueue.buffer.name = name;
        LineQueue.buffer.log = log;
        LineQueue.append();
    }
};

}  // namespace mibrox
