// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QEvent;
class QWidget;

namespace dacilo {

// Tells a window's fresh activations from the ones that only come back to it. A window
// that reads its data each time it becomes active reads when it is first shown and when
// the user comes back to it from another of the program's windows; it does not read when
// the activation comes back from a window of its own (the stop box of a failed reading,
// its help) or from another program, so that a failing file shows one box, not a loop.
class ActivationWatch {
public:
    ActivationWatch();
    // Call from the window's changeEvent; true when the event is a fresh activation.
    bool isFreshActivation(const QWidget* window, const QEvent* event) const;
};

} // namespace dacilo
