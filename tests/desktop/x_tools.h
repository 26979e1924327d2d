// SPDX-License-Identifier: GPL-3.0-or-later
// The X tools the desktop tests ask about windows and send input through (xdotool, xprop,
// xwininfo), run as programs with their output read back, and what the tests read from them.
#pragma once

#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>
#include <optional>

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

// A click of mouse button `button` (1 left, 3 right) at the point on the screen.
inline void ClickAt(QPoint global, int button) {
    Xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
             QStringLiteral("click"), QString::number(button)});
}

// The window's property `name` as xprop prints it ("NAME(TYPE) = value").
inline QString WindowProperty(const QWidget& window, const QString& name) {
    return RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()), name});
}

// The number after `label` in a tool's output, if there is one.
inline std::optional<int> NumberAfter(const QString& output, const QString& label) {
    const QRegularExpressionMatch match =
        QRegularExpression(QRegularExpression::escape(label) + QStringLiteral("\\s*(-?\\d+)")).match(output);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1).toInt();
}

// Where the window's inside is on the screen, as the X server tells it.
inline std::optional<QPoint> ScreenPosition(const QWidget& window) {
    const QString info = RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())});
    const std::optional<int> x = NumberAfter(info, QStringLiteral("Absolute upper-left X:"));
    const std::optional<int> y = NumberAfter(info, QStringLiteral("Absolute upper-left Y:"));
    if (!x || !y) return std::nullopt;
    return QPoint(*x, *y);
}

// What `position` tells of the window once it is exposed and the position holds still (the
// window manager has placed it); nothing if it still moves after a hundred looks.
inline std::optional<QPoint> SettledPosition(
    QWidget& window, const std::function<std::optional<QPoint>(const QWidget&)>& position = ScreenPosition) {
    if (!QTest::qWaitForWindowExposed(&window)) return std::nullopt;
    std::optional<QPoint> last;
    for (int i = 0; i < 100; ++i) {
        QTest::qWait(20);
        const std::optional<QPoint> now = position(window);
        if (now && now == last) return now;
        last = now;
    }
    return std::nullopt;
}

}  // namespace mibrox::testing
