// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/line_loading.h"

#include "common/code_pages.h"
#include "common/open_error_text.h"
#include "config/current_line_scan.h"
#include "config/line_settings.h"
#include "config/program_state.h"
#include "core/open_file_checked.h"
#include "core/pictures.h"

namespace mibrox {

std::string ScanTitle(std::string_view lineName) {
    return "Просмотр лога по " + ToUtf8(lineName, CodePage::Windows1251);
}

std::string PercentText(int percent) { return FormatN3(percent) + "% завершено"; }

bool CheckAllLines(const std::function<void(const std::string& text)>& unopenable,
                   const std::function<bool(std::size_t line)>& keep) {
    bool allOpen = true;
    LineList kept;  // the command line's lines that stay: their logs open, or are awaited
    for (std::size_t i = 1; i <= LineQueue.count(); ++i) {
        SelectLine(i);
        // A path that is too long is not tried at all, so lastError() would not speak of it and
        // the reason below is chosen by logTooLong.
        const bool opens = !LineQueue.buffer.logTooLong && LogFile.open(CurrentLogPath.str());
        if (opens) {
            LogFile.close();
        } else {
            allOpen = false;
            const std::string reason =
                LineQueue.buffer.logTooLong ? LogPathTooLongText() : LogFile.lastError().description;
            unopenable(OpenErrorText(reason, CurrentLogPath.clipped(), CurrentLineName.clipped()));
        }
        // keep is asked only about a log that did not open. Lines that are not from the command
        // line are not gathered, since their queue stays whole even when logs fail.
        if (LinesFromCommandLine && (opens || (keep && keep(i)))) {
            kept.buffer = LineQueue.buffer;
            kept.append();
        }
    }
    // Done only after the loop, which walks LineQueue by number: a removal on the way would shift
    // the lines still to come.
    if (LinesFromCommandLine && !allOpen) LineQueue = std::move(kept);
    return allOpen;
}

void UnopenableLogs::add(const std::string& text) {
    if (named_.size() < kUnopenableLogsNamed) named_.push_back(text);
    // Counts the texts that are not stored too: 12 failures give ten texts and then "... and 2
    // more: 12 logs could not be opened."
    ++count_;
}

std::string UnopenableLogs::text() const {
    std::string text;
    for (const std::string& named : named_) text += (text.empty() ? "" : "\n") + named;
    if (count_ > named_.size())
        text += "\n... and " + std::to_string(count_ - named_.size()) + " more: " + std::to_string(count_) +
                " logs could not be opened.";
    return text;
}

bool ScanCurrentLine(ReadOnlyFile& file, LineScanRunner& runner, LogFollowPoint* followPoint, SessionFiles* files) {
    OpenFileChecked(file, CurrentLogPath.clipped(), false);
    // The guards of this method run in reverse order of declaration: first runner.end(), then the
    // follow point is taken, then the scan goes, and the file is closed last. Their order must be
    // kept, since the follow point needs both the scan and the open file.
    struct CloseWhenLeaving {
        ReadOnlyFile& file;
        ~CloseWhenLeaving() { file.close(); }
    } const closer{file};

    LogScan scan(file, CurrentLineScanSettings(), SessionQueue, files);
    // Taken however the scan is left, before the log is closed.
    struct TakeFollowPoint {
        LogScan& scan;
        ReadOnlyFile& file;
        LogFollowPoint* point;
        ~TakeFollowPoint() {
            if (point) *point = FollowPointAfter(scan, file);
        }
    } const taker{scan, file, followPoint};

    struct EndWhenLeaving {
        LineScanRunner& runner;
        ~EndWhenLeaving() { runner.end(); }
    } const ender{runner};

    runner.prepare(scan);
    // ender already stands here, so the runner gets its end() call for an empty log as well.
    if (!scan.begin(scan.findStartPosition())) return false;  // an empty log: no completion text
    runner.run(scan);
    return scan.state() == LogScan::State::Cancelled;
}

std::vector<std::size_t> ScanAllLines(LineScanRunner& runner, std::vector<LogFollowPoint>* followPoints,
                                      const std::function<bool(std::size_t line)>& passBy) {
    SessionQueue.removeAll();
    SessionFileStore.clear();
    // Every line gets a default point up front, so a line that is passed by keeps its place and
    // that default.
    if (followPoints) followPoints->assign(LineQueue.count(), {});
    std::vector<std::size_t> cancelled;
    for (std::size_t i = 1; i <= LineQueue.count(); ++i) {
        // One entry of files a line, in LineQueue order, a line passed by too.
        SessionFiles& files = SessionFileStore.addLine(LineQueue.entry(i).name);
        if (passBy && passBy(i)) continue;
        SelectLine(i);
        if (ScanCurrentLine(LogFile, runner, followPoints ? &(*followPoints)[i - 1] : nullptr,
                            runner.keepsFiles() ? &files : nullptr))
            cancelled.push_back(i);
    }
    // Sorted once, when all lines are in; what a cancelled scan had gathered is sorted in with the
    // rest.
    SessionQueue.sort(SessionEarlier);
    return cancelled;
}

}  // namespace mibrox
