// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/extras_loader.h"

#include "data/errors.h"
#include "toolkit/module_file.h"

#include <QCoreApplication>
#include <QFile>

namespace dacilo {
// Turns the first loadable file of a candidate list into a reference to the extras module. A
// failed load reaches the caller of loadExtrasFrom as null and the caller of loadExtras as a
// DaciloError carrying the reason; the overload without arguments keeps its first success.
const extras::Module* loadExtrasFrom(const QStringList& candidates, QString* error) {
    return loadModuleFrom<extras::Module>(candidates, "dacilo_extras", extras::Version, error);
}

const extras::Module& loadExtras(const QStringList& candidates) {
    QString error;
    if (const extras::Module* module = loadExtrasFrom(candidates, &error)) {
        return *module;
    }
    throw DaciloError(QStringLiteral("Os gráficos e a impressão não estão disponíveis: o módulo %1 "
                                     "não pôde ser carregado (%2)")
                          .arg(QString::fromLatin1(ExtrasFileName), error));
}

const extras::Module& loadExtras() {
    static const extras::Module* loaded = nullptr;
    if (!loaded) {
        // Beside the program first: the installation keeps the module there.
        const QString name = QString::fromLatin1(ExtrasFileName);
        // A throw here leaves `loaded` null, so a later call tries both places again.
        loaded =
            &loadExtras({QCoreApplication::applicationDirPath() + QLatin1Char('/') + name, name});
    }
    return *loaded;
}

} // namespace dacilo
