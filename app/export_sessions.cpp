#include "app/export_sessions.h"

#include <unistd.h>

#include <string>

#include "app/export_tables.h"
#include "app/session_rows_file.h"
#include "common/code_pages.h"
#include "common/log_code_page.h"
#include "common/open_error_text.h"
#include "common/operator.h"
#include "config/current_line_scan.h"
#include "config/program_state.h"
#include "config/settings.h"
#include "config/startup.h"
#include "core/log_file.h"
#include "core/log_scan.h"
#include "core/open_file_checked.h"
#include "core/pictures.h"
#include "core/today.h"

namespace mibrox {
namespace {

constexpr int kExitFileFailure = 2;

struct ExportStopped {
    int exitCode;
};

// Boxes become lines on the error stream, answered with their default button; a stop unwinds
// to RunExport. Any box shown once the logs are being handled is a file warning.
class ExportOperator final : public Operator {
public:
    explicit ExportOperator(std::FILE* err) : err_(err), previous_(&CurrentOperator()) { SetOperator(this); }
    ~ExportOperator() override { SetOperator(previous_); }
    ExportOperator(const ExportOperator&) = delete;
    ExportOperator& operator=(const ExportOperator&) = delete;

    int showMessage(const MessageBoxRequest& request) override {
        print(request.caption, request.text);
        if (handlingLogs) warned = true;
        return request.defaultButton;
    }
    void beep() override {}
    [[noreturn]] void stop(int exitCode) override { throw ExportStopped{exitCode}; }

    void print(const std::string& caption, const std::string& text) {
        if (progressShown) std::fputc('\n', err_);
        progressShown = false;
        if (caption.empty())
            std::fprintf(err_, "%s\n", text.c_str());
        else
            std::fprintf(err_, "%s: %s\n", caption.c_str(), text.c_str());
    }

    bool handlingLogs = false;
    bool warned = false;
    bool progressShown = false;

private:
    std::FILE* err_;
    Operator* previous_;
};

std::string LineNameText() { return ToUtf8(CurrentLineName.clipped(), CodePage::Windows1251); }

// Opens and closes every log, telling each one that cannot be opened as the windowed program
// does ("File Not Found : path (name)"). False when any failed; a log given on the command
// line that failed is left out, and the others are exported.
bool CheckAllLines(ExportOperator& op) {
    bool allOpen = true;
    for (std::size_t i = 1; i <= LineQueue.count(); ++i) {
        SelectLine(i);
        if (LogFile.open(std::string(CurrentLogPath.clipped()))) {
            LogFile.close();
            continue;
        }
        op.print("Error !!!", OpenErrorText(LogFile.lastError().description, CurrentLogPath.clipped(),
                                            CurrentLineName.clipped()));
        allOpen = false;
        if (LinesFromCommandLine) DropLine(i--);
    }
    return allOpen;
}

struct CloseWhenLeaving {
    ReadOnlyFile& file;
    ~CloseWhenLeaving() { file.close(); }
};

// The scan of the current line, as the progress window runs it, with the percentage on the
// error stream instead of the window.
void ScanCurrentLine(ExportOperator& op, std::FILE* err, bool progress) {
    OpenFileChecked(LogFile, CurrentLogPath.clipped(), false);
    const CloseWhenLeaving closer{LogFile};

    LogScan scan(LogFile, CurrentLineScanSettings(), SessionQueue);
    const std::string title = "Просмотр лога по " + LineNameText();
    if (progress) {
        scan.setPercentCallback([&](int percent) {
            std::fprintf(err, "\r%s %s%% завершено", title.c_str(), FormatN3(percent).c_str());
            op.progressShown = true;
        });
    }
    if (!scan.begin(scan.findStartPosition())) return;  // an empty log
    scan.runToEnd();
    if (progress) {
        std::fprintf(err, "\r%s Данные обработаны.\n", title.c_str());
        op.progressShown = false;
    }
}

// The sessions, or the statistics table that --table names.
bool WriteTable(std::FILE* out, ExportTable table, TextFormat format) {
    const bool csv = format == TextFormat::Csv;
    switch (table) {
        case ExportTable::Sessions: return WriteSessionRows(out, SessionQueue, format);
        case ExportTable::Daily: return WriteStatisticsTable(out, SessionQueue, StatisticsTable::Daily, csv);
        case ExportTable::Hourly: return WriteStatisticsTable(out, SessionQueue, StatisticsTable::Hourly, csv);
        case ExportTable::Nodes: return WriteStatisticsTable(out, SessionQueue, StatisticsTable::Nodes, csv);
        case ExportTable::Lines: return WriteStatisticsTable(out, SessionQueue, StatisticsTable::Lines, csv);
    }
    return false;
}

}  // namespace

int RunExport(const ProgramOptions& options) {
    return RunExport(options, stdout, stderr, isatty(fileno(stderr)) == 1);
}

int RunExport(const ProgramOptions& options, std::FILE* out, std::FILE* err, bool progress) {
    ExportOperator op(err);
    const TextFormat format = options.exportFormat == "csv" ? TextFormat::Csv : TextFormat::Tsv;
    try {
        SetSettingsPath(options.iniPath);
        if (options.today) SetTodayOverride(*options.today);
        if (options.logFiles.empty())
            LoadLinesForExport();
        else
            LoadCommandLineLines(options.logFiles);
        ViewDays = ReadViewDays(options);
        SetLogCodePage(ReadSetting("Common", "CodePage", "auto"));

        op.handlingLogs = true;
        SessionQueue.removeAll();
        const bool allOpen = CheckAllLines(op);
        if (!allOpen && !LinesFromCommandLine) return kExitFileFailure;
        for (std::size_t i = 1; i <= LineQueue.count(); ++i) {
            SelectLine(i);
            ScanCurrentLine(op, err, progress);
        }
        SessionQueue.sort(SessionEarlier);
        if (!WriteTable(out, options.exportTable, format)) {
            op.print("", "mibrox: the sessions could not be written");
            return kExitFileFailure;
        }
        return op.warned || !allOpen ? kExitFileFailure : 0;
    } catch (const ExportStopped& stopped) {
        return op.warned ? kExitFileFailure : stopped.exitCode;
    }
}

}  // namespace mibrox
