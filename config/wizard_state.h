// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values shared by the setup wizard's steps and the procedures that run them.

#include <cstdint>

namespace mibrox {

inline std::uint16_t WizardStep = 0;          // number shown after "Шаг №", 0-999
inline std::uint8_t WizardCancelled = 0;      // 1: the step just run was cancelled
inline std::uint8_t DialUpLineCount = 0;      // DialUp lines, edited in the line-count step
inline std::uint8_t HasIpLine = 0;            // 1: there is an IP line
inline std::uint8_t CurrentLineNumber = 0;    // line of the line step being shown
inline std::uint8_t ConfiguredLineCount = 0;  // stored DialUp count, plus 1 with the IP line

// Back to the state of a fresh start (tests).
inline void ResetWizardState() {
    WizardStep = 0;
    WizardCancelled = 0;
    DialUpLineCount = 0;
    HasIpLine = 0;
    CurrentLineNumber = 0;
    ConfiguredLineCount = 0;
}

}  // namespace mibrox
