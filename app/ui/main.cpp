// Mibrox: the viewer of the Argus mailer's logs. Parses the program's own options, then either
// exports the session list without windows or runs the start-up sequence with its windows.

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <string>
#include <vector>

#include "config/command_line.h"
#include "common/ui/log_text.h"
#include "resources/mibrox_resources.h"
#include "common/ui/qt_operator.h"
#include "browse/ui/session_list_window.h"
#include "config/settings.h"
#include "config/setup_wizard.h"
#include "config/startup.h"
#include "core/today.h"
#include "config/wizard_steps.h"

#include "app/ui/export_sessions.h"

namespace {

constexpr int kExitBadOption = 2;

void InstallProcedures() {
    mibrox::SetSessionListProcedure(mibrox::ShowSessionList);
    mibrox::SetWizardSteps({mibrox::SetupWelcome, mibrox::SetupLineCount, mibrox::SetupDialUpLine,
                            mibrox::SetupIpLine, mibrox::SetupDays, mibrox::SetupFinish});
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const mibrox::ProgramOptions options = mibrox::ParseProgramOptions(arguments);
    if (!options.error.empty()) {
        std::fprintf(stderr, "mibrox: %s\n\n%s", options.error.c_str(), mibrox::UsageText().c_str());
        return kExitBadOption;
    }
    if (options.help) {
        std::fputs(mibrox::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("mibrox " MIBROX_VERSION);
        return 0;
    }

    mibrox::SetSettingsPath(options.iniPath);
    if (options.today) mibrox::SetTodayOverride(*options.today);

    if (!options.exportFormat.empty()) return mibrox::RunExport(options);

    mibrox::SetLogCodePage(mibrox::ReadSetting("Common", "CodePage", "auto"));

    // The desktop file names the program for the desktop (its icon in task bars and docks).
    QGuiApplication::setDesktopFileName(QStringLiteral("mibrox"));
    QApplication application(argc, argv);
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
