// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/operator.h"

#include <cstdio>
#include <cstdlib>

namespace mibrox {
namespace {

// Routes boxes, beeps and stops through one replaceable pointer, which starts at a console
// fallback that answers without waiting for input. The pointer is neither owned nor locked, so an
// installed operator must be replaced before it is destroyed.
class StandardErrorOperator final : public Operator {
public:
    int showMessage(const MessageBoxRequest& request) override {
        if (request.caption.empty()) std::fprintf(stderr, "%s\n", request.text.c_str());
        else std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
        return request.defaultButton;
    }
    void beep() override {}
    [[noreturn]] void stop(int exitCode) override {
        // Flushes all open output streams; std::exit then destroys static objects, but not the
        // locals of the callers.
        std::fflush(nullptr);
        std::exit(exitCode);
    }
};

StandardErrorOperator standardErrorOperator;
Operator* current = &standardErrorOperator;

}  // namespace

Operator& CurrentOperator() { return *current; }
void SetOperator(Operator* op) { current = op ? op : &standardErrorOperator; }

int ShowMessage(const MessageBoxRequest& request) { return current->showMessage(request); }
void Beep() { current->beep(); }
void StopProgram(int exitCode) {
    current->stop(exitCode);
    std::abort();  // an operator's stop never returns; the compiler cannot see it through the call
}

}  // namespace mibrox
