#pragma once

#include "data/errors.h"
#include "toolkit/message_boxes.h"

#include <exception>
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

} // namespace dacilo
