#pragma once
// The About window: the program's name, version and its makers' contact lines.

namespace mibrox {

// Opens the modal About window and returns when it has been closed.
void ShowAbout();

}  // namespace mibrox
