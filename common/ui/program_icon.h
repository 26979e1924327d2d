// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's icon, which every window of the program shows.

#include <QIcon>

namespace mibrox {

// The icon from the built-in resources; an empty icon when they hold none.
QIcon ProgramIcon();

}  // namespace mibrox
