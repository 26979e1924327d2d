// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ui/window_geometry.h"

#include <QWidget>
#include <string>

#include "common/ui/dialog_units.h"
#include "config/settings.h"
#include "core/fixed_text.h"

namespace mibrox {
namespace {

int ReadNumber(const SettingsSnapshot& settings, std::string_view section, std::string_view key) {
    return static_cast<int>(LeadingNumber(settings.text(section, key, "")));
}

// A fixed-size window has equal minimum and maximum sizes; only its position is restored.
bool IsResizable(const QWidget& window) { return window.minimumSize() != window.maximumSize(); }

void SetMaximized(QWidget& window, bool maximized) {
    const Qt::WindowStates state = window.windowState();
    window.setWindowState(maximized ? state | Qt::WindowMaximized : state & ~Qt::WindowMaximized);
}

}  // namespace

void SaveWindowGeometry(QWidget* window, std::string_view section) {
    const bool maximized = window->isMaximized();
    // The normal geometry of a maximized window; a window manager may apply the state change
    // only later, so it is taken from what Qt remembers of the normal window.
    const QRect remembered = window->normalGeometry();
    const QRect normal = maximized && remembered.isValid() ? remembered : window->geometry();
    SetMaximized(*window, false);
    // SetMaximized clears just the maximized bit, so a window that was also minimized is still
    // recognized here and its stored values stay.
    if (window->isMinimized()) return;

    const DialogUnits du(*window);
    const QPoint position = du.fromPixels(normal.topLeft());
    const QSize size = du.fromPixels(normal.size());
    // SettingValue holds views, so these strings must live until the write is done; temporaries
    // placed straight in the array would leave the views dangling.
    const std::string x = std::to_string(position.x());
    const std::string y = std::to_string(position.y());
    const std::string width = std::to_string(size.width());
    const std::string height = std::to_string(size.height());
    const SettingValue values[] = {
        {section, "Maximize", maximized ? "Yes" : "No"},
        {section, "XPosit", x},
        {section, "YPosit", y},
        {section, "Width", width},
        {section, "Height", height},
    };
    WriteSettings(values);
}

void RestoreWindowGeometry(QWidget* window, std::string_view section) {
    const SettingsSnapshot settings;
    const int x = ReadNumber(settings, section, "XPosit");
    if (x == 0) return;

    if (!window->isMaximized()) {
        const DialogUnits du(*window);
        const int y = ReadNumber(settings, section, "YPosit");
        if (y != 0) {
            if (IsResizable(*window)) {
                const int width = ReadNumber(settings, section, "Width");
                const int height = width != 0 ? ReadNumber(settings, section, "Height") : 0;
                // All four numbers are needed: with Width or Height 0, the position is not applied
                // either.
                if (width != 0 && height != 0) window->setGeometry(du.toPixels(QRect(x, y, width, height)));
            } else {
                window->setGeometry(QRect(du.toPixels(QPoint(x, y)), window->size()));
            }
        }
    }

    const std::string maximize = settings.text(section, "Maximize", "");
    // The comparison is exact in case: "Yes" maximizes the window, "yes" does not.
    SetMaximized(*window, Clip(std::string_view(maximize).substr(0, 20)) == "Yes");
}

}  // namespace mibrox
