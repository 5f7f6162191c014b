// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/blinking_label.h"

namespace dacilo {

void BlinkingLabel::setLit(bool lit) {
    if (lit == lit_) {
        return;
    }
    lit_ = lit;
    // The label has no background of its own: what lies under it shows when it is out.
    update();
}

void BlinkingLabel::paintEvent(QPaintEvent* event) {
    if (lit_) {
        LineLabel::paintEvent(event);
    }
}

} // namespace dacilo
