// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/menu_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOptionMenuItem>
#include <QTimer>

namespace mibrox {
namespace {

// The program's style with Alt alone entering the menu bar, as on Windows.
class AltKeyStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // Fusion highlights a menu bar item only while its menu is open; an item the keyboard is on
    // is highlighted as well.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && (option->state & State_Selected)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem selected(*item);
                selected.state |= State_Sunken;
                QProxyStyle::drawControl(element, &selected, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// One style object for every menu bar, owned by the application.
QStyle* MenuBarStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new AltKeyStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

// The menu bar takes the keyboard when Alt is pressed and let go alone; F10 sends the window
// the same two keys once its own key has been dealt with.
void EnterMenuBar(QMenuBar& bar) {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != bar.window()) target = bar.window();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

}  // namespace

void FollowMenuBarFromKeyboard(QMenuBar& bar) {
    bar.setStyle(MenuBarStyle());
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar.window());
    QObject::connect(f10, &QShortcut::activated, &bar,
                     [&bar] { QTimer::singleShot(0, &bar, [&bar] { EnterMenuBar(bar); }); });
}

}  // namespace mibrox
