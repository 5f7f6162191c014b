// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_start.h"

#include "app/app_icon.h"
#include "app/program_style.h"
#include "app/qt_translation.h"

#include <QApplication>

namespace dacilo {

// Applies the application-wide settings in sequence; useProgramStyle looks at the style already in
// force, so the QApplication must be constructed first.
void prepareApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Dacilo2"));
    useProgramStyle(app);
    QApplication::setWindowIcon(appIcon());
    installQtTranslation(app);
}

} // namespace dacilo
