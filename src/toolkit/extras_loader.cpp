// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/extras_loader.h"

#include "data/errors.h"
#include "toolkit/module_file.h"

#include <QCoreApplication>
#include <QFile>
#include <dlfcn.h>

namespace dacilo {
const extras::Module* loadExtrasFrom(const QStringList& candidates, QString* error) {
    QString firstError;
    for (const QString& candidate : candidates) {
        QString reason;
        if (candidate.contains(QLatin1Char('/')) && !isWholeSharedObject(candidate)) {
            reason = damagedModuleText(candidate);
        } else if (void* handle =
                       dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL)) {
            const auto entry = reinterpret_cast<DaciloExtrasEntry>(dlsym(handle, "dacilo_extras"));
            const extras::Module* module = entry ? entry() : nullptr;
            if (module && module->version == extras::Version) {
                return module; // stays loaded: its code runs until the program ends
            }
            reason = candidate + QStringLiteral(": não é o módulo desta versão do Dacilo 2.0");
            dlclose(handle);
        } else {
            const char* why = dlerror();
            reason = why ? QString::fromLocal8Bit(why) : candidate;
        }
        if (firstError.isEmpty()) {
            firstError = reason;
        }
    }
    if (error) {
        *error = firstError;
    }
    return nullptr;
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
        loaded =
            &loadExtras({QCoreApplication::applicationDirPath() + QLatin1Char('/') + name, name});
    }
    return *loaded;
}

} // namespace dacilo
