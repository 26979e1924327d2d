#pragma once
// The About window: the program's name, version and its makers' contact lines.

#include <QIcon>

namespace mibrox {

// Opens the modal About window and returns when it has been closed.
void ShowAbout();

// The program's icon from the built-in resources; an empty icon when they hold none.
QIcon ProgramIcon();

}  // namespace mibrox
