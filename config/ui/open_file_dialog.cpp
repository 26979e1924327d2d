#include "config/ui/open_file_dialog.h"

#include <QFileDialog>
#include <QSettings>
#include <utility>

namespace mibrox {
namespace {

// The file dialog stores its history and view in a settings file of its own ("QtProject")
// when it closes. The program's only output is its own settings file: the user's Qt settings
// are placed inside /dev/null, where no folder or file can ever be made, so nothing is written.
void KeepDialogSettingsUnwritten() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

std::optional<QString> SystemDialog(QWidget* parent, const OpenFileRequest& request) {
    KeepDialogSettingsUnwritten();
    const QString path = QFileDialog::getOpenFileName(parent, request.title, request.startPath, request.filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

OpenFileProcedure& Installed() {
    static OpenFileProcedure procedure;
    return procedure;
}

}  // namespace

void SetOpenFileProcedure(OpenFileProcedure procedure) { Installed() = std::move(procedure); }

std::optional<QString> ChooseFileToOpen(QWidget* parent, const OpenFileRequest& request) {
    return Installed() ? Installed()(parent, request) : SystemDialog(parent, request);
}

}  // namespace mibrox
