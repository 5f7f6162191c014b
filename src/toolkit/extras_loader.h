// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/extras.h"

#include <QString>
#include <QStringList>

namespace dacilo {

// The file name of the extras module (the charts and the printing).
inline constexpr char ExtrasFileName[] = "libdacilo_extras.so";

// The extras module, loaded the first time it is asked for and kept until the end: from
// the program's own folder, else by its name through the dynamic loader's search path
// (the build tree's test programs find it so). Throws DaciloError with a message that
// names the file and the reason when it cannot be loaded, so that the command that wanted
// a chart or a printout ends with a stop box.
const extras::Module& loadExtras();
// The same from the first of `candidates` that loads, without keeping it for later calls.
const extras::Module& loadExtras(const QStringList& candidates);

// Loads the module from the first of `candidates` that loads and is the module of this
// version; null, with the reason for the first candidate in `error`, when none is.
const extras::Module* loadExtrasFrom(const QStringList& candidates, QString* error);

} // namespace dacilo
