// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/voice_loader.h"

#include "toolkit/module_file.h"

#include <QCoreApplication>
#include <QFile>
#include <dlfcn.h>

namespace dacilo {

const voice::Module* loadVoiceModule(QString* error) {
    static const voice::Module* loaded = nullptr;
    static QString firstError;
    if (loaded) {
        return loaded;
    }
    const QString name = QString::fromLatin1(VoiceModuleFileName);
    // Beside the program first: the installation keeps the module there.
    for (const QString& candidate :
         {QCoreApplication::applicationDirPath() + QLatin1Char('/') + name, name}) {
        QString reason;
        // A module file cut short would end the program with a bus error once loaded.
        if (candidate.contains(QLatin1Char('/')) && !isWholeSharedObject(candidate)) {
            reason = damagedModuleText(candidate);
        } else if (void* handle =
                       dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL)) {
            const auto entry = reinterpret_cast<DaciloVoiceEntry>(dlsym(handle, "dacilo_voice"));
            const voice::Module* module = entry ? entry() : nullptr;
            if (module && module->version == voice::Version) {
                loaded = module; // stays loaded: its code runs until the program ends
                return loaded;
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

} // namespace dacilo
