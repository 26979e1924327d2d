// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export_sessions.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include <optional>
#include <string>
#include <string_view>

#include "app/console_text.h"
#include "app/export_tables.h"
#include "app/session_rows_file.h"
#include "browse/line_loading.h"
#include "browse/statistics_tables.h"
#include "common/operator.h"
#include "config/program_state.h"
#include "config/startup.h"
#include "core/log_scan.h"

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
        const std::string line = (progressShown ? "\n" : "") + (caption.empty() ? text : caption + ": " + text) + "\n";
        progressShown = false;
        WriteStreamText(err_, line);
    }

    bool handlingLogs = false;
    bool warned = false;
    bool progressShown = false;

private:
    std::FILE* err_;
    Operator* previous_;
};

// The percentage of each scan on the error stream, as the progress window shows it, when
// `progress` is set.
class ProgressLines final : public LineScanRunner {
public:
    ProgressLines(ExportOperator& op, std::FILE* err, bool progress, bool keepFiles)
        : op_(op), err_(err), progress_(progress), keepFiles_(keepFiles) {}

    void prepare(LogScan& scan) override {
        if (!progress_) return;
        title_ = ScanTitle(CurrentLineName.clipped());
        scan.setPercentCallback([this](int percent) {
            WriteStreamText(err_, "\r" + title_ + " " + PercentText(percent));
            op_.progressShown = true;
        });
    }
    void run(LogScan& scan) override {
        scan.runToEnd();
        if (!progress_) return;
        WriteStreamText(err_, "\r" + title_ + " " + std::string(kScanCompletedText) + "\n");
        op_.progressShown = false;
    }
    bool keepsFiles() const override { return keepFiles_; }

private:
    ExportOperator& op_;
    std::FILE* err_;
    bool progress_;
    bool keepFiles_;
    std::string title_;
};

// Whether the table that --table names holds or counts the sessions' files.
bool TableNeedsFiles(std::string_view name) {
    if (name == kFilesTableName) return true;
    const std::optional<StatisticsTable> table = StatisticsTableNamed(name);
    return table && CountsFiles(*table);
}

// The sessions, their files, or the statistics table that --table names (a name
// AnswerWithoutRunning took).
bool WriteTable(std::FILE* out, std::string_view name, TextFormat format) {
    if (name == kFilesTableName) return WriteFileTable(out, SessionQueue, SessionFileStore, format);
    if (const std::optional<StatisticsTable> table = StatisticsTableNamed(name))
        return WriteStatisticsTable(out, SessionQueue, SessionFileStore, *table, format);
    return WriteSessionRows(out, SessionQueue, format);
}

}  // namespace

int RunExport(const ProgramOptions& options) {
#ifdef _WIN32
    // The rows leave byte for byte, with the same line ends as on any other system.
    _setmode(_fileno(stdout), _O_BINARY);
    return RunExport(options, stdout, stderr, _isatty(_fileno(stderr)) != 0);
#else
    return RunExport(options, stdout, stderr, isatty(fileno(stderr)) == 1);
#endif
}

int RunExport(const ProgramOptions& options, std::FILE* out, std::FILE* err, bool progress) {
    ExportOperator op(err);
    const TextFormat format = TextFormatNamed(options.exportFormat);
    try {
        PrepareRun(options);
        if (options.logFiles.empty()) LoadLinesForExport();
        else LoadCommandLineLines(options.logFiles);
        ViewDays = ReadViewDays(options);

        op.handlingLogs = true;
        // A log given on the command line that cannot be opened is left out, the others exported.
        const bool allOpen = CheckAllLines([&](const std::string& text) { op.print("Error !!!", text); });
        if (!allOpen && !LinesFromCommandLine) return kExitFileFailure;
        ProgressLines lines(op, err, progress, TableNeedsFiles(options.exportTable));
        ScanAllLines(lines);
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
