// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Menu bars that the keyboard follows whatever the style: Alt pressed and let go alone, or F10,
// highlights the first item of the window's menu bar; the arrows then move along the items and
// open the menus, Esc or Alt again leaves the bar. The styles of Linux leave Alt alone off.

class QMenuBar;

namespace mibrox {

// Sets this up for `bar`; its window gets the F10 key.
void FollowMenuBarFromKeyboard(QMenuBar& bar);

}  // namespace mibrox
