// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operator of the windowed program: message boxes as modal QMessageBox dialogs, the
// system beep, and stops that end the process at once.

#include "common/operator.h"

namespace mibrox {

class QtOperator final : public Operator {
public:
    // The answer is the 1-based number of the button pressed. Esc, the close box and the window
    // menu's "Close" dismiss a closable box (answer 0), press the button of a box that has only
    // one, and do nothing to any other box.
    int showMessage(const MessageBoxRequest& request) override;
    void beep() override;
    [[noreturn]] void stop(int exitCode) override;
};

}  // namespace mibrox
