// SPDX-License-Identifier: GPL-3.0-or-later
// Mibrox: the viewer of the Argus mailer's logs. Parses the program's own options, then either
// exports the session list without windows or runs the start-up sequence with its windows.

#include <QApplication>
#include <QIcon>
#include <QMessageLogContext>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/export_sessions.h"
#include "app/program_answers.h"
#include "app/program_arguments.h"
#include "app/session_rows_file.h"
#include "browse/ui/list_save.h"
#include "browse/ui/session_list_window.h"
#include "common/ui/qt_operator.h"
#include "common/ui/qt_translations.h"
#include "config/command_line.h"
#include "config/startup.h"
#include "config/ui/setup_steps.h"
#include "config/wizard_steps.h"
#include "resources/mibrox_resources.h"

namespace {

constexpr int kExitNoDisplay = 1;

// Qt aborts the process when no platform can start, as without a display, after several lines
// about plugins. While the application starts, its messages are held back: on that failure
// the program says so in one line and exits with code 1; otherwise they go out as usual.
class StartMessages {
public:
    StartMessages() { previous_ = qInstallMessageHandler(Hold); }
    ~StartMessages() {
        qInstallMessageHandler(previous_);
        for (const auto& [type, text] : held_) qt_message_output(type, QMessageLogContext(), text);
    }
    StartMessages(const StartMessages&) = delete;
    StartMessages& operator=(const StartMessages&) = delete;

private:
    static void Hold(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) {
            std::fputs(
                "mibrox: cannot open a window: no display could be reached "
                "(--export works without one)\n",
                stderr);
            std::fflush(stderr);
            std::_Exit(kExitNoDisplay);
        }
        held_.emplace_back(type, text);
    }

    static inline QtMessageHandler previous_ = nullptr;
    static inline std::vector<std::pair<QtMsgType, QString>> held_;
};

void InstallProcedures() {
    mibrox::SetSessionListProcedure(mibrox::ShowSessionList);
    mibrox::SetListWriteProcedure(mibrox::SaveSessionRowsAs);
    mibrox::SetWizardSteps({mibrox::SetupWelcome, mibrox::SetupLineCount, mibrox::SetupDialUpLine, mibrox::SetupIpLine,
                            mibrox::SetupDays, mibrox::SetupFinish});
}

}  // namespace

int main(int argc, char** argv) {
    const mibrox::ProgramOptions options = mibrox::ReadProgramOptions(argc, argv);
    if (const auto answered = mibrox::AnswerWithoutRunning(options, mibrox::ProgramKind::Viewer)) return *answered;

    if (!options.exportFormat.empty()) return mibrox::RunExport(options);

    mibrox::PrepareRun(options);

    // The desktop file names the program for the desktop (its icon in task bars and docks).
    QGuiApplication::setDesktopFileName(QStringLiteral(MIBROX_APP_ID));
    std::optional<StartMessages> startMessages(std::in_place);
    QApplication application(argc, argv);
    startMessages.reset();
    // Qt's own dialogs and buttons speak the program's language.
    mibrox::InstallQtTranslations();
    // The windows run their own event loops; the program ends when StartUp returns.
    QApplication::setQuitOnLastWindowClosed(false);
    InitMibroxResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/mibrox.png")));
    mibrox::QtOperator qtOperator;
    mibrox::SetOperator(&qtOperator);
    InstallProcedures();
    mibrox::StartUp(options);
    mibrox::SetOperator(nullptr);
    return 0;
}
