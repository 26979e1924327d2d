// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts in the program's language: the Russian translations of Qt's dialogs and
// buttons (file dialogs, "... already exists. Do you want to replace it?"), as the system's Qt
// installs them.

namespace mibrox {

// Installs Qt's Russian translations into the running application; false when they cannot be
// loaded (Qt's texts then stay English).
bool InstallQtTranslations();

}  // namespace mibrox
