// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/activation_watch.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace dacilo {
namespace {

// A window that became active, and the windows that own it. The owners are kept
// apart because a message box is gone by the time its owner is active again.
struct ActiveWindow {
    QPointer<QWidget> window;
    QList<QPointer<QWidget>> owners;

    bool is(const QWidget* w) const { return window && window == w; }
    bool isOwnedBy(const QWidget* w) const {
        for (const QPointer<QWidget>& owner : owners) {
            if (owner && owner == w) {
                return true;
            }
        }
        return false;
    }
};

// Remembers the last two activations of top-level windows of the program; the moments
// in between, when no window of the program is active, do not count.
class ActiveWindowHistory final : public QObject {
public:
    static ActiveWindowHistory& instance() {
        static auto* history = [] {
            auto* h = new ActiveWindowHistory;
            qApp->installEventFilter(h);
            return h;
        }();
        return *history;
    }

    // The window that was active before `window` took the activation.
    const ActiveWindow& activeBefore(const QWidget* window) const {
        return current_.is(window) ? previous_ : current_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // A window that is active again after another program counts once more, so
            // that the window before it is itself.
            if (w->isWindow()) {
                previous_ = current_;
                current_ = ActiveWindow{w, {}};
                for (QWidget* owner = w->parentWidget(); owner; owner = owner->parentWidget()) {
                    current_.owners.append(owner);
                }
            }
        }
        return false;
    }

private:
    ActiveWindow current_;
    ActiveWindow previous_;
};

} // namespace

ActivationWatch::ActivationWatch() {
    ActiveWindowHistory::instance();
}

bool ActivationWatch::isFreshActivation(const QWidget* window, const QEvent* event) const {
    if (event->type() != QEvent::ActivationChange || !window->isActiveWindow()) {
        return false;
    }
    const ActiveWindow& before = ActiveWindowHistory::instance().activeBefore(window);
    // Back from another program (the window itself was the last one active), or from one
    // of its own windows (a message box, the help it opened).
    return !before.is(window) && !before.isOwnedBy(window);
}

} // namespace dacilo
