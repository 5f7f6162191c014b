#pragma once

#include <QIcon>

namespace dacilo {

// The program's icon: a key cap with the letter D, drawn at start.
QIcon appIcon();

} // namespace dacilo
