// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/file_warnings.h"

#include <string>

#include "common/ascii_text.h"
#include "common/operator.h"

namespace mibrox {
namespace {

// Words the file warnings, shows them and ends the program after those it cannot continue from.
// ShowFileWarning turns the error into text, and the warning number then picks the box. Warnings
// 1, 3 and 4 go through StoppingWarning, and 2 ends the same way unless the answer is Yes. An
// ending shows two boxes, the warning and then "Halt", before StopProgram.
MessageBoxRequest Box(std::string text, std::string caption, BoxIcon icon) {
    MessageBoxRequest box;
    box.text = std::move(text);
    box.caption = std::move(caption);
    box.icon = icon;
    box.buttons = {"OK"};
    box.defaultButton = 1;
    box.closable = false;
    return box;
}

// The box of a warning that ends the program: "Error: (" [ErrorText] ") <what> [name].  Press OK ..."
[[noreturn]] void StoppingWarning(const std::string& errorText, std::string_view what, std::string_view name,
                                  const char* caption, std::string_view stopText) {
    ShowMessage(Box(
        "Error: (" + errorText + ") " + std::string(what) + std::string(name) + ".  Press OK to end this application.",
        caption, BoxIcon::Exclamation));
    FatalStop(stopText);
}

}  // namespace

// Code 2 with "File Not Found" gives "File Not Found (2)".
std::string ErrorText(int code, std::string_view description) {
    std::string text = std::string(TrimEnd(description)) + " (" + std::to_string(code) + ")";
    // The cut falls at the end, so a very long description loses the number first.
    if (text.size() > 150) text.resize(150);
    return text;
}

int ShowFileWarning(int number, std::string_view name, const FileError& error) {
    // A file-system error shows the operating system's own description and number.
    std::string errorText = error.code == kFileSystemError ? ErrorText(error.systemCode, error.description)
                                                           : ErrorText(error.code, error.description);
    // The cut to 150 may leave blanks at the end, which would stand before the closing parenthesis
    // or full stop.
    errorText.resize(TrimEnd(errorText).size());
    name = TrimEnd(name);
    switch (number) {
        // No break is needed because StoppingWarning does not return; if it ever did, control
        // would run on into case 2.
        case 1: StoppingWarning(errorText, "accessing ", name, "Invalid File", "Invalid File!");
        case 2: {
            MessageBoxRequest box = Box(std::string(name) + " key file is invalid.  Do you want to rebuild the key?",
                                        "Invalid Key", BoxIcon::Question);
            box.buttons = {"Yes", "No"};
            // ShowMessage answers with the button's position, 1 for "Yes", while callers get
            // kButtonYes, which is 2. "No" is not returned: it leads to the stop below.
            if (ShowMessage(box) == 1) return kButtonYes;
            FatalStop("Invalid Key!");
        }
        case 3: StoppingWarning(errorText, "repairing key for ", name, "Key Rebuild Error", "Error Rebuilding Key!");
        case 4: StoppingWarning(errorText, "creating ", name, "File Creation Error", "File Creation Error!");
        // This warning, 35 and 36 only inform: the program goes on and the caller gets kButtonOk.
        case 30:
            ShowMessage(Box("File (" + std::string(name) + ") could not be opened.  Error: " + errorText + ".",
                            "File Access Error", BoxIcon::Exclamation));
            return kButtonOk;
        case 35:
            ShowMessage(Box("Error: (" + errorText + ") attempting to access a record from the " + std::string(name) +
                                " file.  Returning to previous window.",
                            "Record Retrieval Error", BoxIcon::Exclamation));
            return kButtonOk;
        case 36:
            ShowMessage(
                Box("Error: (" + errorText + ") attempting to open the current VIEW. Filter and Range Limits ignored.",
                    "View Open Error", BoxIcon::Exclamation));
            return kButtonOk;
        // A number without a case shows no box; 0 matches none of the button values.
        default: return 0;
    }
}

void ShowPlainWarning(int number, const FileError& error) { ShowFileWarning(number, {}, error); }

// The box comes first because StopProgram ends the program.
void FatalStop(std::string_view stopText) {
    MessageBoxRequest box = Box(std::string(stopText), "Halt", BoxIcon::Stop);
    ShowMessage(box);
    StopProgram(kExitFatalStop);
}

}  // namespace mibrox
