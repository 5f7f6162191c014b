// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/line_label.h"

namespace dacilo {

// A label whose caption blinks. The widget itself stays shown: a blink only lights or
// puts out its text and repaints the label's own cell. Showing and hiding a widget
// would also ask the window system where the mouse pointer is (a round trip to the
// X server while the pointer is over the window), send show and hide events and ask
// the parent to lay its children out again, four times a second.
class BlinkingLabel final : public LineLabel {
    Q_OBJECT
public:
    explicit BlinkingLabel(QWidget* parent = nullptr) : LineLabel(parent) {}

    // Whether the caption is shown at the moment; a new label is lit.
    bool isLit() const { return lit_; }
    void setLit(bool lit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool lit_ = true;
};

} // namespace dacilo
