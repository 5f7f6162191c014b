// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace dacilo {

// Whether the file of a module (a shared object loaded on first use: the charts and
// printing, the voice) is whole: every segment and the section table within the file. A
// file the loader cannot open, or that is no library of this machine, passes: the loader
// then says why itself.
bool isWholeSharedObject(const QString& path);

// "<path>: o arquivo do módulo está incompleto ou danificado; ..."
QString damagedModuleText(const QString& path);

// Loads a module file that is whole; null, with the reason, when it is not or the loader
// refuses it.
void* openWholeModule(const QString& path, QString* reason);
// The entry point of a loaded module, or null.
void* moduleSymbol(void* handle, const char* name);
// Unloads a module that turned out not to be of this version.
void closeModule(void* handle);
// "<path>: não é o módulo desta versão do Dacilo 2.0"
QString foreignModuleText(const QString& path);

// Loads the first of the candidates (a path, or a bare name for the loader's search path)
// that is a whole module whose entry point `entryName` gives a Module of `version`. The
// module stays loaded, since its code runs until the program ends. None fits: null, and
// the first candidate's reason in *error.
template <class Module>
const Module* loadModuleFrom(const QStringList& candidates, const char* entryName, int version,
                             QString* error) {
    using Entry = const Module* (*)();
    QString firstError;
    for (const QString& candidate : candidates) {
        QString reason;
        if (void* handle = openWholeModule(candidate, &reason)) {
            const auto entry = reinterpret_cast<Entry>(moduleSymbol(handle, entryName));
            const Module* module = entry ? entry() : nullptr;
            if (module && module->version == version) {
                return module;
            }
            reason = foreignModuleText(candidate);
            closeModule(handle);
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
