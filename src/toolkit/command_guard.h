// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/errors.h"
#include "toolkit/message_boxes.h"

#include <QObject>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace dacilo {

// Runs one user command (a click, a key, a timer event). A failure ends the command at
// the failing step and shows the stop box; what it did before stays done, and the
// program goes on with its next event.
template <class F> void runCommand(F&& command) {
    try {
        std::forward<F>(command)();
    } catch (const DaciloError& e) {
        showStopBox(e.message());
    } catch (const std::bad_alloc&) {
        showStopBox(QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        // Nothing may leave a command through Qt's event loop.
        showStopBox(QString::fromLocal8Bit(e.what()));
    }
}

namespace detail {

// Calls a handler with the signal's arguments when it takes them, without otherwise.
template <class Receiver, class Handler, class... Args>
void callHandler(Receiver* receiver, const Handler& handler, const Args&... args) {
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        if constexpr (std::is_invocable_v<const Handler&, Receiver*, const Args&...>) {
            std::invoke(handler, receiver, args...);
        } else {
            std::invoke(handler, receiver);
        }
    } else if constexpr (std::is_invocable_v<const Handler&, const Args&...>) {
        std::invoke(handler, args...);
    } else {
        std::invoke(handler);
    }
}

} // namespace detail

// The one way a user command is wired: a signal of a control (a click, a menu item, a
// timer, a changed spin edit, a click in a chart) runs `handler` under runCommand. The
// handler is a member function of `receiver` or a callable, with the signal's arguments
// or none; it stays a plain function that lets its failures go. The connection ends with
// `receiver`.
//
// The one exception: code that is not a signal connection calls runCommand itself: the
// event overrides (closeEvent, changeEvent, event()) and the key handlers (the KeyBox's,
// the Home and End keys of the lesson browser). Plain slots that cannot fail (reject,
// close) stay plain connections.
template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection connectCommand(Sender* sender, Signal signal, Receiver* receiver,
                                       Handler handler) {
    return QObject::connect(
        sender, signal, receiver, [receiver, handler](const auto&... args) -> void {
            runCommand([&] { detail::callHandler(receiver, handler, args...); });
        });
}

} // namespace dacilo
