#include "config/ui/save_file_dialog.h"

#include <QFileDialog>
#include <utility>

#include "config/ui/dialog_settings.h"

namespace mibrox {
namespace {

std::optional<SaveFileChoice> SystemDialog(QWidget* parent, const SaveFileRequest& request) {
    KeepDialogSettingsUnwritten();
    SaveFileChoice choice;
    choice.filter = request.selectedFilter;
    choice.path =
        QFileDialog::getSaveFileName(parent, request.title, request.startPath, request.filters, &choice.filter);
    if (choice.path.isEmpty()) return std::nullopt;
    return choice;
}

SaveFileProcedure& Installed() {
    static SaveFileProcedure procedure;
    return procedure;
}

}  // namespace

void SetSaveFileProcedure(SaveFileProcedure procedure) { Installed() = std::move(procedure); }

std::optional<SaveFileChoice> ChooseFileToSave(QWidget* parent, const SaveFileRequest& request) {
    return Installed() ? Installed()(parent, request) : SystemDialog(parent, request);
}

}  // namespace mibrox
