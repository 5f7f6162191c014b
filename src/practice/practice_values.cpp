// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practice_values.h"

namespace dacilo {

// Maps the level numbers 0 to 4 to the names shown to the user; a number outside that range gives
// an empty string, not an error.
QString levelDisplayName(int level) {
    switch (level) {
    case 0:
        return QStringLiteral("INICIANTE");
    case 1:
        return QStringLiteral("BASICO");
    case 2:
        return QStringLiteral("INTERMEDIARIO");
    case 3:
        return QStringLiteral("AVANCADO");
    case 4:
        return QStringLiteral("PROFISSIONAL");
    default:
        return {};
    }
}

} // namespace dacilo
