// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ui/dialog_settings.h"

#include <QSettings>

namespace mibrox {

// Points QSettings' user scope at /dev/null for both the native and INI formats, one setPath call
// each.
void KeepDialogSettingsUnwritten() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

}  // namespace mibrox
