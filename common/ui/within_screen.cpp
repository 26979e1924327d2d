// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/within_screen.h"

#include <QScreen>
#include <QWidget>

namespace mibrox {

// Caps width and height separately, so proportions can change: with 1920x1080 available, 3000x500
// becomes 1728x500.
QSize WithinScreen(const QWidget& window, QSize size) {
    if (const QScreen* shown = window.screen()) return size.boundedTo(shown->availableGeometry().size() * 9 / 10);
    return size;
}

}  // namespace mibrox
