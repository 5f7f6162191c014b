// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace dacilo {

// When the application runs Qt's Fusion style (the style wherever the desktop names none),
// puts in its place a Fusion that reads the menu bar's extension-button pictures as the PNG
// files they are. Fusion's own reading leaves the format to be recognised, which loads
// every image-format plugin and its libraries at the menu bar's creation, for a button
// that a maximized window does not even show. Everything else is Fusion's own.
void useProgramStyle(QApplication& app);

} // namespace dacilo
