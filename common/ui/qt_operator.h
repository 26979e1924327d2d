#pragma once
// The operator of the windowed program: message boxes as modal QMessageBox dialogs, the
// system beep, and stops that end the process at once.

#include "common/operator.h"

namespace mibrox {

class QtOperator final : public Operator {
public:
    // The answer is the 1-based number of the button pressed. A box that is not closable
    // can only be left through a button: Esc and the close box do nothing. A closable box
    // dismissed with Esc or its close box answers 0.
    int showMessage(const MessageBoxRequest& request) override;
    void beep() override;
    [[noreturn]] void stop(int exitCode) override;
};

}  // namespace mibrox
