#include "app/program_start.h"

#include "app/app_icon.h"
#include "app/qt_translation.h"

#include <QApplication>

namespace dacilo {

void prepareApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Dacilo2"));
    QApplication::setWindowIcon(appIcon());
    installQtTranslation(app);
}

} // namespace dacilo
