// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seam through which the program talks to the operator: message boxes, the beep and the
// program's stops. Texts are UTF-8. The windowed program installs a Qt implementation, the
// headless export one that writes to standard error, and tests one that answers boxes and
// turns stops into exceptions.

#include <string>
#include <vector>

namespace mibrox {

// The exit code of a fatal stop (the "Halt" box after a file error), told apart from a normal end
// (0), a stop the operator chose or a missing configuration (1) and a wrong option (2).
inline constexpr int kExitFatalStop = 3;

enum class BoxIcon { None, Exclamation, Question, Stop };

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    BoxIcon icon = BoxIcon::None;
    std::vector<std::string> buttons{"OK"};  // captions, "&" marks the accelerator
    int defaultButton = 1;                   // 1-based
    // true: Esc and the close box dismiss it (answer 0); false: they press the button of a box
    // that has only one, and do nothing to a box of several.
    bool closable = false;
};

class Operator {
public:
    virtual ~Operator() = default;
    // The 1-based number of the button pressed; 0 when a closable box was dismissed.
    virtual int showMessage(const MessageBoxRequest& request) = 0;
    virtual void beep() = 0;
    // Ends the program at once with the exit code, without closing its windows.
    [[noreturn]] virtual void stop(int exitCode) = 0;
};

// The operator in effect; a process starts with one that writes boxes to standard error,
// answers their default button and exits on a stop.
Operator& CurrentOperator();
// Installs `op` (not owned); nullptr restores the standard-error operator.
void SetOperator(Operator* op);

// Shortcuts for the common calls.
int ShowMessage(const MessageBoxRequest& request);
void Beep();
[[noreturn]] void StopProgram(int exitCode);

}  // namespace mibrox
