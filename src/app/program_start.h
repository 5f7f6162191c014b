// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace dacilo {

// Sets the application up as the program starts it, before its first window: its name,
// its style, its window icon and Qt's own Portuguese texts.
void prepareApplication(QApplication& app);

} // namespace dacilo
