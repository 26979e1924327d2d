// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small logs, one per kind of file line, each with the files it holds: the fixtures of the
// tests of the kept files, their export table and their window.

#include <cstdint>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/session_files.h"

namespace mibrox::testing {

// The date of the logs' sessions; the last case's first session is a day older.
inline constexpr int kFileLogYear = 2026, kFileLogMonth = 12, kFileLogDay = 22;

struct ExpectedFile {
    std::size_t session;  // 0-based among the log's sessions
    FileDirection direction;
    std::string name;  // as the log writes it (windows-1251 bytes)
    ByteCount size;
    bool part;
    std::string recordedBy;  // a word of the line that recorded it
};

struct FileLineLog {
    const char* name;
    std::string log;  // begins with a line that starts no session, as a log does
    std::vector<ExpectedFile> files;
    std::uint32_t viewDays = 0;
};

std::vector<FileLineLog> FileLineLogs();

}  // namespace mibrox::testing
