// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/voice_loader.h"

#include "toolkit/module_file.h"

#include <QCoreApplication>

namespace dacilo {

// Finds the module once and hands the same pointer to each later caller. A failed load is tried
// again on the next call, but the reason reported stays that of the first failure, kept in
// firstError.
const voice::Module* loadVoiceModule(QString* error) {
    static const voice::Module* loaded = nullptr;
    static QString firstError;
    if (loaded) {
        return loaded;
    }
    const QString name = QString::fromLatin1(VoiceModuleFileName);
    // Beside the program first: the installation keeps the module there.
    QString reason;
    loaded = loadModuleFrom<voice::Module>(
        {QCoreApplication::applicationDirPath() + QLatin1Char('/') + name, name}, "dacilo_voice",
        voice::Version, &reason);
    if (!loaded && firstError.isEmpty()) {
        firstError = reason;
    }
    if (!loaded && error) {
        *error = firstError;
    }
    return loaded;
}

} // namespace dacilo
