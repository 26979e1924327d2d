// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/file_warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_operator.h"
#include "core/read_only_file.h"

using namespace mibrox;

// Checks the wording of file errors and the message boxes that report them. ErrorText builds the
// description with its code, and ShowFileWarning and ShowPlainWarning put such a text into a
// numbered warning. A TestOperator records the boxes and supplies the answers, so no window is
// needed. A warning that ends the program shows a second box, captioned Halt, and then throws
// ProgramStopped, which lets the tests observe the stop.
TEST(FileWarnings, ErrorText) {
    EXPECT_EQ(ErrorText(2, "File Not Found"), "File Not Found (2)");
    // The description's trailing spaces go before the code is added.
    EXPECT_EQ(ErrorText(90, "Disk full   "), "Disk full (90)");
    const std::string cut = ErrorText(5, std::string(200, 'd'));
    // The result is limited to 150 characters, so a long description pushes the code out
    // altogether.
    EXPECT_EQ(cut, std::string(150, 'd'));
    // The limit applies to the finished text: 146 characters plus the five of \" (37)\" make 151,
    // and the closing bracket is lost.
    EXPECT_EQ(ErrorText(37, std::string(146, 'd')), std::string(146, 'd') + " (37");
}

TEST(FileWarnings, TextsCaptionsIconsAndButtons) {
    // The error as literals, made a FileError at its run: a table of std::string members in
    // one array is more than GCC's -O3 flow analysis follows without false warnings.
    struct Error {
        int code;
        const char* description;
        // When this is not 0 it is shown in place of code: the row with 90 and 5 expects \"(5)\",
        // while rows with 0 here show their own code.
        int systemCode;
    };
    struct Case {
        int number;
        // Trailing spaces are dropped in the message, as the row for warning 2 shows.
        const char* name;
        Error error;
        const char* caption;
        BoxIcon icon;
        std::vector<std::string> buttons;
        const char* text;
        const char* stop;  // nullptr: returns
        // Compared just for warnings that return; the 0 in rows with a stop text is never looked
        // at.
        int result;
    };
    const Error notFound{2, "File Not Found", 0};
    // clang-format off
    const Case cases[] = {
        {1, "D:\\LOG\\LINE1.LOG", {47, "Invalid Record Declaration", 0}, "Invalid File", BoxIcon::Exclamation, {"OK"},
         "Error: (Invalid Record Declaration (47)) accessing D:\\LOG\\LINE1.LOG.  Press OK to end this application.",
         "Invalid File!", 0},
        {2, "LINE1.LOG  ", {46, "Key File Must Be Rebuilt", 0}, "Invalid Key", BoxIcon::Question, {"Yes", "No"},
         "LINE1.LOG key file is invalid.  Do you want to rebuild the key?", nullptr, kButtonYes},
        {3, "LINE1.LOG", {46, "Key File Must Be Rebuilt", 0}, "Key Rebuild Error", BoxIcon::Exclamation, {"OK"},
         "Error: (Key File Must Be Rebuilt (46)) repairing key for LINE1.LOG.  Press OK to end this application.",
         "Error Rebuilding Key!", 0},
        {4, "LINE1.LOG", notFound, "File Creation Error", BoxIcon::Exclamation, {"OK"},
         "Error: (File Not Found (2)) creating LINE1.LOG.  Press OK to end this application.", "File Creation Error!", 0},
        {30, "/var/log/LINE1.LOG", notFound, "File Access Error", BoxIcon::Exclamation, {"OK"},
         "File (/var/log/LINE1.LOG) could not be opened.  Error: File Not Found (2).", nullptr, kButtonOk},
        {30, "LINE1.LOG", {90, "Input/output error", 5}, "File Access Error", BoxIcon::Exclamation, {"OK"},
         "File (LINE1.LOG) could not be opened.  Error: Input/output error (5).", nullptr, kButtonOk},
        {35, "log", {37, "File Not Open", 0}, "Record Retrieval Error", BoxIcon::Exclamation, {"OK"},
         "Error: (File Not Open (37)) attempting to access a record from the log file.  Returning to previous window.",
         nullptr, kButtonOk},
        {36, "", {37, "File Not Open", 0}, "View Open Error", BoxIcon::Exclamation, {"OK"},
         "Error: (File Not Open (37)) attempting to open the current VIEW. Filter and Range Limits ignored.", nullptr,
         kButtonOk},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Names the warning in any failure message. Number 30 has two rows, so there the texts
        // must tell which one failed.
        SCOPED_TRACE(c.number);
        // A new operator for each row keeps the recorded boxes of one warning apart from the next.
        // It must exist before the call, which takes no operator as an argument.
        TestOperator op;
        int result = 0;
        bool stopped = false;
        try {
            result = ShowFileWarning(c.number, c.name, {c.error.code, c.error.description, c.error.systemCode});
        } catch (const ProgramStopped& stop) {
            stopped = true;
            EXPECT_EQ(stop.exitCode, kExitFatalStop);
        }
        // An assertion rather than an expectation, because the lines below index into the list; a
        // wrong count ends the whole test, later rows included.
        ASSERT_EQ(op.boxes.size(), c.stop ? 2u : 1u);
        const MessageBoxRequest& box = op.boxes[0];
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.buttons, c.buttons);
        EXPECT_EQ(box.defaultButton, 1);
        // With closing disallowed, the operator has to choose a button.
        EXPECT_FALSE(box.closable);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(stopped, c.stop != nullptr);
        if (c.stop) {
            const MessageBoxRequest& halt = op.boxes[1];
            EXPECT_EQ(halt.caption, "Halt");
            EXPECT_EQ(halt.text, c.stop);
            EXPECT_EQ(halt.icon, BoxIcon::Stop);
            EXPECT_EQ(halt.buttons, std::vector<std::string>{"OK"});
            EXPECT_FALSE(halt.closable);
        } else {
            EXPECT_EQ(result, c.result);
        }
    }
}

TEST(FileWarnings, InvalidKeyAnsweredNoStops) {
    TestOperator op;
    // Answers count buttons from 1, so 2 is \"No\". The table above covers \"Yes\", which returns
    // with no second box.
    op.answers = {2};
    EXPECT_THROW(ShowFileWarning(2, "LINE1.LOG", {46, "Key File Must Be Rebuilt", 0}), ProgramStopped);
    // The question and the Halt box; boxes[1] may be read only if both are there.
    ASSERT_EQ(op.boxes.size(), 2u);
    EXPECT_EQ(op.boxes[1].text, "Invalid Key!");
}

TEST(FileWarnings, PlainWarningHasNoName) {
    TestOperator op;
    // With no name to insert, the spaces on both sides of its place remain, hence the double space
    // in \"the  file\". The same warning with the name \"log\" reads \"the log file\".
    ShowPlainWarning(35, {37, "File Not Open", 0});
    ASSERT_EQ(op.boxes.size(), 1u);
    EXPECT_EQ(
        op.boxes[0].text,
        "Error: (File Not Open (37)) attempting to access a record from the  file.  Returning to previous window.");
}
