#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <QWidget>

// The room a window's own size may take on its screen: the screen's work area, and where
// the screen reports no desktop panel (a screen without a window manager, an offscreen
// one) the room a usual panel of a 1366×768 desktop leaves. For windows whose own height
// follows their content, so that they open whole on a small laptop screen.
inline QSize WindowRoomOnScreen(const QWidget *window)
{
    constexpr int kUsualPanel = 48;
    const QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(1366, 768 - kUsualPanel);
    QRect area = screen->availableGeometry();
    if (area == screen->geometry())
        area.setHeight(area.height() - kUsualPanel);
    return area.size();
}
