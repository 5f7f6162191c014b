// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/maximize.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace dacilo {

// Fills the available area of the window's screen, or else the primary one, then adds the
// maximized flag to its other state flags.
void openMaximized(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        window->setGeometry(screen->availableGeometry());
    }
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

} // namespace dacilo
