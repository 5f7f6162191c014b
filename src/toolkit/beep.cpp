// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/beep.h"

#include <QApplication>

namespace dacilo {
namespace {
// Counts the calls of platformBeep, including those the desktop keeps silent.
int beeps = 0;
}

void platformBeep() {
    ++beeps;
    QApplication::beep();
}

int beepCount() {
    return beeps;
}

} // namespace dacilo
