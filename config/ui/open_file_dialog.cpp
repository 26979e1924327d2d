// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ui/open_file_dialog.h"

#include <QFileDialog>
#include <utility>

#include "config/ui/dialog_settings.h"

namespace mibrox {
namespace {

// Lets the operator pick one file or several, through an installed replacement procedure when
// there is one and through Qt's system dialog otherwise. The choice is made anew on each call, so
// a procedure set or cleared takes effect at the next one. The single-file and multi-file slots
// are independent of each other.
std::optional<QString> SystemDialog(QWidget* parent, const OpenFileRequest& request) {
    KeepDialogSettingsUnwritten();
    const QString path = QFileDialog::getOpenFileName(parent, request.title, request.startPath, request.filter);
    // Qt reports a cancelled dialog as an empty string, which callers get as nullopt.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

QStringList SystemDialogOfFiles(QWidget* parent, const OpenFileRequest& request) {
    KeepDialogSettingsUnwritten();
    // No conversion is needed here: Qt's empty list already means cancelled.
    return QFileDialog::getOpenFileNames(parent, request.title, request.startPath, request.filter);
}

OpenFileProcedure& Installed() {
    static OpenFileProcedure procedure;
    return procedure;
}

OpenFilesProcedure& InstalledOfFiles() {
    static OpenFilesProcedure procedure;
    return procedure;
}

}  // namespace

void SetOpenFileProcedure(OpenFileProcedure procedure) { Installed() = std::move(procedure); }

std::optional<QString> ChooseFileToOpen(QWidget* parent, const OpenFileRequest& request) {
    // An empty std::function tests false, which is how setting nullptr leads back to the system
    // dialog.
    return Installed() ? Installed()(parent, request) : SystemDialog(parent, request);
}

void SetOpenFilesProcedure(OpenFilesProcedure procedure) { InstalledOfFiles() = std::move(procedure); }

QStringList ChooseFilesToOpen(QWidget* parent, const OpenFileRequest& request) {
    return InstalledOfFiles() ? InstalledOfFiles()(parent, request) : SystemDialogOfFiles(parent, request);
}

}  // namespace mibrox
