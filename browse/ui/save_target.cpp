// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/save_target.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "common/operator.h"
#include "common/ui/ansi_text.h"
#include "config/settings.h"
#include "config/ui/save_file_dialog.h"

namespace mibrox {
namespace {

// Settles where and in which format to save, and separately writes the text. ChooseSaveTarget
// fills a dialog request from the stored folder and type, then repeats the dialog until a name has
// a format the kind offers and may be written there, or the operator cancels. The settings change
// only when a target is settled, so a cancelled dialog leaves the stored folder and type as they
// were. Choosing does not create the file.
constexpr std::string_view kSection = "SaveAs";
constexpr std::string_view kFolderKey = "Folder";

bool Offers(const SaveKind& kind, SavedFormat format) {
    return std::find(kind.formats.begin(), kind.formats.end(), format) != kind.formats.end();
}

// The stored folder while it exists, else the home folder.
QString StartFolder() {
    const QString stored = FromFileName(ReadPathSetting(kSection, kFolderKey, ""));
    return !stored.isEmpty() && QFileInfo(stored).isDir() ? stored : QDir::homePath();
}

SavedFormat StartFormat(const SaveKind& kind) {
    // The stored name may be missing, unknown or a format this kind lacks: Png stored for
    // kListSave gives Tsv, its first. A kind must therefore offer at least one format.
    const std::optional<SavedFormat> stored = SavedFormatNamed(ReadSetting(kSection, kind.typeKey, ""));
    return stored && Offers(kind, *stored) ? *stored : kind.formats.front();
}

// The format of a dialog entry; the kind's default for an entry it does not know.
SavedFormat FormatOfFilter(const SaveKind& kind, const QString& filter) {
    // Entries are matched by their whole text, so the dialog's filters must be built with
    // SaveFilterText too.
    for (const SavedFormat format : kind.formats)
        if (filter == SaveFilterText(format)) return format;
    return kind.formats.front();
}

void TellUnwritable(const QString& title, const QString& path, const SaveKind& kind) {
    QStringList offered;
    for (const SavedFormat format : kind.formats) offered << SaveFilterText(format);
    const std::optional<SavedFormat> named = FormatOfExtension(ToFileName(path));
    MessageBoxRequest box;
    box.text = QStringLiteral("Здесь нельзя сохранить «%1»: %2\nМожно сохранить: %3.")
                   .arg(named ? QString::fromUtf8(SavedFormatOf(*named).description) : QString(), path,
                        offered.join(QStringLiteral(", ")))
                   .toStdString();
    box.caption = title.toStdString();
    box.icon = BoxIcon::Exclamation;
    ShowMessage(box);
}

// Whether the file at `path`, when there is one, may be replaced; the operator is asked.
bool MayReplace(const QString& title, const QString& path) {
    const QFileInfo existing(path);
    if (!existing.exists()) return true;
    MessageBoxRequest box;
    box.text = QStringLiteral("%1 уже существует.\nЗаменить его?").arg(existing.fileName()).toStdString();
    box.caption = title.toStdString();
    box.icon = BoxIcon::Exclamation;
    box.buttons = {"&Да", "&Нет"};
    // Buttons count from 1, so the default is "Нет".
    box.defaultButton = 2;
    box.closable = true;
    // Only "Да" allows replacing; closing the box counts as a refusal.
    return ShowMessage(box) == 1;
}

// The folder is shared by all kinds of save, while the type goes under the kind's own key, so a
// chart's type does not change a list's.
void Remember(const SaveTarget& target, const SaveKind& kind) {
    const std::string folder = ToFileName(QFileInfo(target.path).absolutePath());
    const SettingValue values[] = {
        {kSection, kFolderKey, folder, SettingKind::Path},
        {kSection, kind.typeKey, SavedFormatOf(target.format).name, SettingKind::Text},
    };
    WriteSettings(values);
}

}  // namespace

QString SaveFilterText(SavedFormat format) {
    const SavedFormatInfo& info = SavedFormatOf(format);
    // Empty extensions are left out, as they would give the pattern "*." in the dialog.
    QStringList patterns;
    for (const std::string_view extension : info.extensions)
        if (!extension.empty()) patterns << QStringLiteral("*.") + QString::fromLatin1(extension);
    return QString::fromUtf8(info.description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

bool WriteSavedText(const QString& path, std::string_view text) {
    QFile file(path);
    // The file is emptied on opening, so a failed write does not keep the old content. QFile
    // buffers what it is given, and flush brings out an error that write alone may not show.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
           file.flush();
}

void TellNotWritten(const QString& path, const std::string& caption) {
    MessageBoxRequest box;
    box.text = "Не удалось записать файл " + path.toStdString();
    box.caption = caption;
    box.icon = BoxIcon::Exclamation;
    ShowMessage(box);
}

std::optional<SaveTarget> ChooseSaveTarget(QWidget* parent, const QString& title, const QString& fileName,
                                           const SaveKind& kind) {
    SaveFileRequest request;
    request.title = title;
    QStringList filters;
    for (const SavedFormat format : kind.formats) filters << SaveFilterText(format);
    // Qt's separator between the entries of a filter list.
    request.filters = filters.join(QStringLiteral(";;"));
    const SavedFormat start = StartFormat(kind);
    request.selectedFilter = SaveFilterText(start);
    request.startPath = StartFolder();
    // Without a name the dialog gets just the folder. With "report" and Csv in /home/u it would
    // get /home/u/report.csv.
    if (!fileName.isEmpty())
        request.startPath +=
            QLatin1Char('/') + fileName + QLatin1Char('.') + QString::fromLatin1(SavedFormatOf(start).extensions[0]);
    for (;;) {
        const std::optional<SaveFileChoice> choice = ChooseFileToSave(parent, request);
        if (!choice) return std::nullopt;
        // The decision may return a path other than the one typed, so the question about replacing
        // is asked for file.path.
        const SavedFile file =
            DecideSavedFile(ToFileName(choice->path), FormatOfFilter(kind, choice->filter), kind.formats);
        if (file.format) {
            const SaveTarget target{FromFileName(file.path), *file.format};
            if (MayReplace(title, target.path)) {
                Remember(target, kind);
                return target;
            }
        } else {
            TellUnwritable(title, choice->path, kind);
        }
        // After a refused format or a declined replacement the dialog opens again on the
        // operator's last name and type, not on the first offer.
        request.startPath = choice->path;
        request.selectedFilter = choice->filter;
    }
}

}  // namespace mibrox
