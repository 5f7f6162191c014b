// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace dacilo {

// Loads qtbase_pt_BR into a translator owned by the application, since installing one does not
// pass on its ownership.
bool installQtTranslation(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_pt_BR"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Nothing was installed, so Qt's texts stay unchanged.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace dacilo
