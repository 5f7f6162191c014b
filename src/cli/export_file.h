// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <unistd.h>

namespace dacilo {

// The name that sends an export to standard output.
inline constexpr const char* StandardOutputName = "-";

// Writes an export to the file the teacher named, all of it or nothing, and throws a
// DaciloError whose message says why it did not:
// - "-" writes to standardOutput;
// - a name the program keeps in dataDir (programFileNames) is refused;
// - an existing pipe or character device (a terminal, /dev/null) is written into as it
//   is; any other file that is not a regular one (a folder, a block device, a socket) is
//   refused;
// - a regular file, or a new one, is replaced whole: the bytes go to a new file beside it,
//   are flushed to the disk and take its name only then, so that on any failure the old
//   file is left byte for byte as it was. A link is written through to its file.
void writeExport(const QString& dataDir, const QString& file, const QByteArray& bytes,
                 int standardOutput = STDOUT_FILENO);

// The message for a name of the program's own, for every command that writes a file of
// the user's choosing.
QString programFileTargetMessage(const QString& file);

} // namespace dacilo
