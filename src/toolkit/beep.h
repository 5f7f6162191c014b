// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace dacilo {

// The desktop's default beep.
void platformBeep();
// How many beeps the program has sounded since it started.
int beepCount();

} // namespace dacilo
