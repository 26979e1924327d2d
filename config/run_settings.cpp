// The Settings procedure: the wizard re-run from the running program.

#include "config/line_settings.h"
#include "config/program_state.h"
#include "config/setup_wizard.h"
#include "config/wizard_state.h"
#include "config/wizard_steps.h"

namespace mibrox {

void RunSettings() {
    ConfiguredLineCount = 0;
    const LineList linesBefore = LineQueue;
    const std::uint32_t daysBefore = ViewDays;
    bool cancelled = false;
    while (ConfiguredLineCount == 0 && !cancelled) {
        LineQueue.removeAll();
        cancelled = !RunWizardPass(WizardStart::ReRun);
        if (!cancelled) ConfiguredLineCount = ReadConfiguredLineCount();
    }
    if (cancelled) {
        // The days step edits ViewDays in place; a cancelled run leaves everything as it was.
        LineQueue = linesBefore;
        ViewDays = daysBefore;
    }
}

}  // namespace mibrox
