// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/list_save.h"

#include <QString>
#include <optional>
#include <utility>

#include "browse/ui/save_target.h"
#include "common/ui/ansi_text.h"

namespace mibrox {
namespace {

// A local static is built on first use, so installing the writer works however early it happens.
// It is empty until then.
ListWriteProcedure& Installed() {
    static ListWriteProcedure procedure;
    return procedure;
}

}  // namespace

void SetListWriteProcedure(ListWriteProcedure procedure) { Installed() = std::move(procedure); }

QString SaveSessionList(QWidget* parent, const SessionList& sessions, const RowOrder& order) {
    const std::optional<SaveTarget> target =
        ChooseSaveTarget(parent, QStringLiteral("Сохранить список"), QString(), kListSave);
    if (!target) return {};
    const std::string path = ToFileName(target->path);
    const std::string_view format = SavedFormatOf(target->format).name;
    // Calling an empty std::function throws, so it is tested first; having no writer installed is
    // reported just like a failed write.
    if (Installed() && Installed()(path, sessions, order, format))
        return QStringLiteral("Список сохранён: ") + target->path;
    TellNotWritten(target->path, "Внимание !");
    return QStringLiteral("Список не сохранён");
}

}  // namespace mibrox
