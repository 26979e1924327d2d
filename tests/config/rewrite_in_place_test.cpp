// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file rewritten where it stands, stopped after each of its steps as a kill, a
// crash or a power cut stops it: the file reads back as exactly the old text or the new one,
// the reader leaves it holding just that text, and the next write goes on from it. The
// rewrite runs in a child process that is killed at the step.

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "config/atomic_file.h"
#include "config/ini_file.h"
#include "config/rewrite_in_place.h"
#include "config/rewrite_trailer.h"
#include "tests/config/temp_settings.h"

namespace mibrox {
namespace {

// What a child does before it is killed: rewrite the file with the text of another file, or
// read it (a reader settles a stopped rewrite).
enum class ChildAction { Rewrite, Read };

void RunAction(ChildAction action, const std::string& path, const std::string& source) {
    std::string text;
    if (action == ChildAction::Rewrite) {
        RewriteFileInPlace(path, TempSettings::ReadBytes(source));
    } else {
        ReadWholeFile(path, text);
    }
}

#ifdef _WIN32
// The child is this test program again, told by an environment variable what to do; it ends
// itself at the step as TerminateProcess would end it.
constexpr const char* kChildVariable = "MIBROX_REWRITE_CHILD";
constexpr UINT kKilledCode = 137;
unsigned killStep = 0;

void KillAtStep(unsigned step) {
    if (step == killStep) ::TerminateProcess(::GetCurrentProcess(), kKilledCode);
}

bool RunKilledAtStep(unsigned step, ChildAction action, const std::string& path, const std::string& source) {
    const std::string order =
        std::to_string(step) + "|" + std::to_string(static_cast<int>(action)) + "|" + path + "|" + source;
    ::SetEnvironmentVariableA(kChildVariable, order.c_str());
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=RewriteInPlaceChild.*";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const bool started =
        ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    ::SetEnvironmentVariableA(kChildVariable, nullptr);
    if (!started) throw std::runtime_error("cannot start the child");
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return code == kKilledCode;
}

// The child's part; does nothing in a test run of its own.
TEST(RewriteInPlaceChild, ActsAsTold) {
    const char* order = std::getenv(kChildVariable);
    if (!order) GTEST_SKIP() << "only the child of RewriteInPlace tests acts";
    const std::string text = order;
    const std::size_t a = text.find('|');
    const std::size_t b = text.find('|', a + 1);
    const std::size_t c = text.find('|', b + 1);
    killStep = static_cast<unsigned>(std::stoul(text.substr(0, a)));
    SetRewriteStepHook(KillAtStep);
    RunAction(static_cast<ChildAction>(std::stoi(text.substr(a + 1, b - a - 1))), text.substr(b + 1, c - b - 1),
              text.substr(c + 1));
}
#else
unsigned killStep = 0;

void KillAtStep(unsigned step) {
    if (step == killStep) ::raise(SIGKILL);
}

// True when the child was killed at `step`; false when it finished before reaching it.
bool RunKilledAtStep(unsigned step, ChildAction action, const std::string& path, const std::string& source) {
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("cannot fork");
    if (child == 0) {
        killStep = step;
        SetRewriteStepHook(KillAtStep);
        RunAction(action, path, source);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
#endif

std::string Filler(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < size) text += "[Extra" + std::to_string(random() % 100000) + "]\r\nKey=value\r\n";
    return text;
}

struct Texts {
    const char* what;
    std::string before;
    std::string after;
};

// Large texts take several portions to copy, so a kill falls inside a copy too.
const Texts kRewrites[] = {
    {"longer", kSampleFile, kSampleFile + Filler(2'500'000, 1)},
    {"shorter", Filler(2'300'000, 2), kSampleFile},
    {"from an empty file", "", kSampleFile},
    {"to an empty file", kSampleFile, ""},
    {"old text of binary bytes and NULs", std::string("\0\xff[Common]\0\n", 12) + std::string(200, '\0'),
     "[Common]\r\nDays=7\r\n"},
};

std::string ReadBack(const std::string& path) {
    std::string text;
    EXPECT_EQ(ReadWholeFile(path, text).result, FileReadResult::Read);
    return text;
}

TEST(RewriteInPlace, AKillAtAnyStepLeavesTheOldTextOrTheNew) {
    for (const Texts& texts : kRewrites) {
        SCOPED_TRACE(texts.what);
        TempSettings settings;
        const std::string source = (settings.folder() / "new.txt").string();
        TempSettings::WriteBytes(source, texts.after);
        bool wasNew = false;
        unsigned step = 1;
        for (; step < 200; ++step) {
            SCOPED_TRACE("killed after step " + std::to_string(step));
            settings.write(texts.before);
            if (!RunKilledAtStep(step, ChildAction::Rewrite, settings.path(), source)) break;
            const std::string text = ReadBack(settings.path());
            const bool isNew = text == texts.after;
            ASSERT_TRUE(isNew || text == texts.before) << text.size() << " bytes, neither text";
            EXPECT_FALSE(wasNew && !isNew) << "the old text came back";
            wasNew = isNew;
            // The reader finished or undid the move: the file holds just the text.
            EXPECT_TRUE(settings.read() == text);
        }
        EXPECT_GE(step, 8U) << "too few steps";
        EXPECT_EQ(ReadBack(settings.path()), texts.after);
        EXPECT_TRUE(settings.read() == texts.after);
    }
}

// A stopped rewrite that nobody read: the next rewrite, and a reader killed while it settles
// the file, go on from the text the file holds.
TEST(RewriteInPlace, WhatFollowsAStoppedRewriteStartsFromTheTextTheFileHolds) {
    const Texts& texts = kRewrites[0];
    TempSettings settings;
    const std::string source = (settings.folder() / "new.txt").string();
    TempSettings::WriteBytes(source, texts.after);
    unsigned settled = 0;
    for (unsigned step = 1;; ++step) {
        SCOPED_TRACE("killed after step " + std::to_string(step));
        settings.write(texts.before);
        if (!RunKilledAtStep(step, ChildAction::Rewrite, settings.path(), source)) break;
        const std::string stopped = settings.read();
        const std::string holds(TextOfFile(stopped));
        ASSERT_TRUE(holds == texts.before || holds == texts.after);
        if (FindRewriteTrailer(stopped)) {
            ++settled;
            for (unsigned readStep = 1; RunKilledAtStep(readStep, ChildAction::Read, settings.path(), source);
                 ++readStep)
                ASSERT_TRUE(ReadBack(settings.path()) == holds) << "reader killed after step " << readStep;
            TempSettings::WriteBytes(settings.path(), stopped);
        }
        ASSERT_TRUE(RewriteFileInPlace(settings.path(), "[Third]\r\nx=1\r\n").written);
        EXPECT_EQ(settings.read(), "[Third]\r\nx=1\r\n");
        // The same through the atomic replacement, from the stopped file.
        TempSettings::WriteBytes(settings.path(), stopped);
        ASSERT_TRUE(WriteIniString(settings.path(), "Third", "x", "2"));
        EXPECT_TRUE(settings.read() == holds + "[Third]\r\nx=2\r\n");
    }
    EXPECT_GE(settled, 5U) << "too few stopped states with a trailer";
}

#ifndef _WIN32
// A disk that cannot hold the rewrite, as a file-size limit makes it: the write fails and
// leaves the old text, without a trailer.
TEST(RewriteInPlace, AFullDiskLeavesTheOldFile) {
    TempSettings settings;
    settings.write(kSampleFile);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* const oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 2 * kSampleFile.size();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileWrite write = RewriteFileInPlace(settings.path(), kSampleFile + kSampleFile);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(write.written);
    EXPECT_EQ(write.failure, std::strerror(EFBIG));
    EXPECT_EQ(settings.read(), kSampleFile);
}
#endif

}  // namespace
}  // namespace mibrox
