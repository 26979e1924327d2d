// SPDX-License-Identifier: GPL-3.0-or-later
// The X tools the desktop tests ask about windows and send input through (xdotool, xprop,
// xwininfo), run as programs with their output read back.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace mibrox::testing {

// The standard output of `program` run with `arguments`, waited for up to five seconds.
inline QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(5000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// xdotool run with `arguments`: keys and mouse clicks sent through the X server.
inline void Xdotool(const QStringList& arguments) { RunTool(QStringLiteral("xdotool"), arguments); }

}  // namespace mibrox::testing
