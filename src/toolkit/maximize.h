// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace dacilo {

// Opens a window maximized. Without a window manager a maximize request is not
// honoured, so the window is also given the whole available screen.
void openMaximized(QWidget* window);

} // namespace dacilo
