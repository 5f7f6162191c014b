#pragma once

class QEvent;
class QWidget;

namespace dacilo {

// Tells a window's fresh activations from the ones that its own windows hand back. A
// window that reads its data each time it becomes active must not read again when its
// own message box (the stop box of a failed reading, say) closes and gives the
// activation back: a failing file would otherwise show box after box.
class ActivationWatch {
public:
    // Call from the window's changeEvent; true when the event is an activation that
    // came from outside the window and its own windows.
    bool isFreshActivation(const QWidget* window, const QEvent* event);

private:
    bool lostToOwnWindow_ = false;
};

} // namespace dacilo
