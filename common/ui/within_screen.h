// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The most a window grows to by itself, on a first opening or to show its texts whole: nine
// tenths of the available area of its screen.

#include <QSize>

class QWidget;

namespace mibrox {

// `size` bounded to nine tenths of the available area of the window's screen; `size` itself
// when there is no screen.
QSize WithinScreen(const QWidget& window, QSize size);

}  // namespace mibrox
