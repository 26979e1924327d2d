/*
 * Asks for a file, settles its extension and format, and hands the sessions to a writer installed
 * beforehand through SetListWriteProcedure(). The result is the status-bar text, with a message
 * box added on failure.
 */
#include "browse/ui/list_save.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <utility>

#include "common/operator.h"
#include "common/ui/ansi_text.h"
#include "config/ui/save_file_dialog.h"

namespace mibrox {
namespace {

// The static is created on first use, so the writer can be installed at any point of start-up;
// until then it is empty.
ListWriteProcedure& Installed() {
    static ListWriteProcedure procedure;
    return procedure;
}

}  // namespace

void SetListWriteProcedure(ListWriteProcedure procedure) { Installed() = std::move(procedure); }

QString SaveSessionList(QWidget* parent, const SessionList& sessions) {
    const QString tsv = QStringLiteral("Текст с табуляциями (*.tsv)");
    const QString csv = QStringLiteral("Таблица CSV (*.csv)");
    SaveFileRequest request;
    request.title = QStringLiteral("Сохранить список");
    request.filters = tsv + QStringLiteral(";;") + csv;
    request.startPath = QDir::homePath();
    std::optional<SaveFileChoice> choice = ChooseFileToSave(parent, request);
    if (!choice) return {};
    // The dialog's filter is compared as whole text, and anything but the CSV one means TSV. The
    // filter alone decides the format: "list" becomes "list.csv" under CSV, while "list.txt" keeps
    // its name and still gets CSV content.
    const bool asCsv = choice->filter == csv;
    // A name typed without an extension gets the chosen kind's.
    if (QFileInfo(choice->path).suffix().isEmpty())
        choice->path += asCsv ? QStringLiteral(".csv") : QStringLiteral(".tsv");
    const std::string path = ToFileName(choice->path);
    const std::string_view format = asCsv ? "csv" : "tsv";
    // An empty std::function tests false, so a missing writer ends as a failed save instead of
    // throwing std::bad_function_call.
    if (Installed() && Installed()(path, sessions, format)) return QStringLiteral("Список сохранён: ") + choice->path;
    MessageBoxRequest box;
    box.text = "Не удалось записать файл " + choice->path.toStdString();
    box.caption = "Внимание !";
    box.icon = BoxIcon::Exclamation;
    ShowMessage(box);
    return QStringLiteral("Список не сохранён");
}

}  // namespace mibrox
