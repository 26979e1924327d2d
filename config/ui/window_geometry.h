// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the list and details windows were and how large they were, kept from one run to the
// next in five keys of the window's section of the settings file: Maximize ("Yes"/"No"),
// XPosit, YPosit (the top-left corner of the window's inside, below the title bar a window
// manager draws), Width and Height (the inside of the window), all in dialog units of the
// window's font. The inside is what a window manager leaves where it was asked to be; its frame
// goes around it, so a value saved is read back unchanged whatever the frame.

#include <string_view>

class QWidget;

namespace mibrox {

// Writes the window's state and normal position and size in one write of the settings file,
// unless it is minimized (then nothing is written). Takes a maximized window out of the
// maximized state first. Called while the window closes.
void SaveWindowGeometry(QWidget* window, std::string_view section);

// Applies the stored position, size and maximized state. Nothing at all when XPosit is 0 or
// missing; position and size only when XPosit, YPosit (and for a resizable window Width and
// Height) are not 0; the maximized state whenever XPosit is not 0. Called once after the
// window has been set up and before it is shown, so that it appears where it belongs.
void RestoreWindowGeometry(QWidget* window, std::string_view section);

}  // namespace mibrox
