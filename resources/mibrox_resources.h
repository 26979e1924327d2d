// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Registers the resources compiled into the static mibrox_resources library
// (the program icon ":/icons/mibrox.png"). A static library's resources are
// only linked in when something refers to them, so main and the tests call
// this once before they use the icon.
void InitMibroxResources();
