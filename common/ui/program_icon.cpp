// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/program_icon.h"

#include <QFile>

namespace mibrox {

// Checks the resource first, because a QIcon made from a missing file is not null.
QIcon ProgramIcon() {
    const QString path = QStringLiteral(":/icons/mibrox.png");
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

}  // namespace mibrox
