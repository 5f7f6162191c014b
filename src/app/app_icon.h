// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace dacilo {

// The program's icon: a key cap with the letter D, the pictures of the installed icon.
QIcon appIcon();

} // namespace dacilo
