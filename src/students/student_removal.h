// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

namespace dacilo {

// The removal's gauge, 0..100; called each time the value it shows changes.
using RemovalProgress = std::function<void(int)>;

// Removes every student record whose Name is name and every result whose StudentName is
// name, in four passes: the kept students out to "dac006.dbx" with Id renumbered 0, 1, 2,
// ...; back into "dac002.dbx"; the kept results out to "dac007.dbx"; back into
// "dac004.dbx". The copies stay on disk. Each live file is replaced whole, so it holds
// its old or its new content whatever fails; when there is no room for a new file beside
// it, it is rewritten in place from its flushed copy. The students file changes last: a
// removal that stops anywhere leaves the student listed or leaves nothing of him. The
// data folder is locked throughout. The gauge ends the passes at 10, 20, 60 and 100. The
// ranking file is not touched. Failures throw DaciloError.
void RemoveStudent(const QString& dataDir, const QString& name, const RemovalProgress& progress);

} // namespace dacilo
