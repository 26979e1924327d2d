// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace mibrox {

bool InstallQtTranslations() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // qtbase holds the texts of the widgets and dialogs the program uses.
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace mibrox
