// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbered standard warnings about file failures (1, 2, 3, 4, 30, 35, 36), their message
// texts and the fatal "Halt" stops. Plain code over the operator seam.

#include <string>
#include <string_view>

#include "common/file_error.h"

namespace mibrox {

inline constexpr int kButtonOk = 1;
inline constexpr int kButtonYes = 2;
inline constexpr int kButtonNo = 4;

// ErrorText: the description, a blank and the code in parentheses, cut to 150 characters.
std::string ErrorText(int code, std::string_view description);

// Shows warning `number` about the file `name` with the error state `error`; returns OK = 1,
// Yes = 2 or No = 4, or does not return for the warnings that stop the program.
int ShowFileWarning(int number, std::string_view name, const FileError& error);
// The same with an empty name; the result carries no meaning.
void ShowPlainWarning(int number, const FileError& error);
// The "Halt" box with the stop text, then the end of the program with kExitFatalStop.
[[noreturn]] void FatalStop(std::string_view stopText);

}  // namespace mibrox
