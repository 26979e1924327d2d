// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ui/save_file_dialog.h"

#include <QFileDialog>
#include <QRegularExpression>
#include <utility>

#include "config/ui/dialog_settings.h"

namespace mibrox {
namespace {

// The extension of a filter entry's first pattern: "csv" of "Таблица CSV (*.csv)".
QString FirstExtension(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([^ )]+)"));
    return pattern.match(filter).captured(1);
}

// A name typed without an extension gets that of the type shown. Whether to replace a file of
// that name is asked by the caller, once it knows the name it writes.
std::optional<SaveFileChoice> SystemDialog(QWidget* parent, const SaveFileRequest& request) {
    KeepDialogSettingsUnwritten();
    QFileDialog dialog(parent, request.title, request.startPath, request.filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.selectedFilter.isEmpty()) dialog.selectNameFilter(request.selectedFilter);
    dialog.setDefaultSuffix(FirstExtension(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(FirstExtension(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return SaveFileChoice{dialog.selectedFiles().front(), dialog.selectedNameFilter()};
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
