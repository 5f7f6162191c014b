#include "toolkit/activation_watch.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace dacilo {

bool ActivationWatch::isFreshActivation(const QWidget* window, const QEvent* event) {
    if (event->type() != QEvent::ActivationChange) {
        return false;
    }
    if (window->isActiveWindow()) {
        const bool fresh = !lostToOwnWindow_;
        lostToOwnWindow_ = false;
        return fresh;
    }
    // On deactivation the window that takes the activation is already the active one.
    const QWidget* next = QApplication::activeWindow();
    lostToOwnWindow_ = false;
    for (const QWidget* w = next ? next->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (w == window) {
            lostToOwnWindow_ = true;
            break;
        }
    }
    return false;
}

} // namespace dacilo
