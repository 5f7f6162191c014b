// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/paced_gauge.h"

#include <QProgressBar>

namespace dacilo {

void PacedGauge::set(int value) {
    if (gauge_->value() == value) {
        return;
    }
    // A progress bar repaints itself at once when its value changes; with its updates
    // held the new value only marks it for the next paint.
    gauge_->setUpdatesEnabled(false);
    gauge_->setValue(value);
    gauge_->setUpdatesEnabled(true);
    if (!painted_.isValid() || painted_.elapsed() >= 40) {
        gauge_->repaint();
        painted_.start();
    }
}

} // namespace dacilo
