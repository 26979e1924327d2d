// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An operator for tests: answers boxes from a queue of prepared answers (else the default
// button), records every box and beep, and turns a stop into a ProgramStopped exception.

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/operator.h"

namespace mibrox {

struct ProgramStopped : std::runtime_error {
    explicit ProgramStopped(int code) : std::runtime_error("program stopped"), exitCode(code) {}
    int exitCode;
};

class TestOperator final : public Operator {
public:
    TestOperator() { SetOperator(this); }
    ~TestOperator() override { SetOperator(nullptr); }
    TestOperator(const TestOperator&) = delete;
    TestOperator& operator=(const TestOperator&) = delete;

    std::deque<int> answers;               // taken in order; empty: the default button
    std::vector<MessageBoxRequest> boxes;  // every box shown
    int beeps = 0;

    int showMessage(const MessageBoxRequest& request) override {
        boxes.push_back(request);
        if (answers.empty()) return request.defaultButton;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void beep() override { ++beeps; }
    [[noreturn]] void stop(int exitCode) override { throw ProgramStopped(exitCode); }
};

}  // namespace mibrox
