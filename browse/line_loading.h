// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading the configured lines, the same for the session list window and the headless export:
// every line's log is checked, then each is scanned in LineQueue order into SessionQueue, and
// all sessions are sorted by date and time. How a scan is run and shown, and how an unopenable
// log is told, is the caller's.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/log_follow.h"
#include "core/log_scan.h"
#include "core/read_only_file.h"

namespace mibrox {

// The texts of one line's scan (UTF-8): "Просмотр лога по Line 1" (the name in windows-1251),
// "  5% завершено", and the completion text.
std::string ScanTitle(std::string_view lineName);
std::string PercentText(int percent);
inline constexpr std::string_view kScanCompletedText = "Данные обработаны.";

// How the caller runs one line's scan: the window under its progress window, the export with
// the percentages on its error stream.
class LineScanRunner {
public:
    virtual ~LineScanRunner() = default;
    // The scan is made; its start position is searched next.
    virtual void prepare(LogScan& scan) = 0;
    // The scan has begun: read it to its end, or until it is cancelled.
    virtual void run(LogScan& scan) = 0;
    // The scan is over, or was never begun (an empty log); it is still there.
    virtual void end() {}
    // Whether the sessions' files are kept: a window may show them at any time, an export only
    // writes them, or counts them, for the tables that hold them.
    virtual bool keepsFiles() const { return true; }
};

// Opens and closes each line's log. For each one that cannot be opened `unopenable` is given
// the text that tells it ("File Not Found : /mail/LINE1.LOG (Line 1)"); the logs given on the
// command line that cannot be opened are then left out of LineQueue, in one pass, unless `keep`
// says that a line stays (its log is awaited). False when any log could not be opened.
bool CheckAllLines(const std::function<void(const std::string& text)>& unopenable,
                   const std::function<bool(std::size_t line)>& keep = {});

// How many unopenable logs one message names; the rest are counted.
inline constexpr std::size_t kUnopenableLogsNamed = 10;

// The logs given on the command line that could not be opened, told together: the texts of the
// first kUnopenableLogsNamed, one a line, then how many more there were.
class UnopenableLogs {
public:
    void add(const std::string& text);
    std::size_t count() const { return count_; }
    std::string text() const;

private:
    std::vector<std::string> named_;
    std::size_t count_ = 0;
};

// The scan of the line SelectLine chose into SessionQueue, for ViewDays back from Today():
// `file` is opened through OpenFileChecked and closed however the scan is left; an empty log
// is not run. With `followPoint`, it receives where a later look at the grown log goes on; with
// `files`, the sessions' files. True when the scan was cancelled: the line's sessions are partial.
bool ScanCurrentLine(ReadOnlyFile& file, LineScanRunner& runner, LogFollowPoint* followPoint = nullptr,
                     SessionFiles* files = nullptr);

// SessionQueue and SessionFileStore emptied, every line of LineQueue scanned into them through
// LogFile (the files when the runner keeps them), then the sessions sorted by date and time. With `followPoints`, it
// receives one point per line. The lines that `passBy` names are not scanned (a log awaited that is not there yet);
// their follow points read the whole log once it is. Returns the lines (LineQueue numbers) whose scan was cancelled.
std::vector<std::size_t> ScanAllLines(LineScanRunner& runner, std::vector<LogFollowPoint>* followPoints = nullptr,
                                      const std::function<bool(std::size_t line)>& passBy = {});

}  // namespace mibrox
