// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/mibrox_resources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE declares a function in the global namespace, so it may not
// be used from inside a namespace; this wrapper gives the rest of the program
// an ordinary function to call.
void InitMibroxResources() { Q_INIT_RESOURCE(mibrox); }
