// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace dacilo {

// Whether the file of a module (a shared object loaded on first use: the charts and
// printing, the voice) is whole: every segment and the section table within the file. A
// file the loader cannot open, or that is no library of this machine, passes: the loader
// then says why itself.
bool isWholeSharedObject(const QString& path);

// "<path>: o arquivo do módulo está incompleto ou danificado; ..."
QString damagedModuleText(const QString& path);

} // namespace dacilo
