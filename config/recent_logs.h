// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logs opened last (the lists' "Открыть логи…", a recent log, a drop, the command line),
// kept in the settings file's section Recent as File1 (the newest) to File8, each an absolute
// path in the program's path form.

#include <cstddef>
#include <string>
#include <vector>

namespace mibrox {

inline constexpr std::size_t kRecentLogCount = 8;

// The stored logs, newest first, each once; empty keys and repeats left out.
std::vector<std::string> ReadRecentLogs();

// `opened`, in their order, before the logs of `recent` that are not among them, the first
// kRecentLogCount of these; each path once.
std::vector<std::string> WithOpenedLogs(const std::vector<std::string>& recent, const std::vector<std::string>& opened);

// Stores WithOpenedLogs of the stored logs and `opened`, in one write of the settings file.
void RememberOpenedLogs(const std::vector<std::string>& opened);

}  // namespace mibrox
