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

bool CheckAllLines(const std::function<void(const std::string& text)>& unopenable) {
    bool allOpen = true;
    LineList opened;  // the command line's logs that open, in their order
    for (std::size_t i = 1; i <= LineQueue.count(); ++i) {
        SelectLine(i);
        if (!LineQueue.buffer.logTooLong && LogFile.open(CurrentLogPath.str())) {
            LogFile.close();
            if (!LinesFromCommandLine) continue;
            opened.buffer = LineQueue.buffer;
            opened.append();
            continue;
        }
        allOpen = false;
        const std::string reason = LineQueue.buffer.logTooLong ? LogPathTooLongText() : LogFile.lastError().description;
        unopenable(OpenErrorText(reason, CurrentLogPath.clipped(), CurrentLineName.clipped()));
    }
    if (LinesFromCommandLine && !allOpen) LineQueue = std::move(opened);
    return allOpen;
}

void UnopenableLogs::add(const std::string& text) {
    if (named_.size() < kUnopenableLogsNamed) named_.push_back(text);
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

void ScanCurrentLine(ReadOnlyFile& file, LineScanRunner& runner, LogFollowPoint* followPoint, SessionFiles* files) {
    OpenFileChecked(file, CurrentLogPath.clipped(), false);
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
    if (!scan.begin(scan.findStartPosition())) return;  // an empty log: no completion text
    runner.run(scan);
}

void ScanAllLines(LineScanRunner& runner, std::vector<LogFollowPoint>* followPoints) {
    SessionQueue.removeAll();
    SessionFileStore.clear();
    if (followPoints) followPoints->assign(LineQueue.count(), {});
    for (std::size_t i = 1; i <= LineQueue.count(); ++i) {
        SelectLine(i);
        SessionFiles& files = SessionFileStore.addLine(LineQueue.buffer.name);
        ScanCurrentLine(LogFile, runner, followPoints ? &(*followPoints)[i - 1] : nullptr, &files);
    }
    SessionQueue.sort(SessionEarlier);
}

}  // namespace mibrox
