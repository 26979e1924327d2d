// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>  // MinGW's too, for getpid

#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "common/test_operator.h"
#include "core/open_file_checked.h"
#include "tests/support/log_files.h"

using namespace mibrox;
using mibrox::testing::TempLog;

#ifndef _WIN32
// errno values; the Windows codes are in system_file_windows_test.cpp.
TEST(ReadOnlyFile, SystemErrorsMapToFileLayerCodes) {
    // One row pairs an errno value with the code and text that FileErrorFromSystem must give for
    // it.
    struct Case {
        int systemError;
        int code;
        const char* description;
    };
    // The mapping is many to one: EMFILE and ENFILE share code 4, EACCES and EPERM share 5. EISDIR
    // shares 90 with the errors that have no code of their own, so only its description tells a
    // folder from those.
    const Case cases[] = {
        {ENOENT, 2, "File Not Found"},      {ENOTDIR, 3, "Path Not Found"}, {EMFILE, 4, "Too Many Open Files"},
        {ENFILE, 4, "Too Many Open Files"}, {EACCES, 5, "Access Denied"},   {EPERM, 5, "Access Denied"},
        {EISDIR, 90, "Is a folder"},
    };
    for (const Case& c : cases) {
        const FileError error = FileErrorFromSystem(c.systemError);
        EXPECT_EQ(error.code, c.code) << c.systemError;
        EXPECT_EQ(error.description, c.description);
    }
    // EIO has no row above, so it shows the fallback: code 90, the system's own text from
    // strerror, and the errno kept in systemCode, so the cause isn't lost in the shared code.
    const FileError other = FileErrorFromSystem(EIO);
    EXPECT_EQ(other.code, 90);
    EXPECT_EQ(other.description, std::strerror(EIO));
    EXPECT_EQ(other.systemCode, EIO);
    // These three texts are looked up by code alone. The OpenChecked test further down builds its
    // errors from the same function with codes 32, 46 and 47.
    EXPECT_EQ(FileErrorDescription(32), "File Is Already Locked");
    EXPECT_EQ(FileErrorDescription(46), "Key File Must Be Rebuilt");
    EXPECT_EQ(FileErrorDescription(47), "Invalid Record Declaration");
}
#endif

// One object goes through every failure first and is then opened for real, so a failed open must
// leave it closed and usable again.
TEST(ReadOnlyFile, OpensReadsAndReportsFailures) {
    TempLog temp("0123456789");
    ReadOnlyFile file;
    // The folder exists and only the name in it doesn't, which makes this code 2 and not 3.
    EXPECT_FALSE(file.open(temp.path() + ".missing"));
    EXPECT_EQ(file.lastError().code, 2);
    EXPECT_FALSE(file.open(temp.path() + "/inside"));  // a file used as a directory
    EXPECT_EQ(file.lastError().code, 3);
    // POSIX reports ENOENT here just as it does for a missing file, and that errno alone maps to
    // 2. Getting 3 means the folder is looked at as well.
    EXPECT_FALSE(file.open("/tmp/mibrox-no-such-dir/LINE1.LOG"));
    EXPECT_EQ(file.lastError().code, 3);
    EXPECT_EQ(file.lastError().description, "Path Not Found");
    // On POSIX a plain read-only open of a folder succeeds, so the refusal needs its own check.
    // The trailing slash below must not change the answer.
    EXPECT_FALSE(file.open("/tmp"));
    EXPECT_EQ(file.lastError().code, 90);
    EXPECT_EQ(file.lastError().description, "Is a folder");
    EXPECT_FALSE(file.open("/tmp/"));
    EXPECT_EQ(file.lastError().description, "Is a folder");
    EXPECT_FALSE(file.isOpen());

    ASSERT_TRUE(file.open(temp.path()));
    EXPECT_EQ(file.size(), 10);
    char buffer[4];
    // Positions count from 1. Position 8 of ten bytes holds '7', and only positions 8 to 10 are
    // left, so 3 of the 4 bytes asked for arrive.
    EXPECT_EQ(file.readAt(8, buffer, sizeof buffer), 3);
    EXPECT_EQ(std::string(buffer, 3), "789");
    // Position 11 is one past the last byte. That is the end of the file and gives 0, while a read
    // on a closed file gives -1 with code 37, so a caller can tell the two apart.
    EXPECT_EQ(file.readAt(11, buffer, sizeof buffer), 0);
    EXPECT_TRUE(file.open(temp.path()));  // already open: success
    EXPECT_EQ(file.lastError().code, 0);
    file.close();
    EXPECT_EQ(file.readAt(1, buffer, 1), -1);
    EXPECT_EQ(file.lastError().code, 37);
}

// Bytes opened in memory read as the same bytes in a file on disk do, through every handle.
TEST(ReadOnlyFile, ReadsBytesInMemoryLikeAFile) {
    const std::string bytes = "0123456789";
    TempLog temp(bytes);
    ReadOnlyFile disk;
    ASSERT_TRUE(disk.open(temp.path()));
    ReadOnlyFile memory;
    // A null pointer is refused with code 45, and the same object must still accept real bytes
    // afterwards.
    EXPECT_FALSE(memory.openInMemory(nullptr));
    EXPECT_EQ(memory.lastError().code, 45);
    ASSERT_TRUE(memory.openInMemory(std::make_shared<const std::string>(bytes), "LINE1.LOG"));
    EXPECT_EQ(memory.path(), "LINE1.LOG");
    ReadOnlyFile second;
    // The second handle is opened from the first, not from the bytes. It takes part in the same
    // reads below and must go on working after the first is closed.
    ASSERT_TRUE(second.openSameFileAs(memory));
    struct Read {
        BytePosition position;
        std::size_t count;
    };
    // The positions cover the start, a read across the end (8 with 4 bytes), the last byte, just
    // past it, far past it, the invalid position 0 and a read of no bytes. The expected result
    // isn't written down: the file on disk supplies it.
    const Read reads[] = {{1, 4}, {8, 4}, {10, 1}, {11, 4}, {40, 2}, {0, 3}, {5, 0}};
    for (ReadOnlyFile* file : {&memory, &second}) {
        EXPECT_EQ(file->size(), disk.size());
        for (const Read& r : reads) {
            char fromDisk[8] = {};
            char fromMemory[8] = {};
            const std::ptrdiff_t got = file->readAt(r.position, fromMemory, r.count);
            // The count is the length of both strings compared next, so a disagreement has to end
            // the test here.
            ASSERT_EQ(got, disk.readAt(r.position, fromDisk, r.count)) << r.position;
            EXPECT_EQ(std::string(fromMemory, static_cast<std::size_t>(got)),
                      std::string(fromDisk, static_cast<std::size_t>(got)));
        }
    }
    EXPECT_TRUE(memory.open(temp.path()));  // already open: success, and still in memory
    memory.close();
    EXPECT_FALSE(memory.isOpen());
    char buffer[1];
    EXPECT_EQ(memory.readAt(1, buffer, 1), -1);
    EXPECT_EQ(memory.lastError().code, 37);
    EXPECT_EQ(second.size(), 10);  // the other handle keeps the bytes
}

#ifndef _WIN32
TEST(ReadOnlyFile, DevicesAndPipesReadAsEmpty) {
    // The process id keeps two test runs at the same time from using one pipe. mkfifo fails when
    // the name already exists.
    const std::string fifo = "/tmp/mibrox-test-pipe-" + std::to_string(::getpid());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Read like ordinary files, /dev/zero would never end, and opening a pipe for reading would
    // wait for a writer. Both must open at once and look like a file of 0 bytes.
    for (const std::string& path : {std::string("/dev/zero"), fifo}) {
        ReadOnlyFile file;
        ASSERT_TRUE(file.open(path)) << path;  // a pipe without a writer does not block
        char buffer[4];
        EXPECT_EQ(file.size(), 0);
        EXPECT_EQ(file.readAt(1, buffer, sizeof buffer), 0) << path;
    }
    ::unlink(fifo.c_str());
}
#endif

// Returning at all is the main result, because a failed open leaves by a ProgramStopped exception.
// The empty list of boxes shows that neither call asked or told the user anything.
TEST(OpenFileChecked, ReturnsWithTheFileOpen) {
    TestOperator op;
    TempLog temp("x\r\n");
    ReadOnlyFile file;
    OpenFileChecked(file, temp.path(), false);
    EXPECT_TRUE(file.isOpen());
    OpenFileChecked(file, temp.path(), true);  // already open
    EXPECT_TRUE(op.boxes.empty());
}

// A missing file and a file in a missing folder are told apart.
TEST(OpenFileChecked, MissingFileOrFolder) {
    struct Case {
        std::string path;
        bool warnIfMissing;
        const char* caption;
        std::string text;
        const char* stop;
    };
    const std::string missingFile = "/tmp/mibrox-no-such-file-" + std::to_string(::getpid()) + ".LOG";
    const std::string inMissingFolder = "/tmp/mibrox-no-such-dir/LINE1.LOG";
    // warnIfMissing changes the outcome for code 2 only: the missing file is reported as an access
    // error or as a creation error. With the folder missing, code 3, both values of the flag give
    // the same boxes.
    const Case cases[] = {
        {missingFile, false, "File Access Error",
         "File (" + missingFile + ") could not be opened.  Error: File Not Found (2).", "Disk Error"},
        {missingFile, true, "File Creation Error",
         "Error: (File Not Found (2)) creating " + missingFile + ".  Press OK to end this application.",
         "File Creation Error!"},
        {inMissingFolder, false, "File Access Error",
         "File (/tmp/mibrox-no-such-dir/LINE1.LOG) could not be opened.  Error: Path Not Found (3).", "Disk Error"},
        {inMissingFolder, true, "File Access Error",
         "File (/tmp/mibrox-no-such-dir/LINE1.LOG) could not be opened.  Error: Path Not Found (3).", "Disk Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TestOperator op;
        ReadOnlyFile file;
        try {
            OpenFileChecked(file, c.path, c.warnIfMissing);
            // Reached only when OpenFileChecked returns, which for these paths is wrong. The stop
            // is an exception, so one test can go through several fatal cases.
            ADD_FAILURE() << "the program did not stop";
        } catch (const ProgramStopped& stopped) {
            EXPECT_EQ(stopped.exitCode, kExitFatalStop);
        }
        // The first box explains the error and the second announces the halt. Both are indexed
        // below, so any other count must end the test here.
        ASSERT_EQ(op.boxes.size(), 2u);
        EXPECT_EQ(op.boxes[0].caption, c.caption);
        EXPECT_EQ(op.boxes[0].text, c.text);
        EXPECT_EQ(op.boxes[1].caption, "Halt");
        EXPECT_EQ(op.boxes[1].text, c.stop);
        EXPECT_EQ(op.boxes[1].icon, BoxIcon::Stop);
    }
}

TEST(OpenFileChecked, ErrorCodesOfTheFileLayer) {
    struct Case {
        const char* name;
        std::deque<int> codes;  // what each open attempt leaves
        // The operator's replies to question boxes, in order: 1 is Yes and 2 is No, as the key
        // file rows show.
        std::deque<int> answers;
        int attempts;
        std::vector<std::string> captions;  // empty: returns with the file open
        const char* stop;
    };
    // Code 52 counts as success. Code 32 is tried once more: {32, 0} opens at the second attempt,
    // {32, 32} stops after it. Code 46 asks first, and both answers end in a stop; Yes only adds
    // the rebuild error box in between.
    const Case cases[] = {
        {"open", {0}, {}, 1, {}, nullptr},
        {"already open", {52}, {}, 1, {}, nullptr},
        {"locked, then free", {32, 0}, {}, 2, {}, nullptr},
        {"locked twice", {32, 32}, {}, 2, {"File Access Error", "Halt"}, "Disk Error"},
        {"invalid record declaration", {47}, {}, 1, {"Invalid File", "Halt"}, "Invalid File!"},
        {"key file, No", {46}, {2}, 1, {"Invalid Key", "Halt"}, "Invalid Key!"},
        {"key file, Yes: the rebuild fails",
         {46},
         {1},
         1,
         {"Invalid Key", "Key Rebuild Error", "Halt"},
         "Error Rebuilding Key!"},
        {"access denied", {5}, {}, 1, {"File Access Error", "Halt"}, "Disk Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestOperator op;
        op.answers = c.answers;
        // A copy, because the rows are const and every attempt takes its code off the front. A row
        // must list at least as many codes as attempts are made, since front() on an empty deque
        // is undefined.
        std::deque<int> codes = c.codes;
        int attempts = 0;
        const auto attempt = [&] {
            ++attempts;
            const int code = codes.front();
            codes.pop_front();
            return FileError{code, FileErrorDescription(code), 0};
        };
        bool stopped = false;
        try {
            OpenChecked(attempt, "LINE1.LOG", false);
        } catch (const ProgramStopped&) {
            stopped = true;
        }
        EXPECT_EQ(attempts, c.attempts);
        // A row without a stop text expects a normal return; one with a text expects the
        // exception.
        EXPECT_EQ(stopped, c.stop != nullptr);
        std::vector<std::string> captions;
        for (const MessageBoxRequest& box : op.boxes) captions.push_back(box.caption);
        // The whole sequence is compared, so an extra, absent or misplaced box fails. The last box
        // is looked at only for rows that stop, as the others leave the list empty.
        EXPECT_EQ(captions, c.captions);
        if (c.stop) {
            EXPECT_EQ(op.boxes.back().text, c.stop);
        }
    }
}
